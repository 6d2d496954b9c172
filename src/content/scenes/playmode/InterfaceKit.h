#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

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
/// Clicking calls `action` as long as the drive controller lives.
void OnClick(Button& button, PlayController& play, std::function<void(PlayController&)> action);
/// Clicking sends `btnname` to the drive controller's dispatcher.
void SendsOnClick(Button& button, PlayController& play, std::string_view btnname);

}  // namespace fm
