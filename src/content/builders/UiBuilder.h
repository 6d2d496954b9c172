#pragma once

#include <string>

#include <glm/glm.hpp>

namespace fm {

class Button;
class Engine;
class GameObject;
class Image;
class Slider;
class Text;

/// Short ways for scene builders to lay out interface elements. Anchors and pivots are 0..1 of
/// the parent ((0, 0) bottom left); positions and sizes are interface units of the 1280x720 canvas.
class UiBuilder {
 public:
  static GameObject& Canvas(Engine& engine, const std::string& name, int sort_order = 0);
  static GameObject& Element(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
                             glm::vec2 position, glm::vec2 size);
  /// An element that fills its parent.
  static GameObject& Fill(GameObject& parent, const std::string& name);
  static Image& Panel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
                      glm::vec2 position, glm::vec2 size, glm::vec4 colour);
  static Text& Label(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                     glm::vec2 pivot, glm::vec2 position, glm::vec2 size, float font_size = 24.0f);
  /// A coloured button with a centred caption child named "Text".
  static Button& ButtonWithLabel(GameObject& parent, const std::string& name, const std::string& caption,
                                 glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size,
                                 glm::vec4 colour = {0.2f, 0.45f, 0.2f, 1.0f});
  /// Two shadows that ring `button` in `colour` once enabled (off at first), the mark a chosen
  /// option button shows (see MarkChosen).
  static void ChosenRing(Button& button, glm::vec4 colour);
  /// A horizontal slider with a track, a fill image and a handle.
  static Slider& HorizontalSlider(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
                                  glm::vec2 position, glm::vec2 size);
};

}  // namespace fm
