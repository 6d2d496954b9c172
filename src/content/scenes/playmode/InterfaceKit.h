#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace fm {

class Button;
class Engine;
class GameObject;
class Image;
class PlayController;
class Text;

/// What the play mode's panel builders share: where they build, whom the buttons call, and the
/// driving controls' images and captions that the opacity setting fades.
struct InterfaceParts {
  Engine& engine;
  GameObject& canvas;
  PlayController& play;
  GameObject* play_panel = nullptr;
  std::vector<Image*> faded_images;
  std::vector<Text*> faded_texts;
};

/// The same as `InterfaceParts` for the builders that also build the tutorial's cockpit: whom the
/// buttons call is the drive's controller or the tutorial's, which take the widgets under the
/// same field names. The drive's own pieces (pause, cash, fuel, clutch, the control page's
/// holders) are built only for the drive.
template <class Controller>
struct CockpitParts {
  Engine& engine;
  GameObject& canvas;
  Controller& play;
  GameObject* play_panel = nullptr;
  std::vector<Image*>& faded_images;
  std::vector<Text*>& faded_texts;

  static constexpr bool kDrive = std::is_same_v<Controller, PlayController>;
};

/// The drive's builder parts seen as cockpit parts; the faded lists are shared.
inline CockpitParts<PlayController> DriveCockpit(InterfaceParts& parts) {
  return {parts.engine, parts.canvas, parts.play, parts.play_panel, parts.faded_images, parts.faded_texts};
}

/// The look of the play mode's interface, in one place.
namespace look {
inline constexpr glm::vec4 kButton{0.14f, 0.30f, 0.16f, 0.92f};
inline constexpr glm::vec4 kButtonWarm{0.62f, 0.40f, 0.08f, 0.95f};
inline constexpr glm::vec4 kButtonRed{0.55f, 0.12f, 0.10f, 0.95f};
inline constexpr glm::vec4 kPlate{0.05f, 0.07f, 0.05f, 0.78f};
inline constexpr glm::vec4 kCover{0.04f, 0.05f, 0.04f, 0.94f};
inline constexpr glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace look

/// An element that fills its parent, shown or hidden.
GameObject& FillPanel(GameObject& parent, const std::string& name, bool shown);
/// A plate that takes no presses (backgrounds of read-outs and messages).
Image& Plate(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
             glm::vec2 size, glm::vec4 colour = look::kPlate);
/// A label that takes no presses, centred in its box unless told otherwise.
Text& Caption(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
              glm::vec2 pivot, glm::vec2 position, glm::vec2 size, float font_size);
/// A label filling its parent.
Text& FillCaption(GameObject& parent, const std::string& name, const std::string& text, float font_size);
/// A pressable coloured box with a caption child "Text".
Button& PressBox(GameObject& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                 glm::vec2 pivot, glm::vec2 position, glm::vec2 size, glm::vec4 colour = look::kButton,
                 float font_size = 20.0f);
/// Clicking calls `action` as long as the controller (the drive's or the tutorial's) lives.
template <class Controller>
void OnClick(Button& button, Controller& play, std::type_identity_t<std::function<void(Controller&)>> action) {
  button.AddClickListener([target = Ref<Controller>(play), action = std::move(action)] {
    if (Controller* p = target.Get()) action(*p);
  });
}
/// Clicking sends `btnname` to the controller's button dispatcher.
template <class Controller>
void SendsOnClick(Button& button, Controller& play, std::string_view btnname) {
  OnClick(button, play, [name = std::string(btnname)](Controller& p) { p.OnBtnClick(name); });
}

}  // namespace fm
