/*
 * Builds small interface pieces in code, each a game object with a rect or a drawing component on
 * it. Element and Fill create a child and lay it out, while Panel and Label add to an object that
 * already exists, so the result of the first pair can be passed to the second, as LabelledButton
 * does.
 */
#include "platform/ads/AdUiParts.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fm {

GameObject& AdUiParts::Element(GameObject& parent, const std::string& name, glm::vec2 anchor_min,
                               glm::vec2 anchor_max, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  GameObject& object = parent.CreateChild(name);
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchor_min = anchor_min;
  rect.anchor_max = anchor_max;
  rect.pivot = pivot;
  rect.anchored_position = position;
  // With equal anchors this is the whole size; with anchors apart it is added to the span between
  // them.
  rect.size_delta = size;
  return object;
}

GameObject& AdUiParts::Fill(GameObject& parent, const std::string& name) {
  GameObject& object = parent.CreateChild(name);
  object.AddComponent<RectTransform>().Stretch();
  return object;
}

Image& AdUiParts::Panel(GameObject& object, glm::vec4 color) {
  auto& image = object.AddComponent<Image>();
  image.color = color;
  return image;
}

Text& AdUiParts::Label(GameObject& object, const std::string& text, float size, glm::vec4 color, bool bold) {
  auto& label = object.AddComponent<Text>(text, size);
  label.color = color;
  label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  label.SetWrap(false);
  if (bold) label.SetBold(true);
  return label;
}

Button& AdUiParts::LabelledButton(GameObject& object, const std::string& label, float size, glm::vec4 color) {
  Panel(object, color);
  auto& button = object.AddComponent<Button>();
  // The text sits on a filling child named after the button: "Ok" gets "OkLabel".
  Label(Fill(object, object.Name() + "Label"), label, size, glm::vec4(1.0f), true);
  return button;
}

}  // namespace fm
