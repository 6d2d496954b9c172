#pragma once

#include <string>

#include <glm/glm.hpp>

namespace fm {

class Button;
class GameObject;
class Image;
class Text;

/// The few interface pieces the simulated adverts are built from.
class AdUiParts {
 public:
  /// A child with a rect between `anchor_min` and `anchor_max` of its parent, grown by `size`.
  static GameObject& Element(GameObject& parent, const std::string& name, glm::vec2 anchor_min, glm::vec2 anchor_max,
                             glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
  /// A child that fills its parent.
  static GameObject& Fill(GameObject& parent, const std::string& name);
  static Image& Panel(GameObject& object, glm::vec4 color);
  /// A centred, unwrapped label filling `object`.
  static Text& Label(GameObject& object, const std::string& text, float size, glm::vec4 color, bool bold = false);
  /// A pressable panel with a centred label child.
  static Button& LabelledButton(GameObject& object, const std::string& label, float size, glm::vec4 color);
};

}  // namespace fm
