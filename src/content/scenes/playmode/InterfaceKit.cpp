/*
 * Wraps UiBuilder's calls with the defaults of the play mode's interface: plates and captions take
 * no presses, and text is centred. Each function adds its element under `parent` and returns a
 * reference to it or to its component, so a caller can still change alignment, weight or press
 * handling afterwards.
 */
#include "content/scenes/playmode/InterfaceKit.h"

#include "content/builders/UiBuilder.h"
#include "game/drive/PlayController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

GameObject& FillPanel(GameObject& parent, const std::string& name, bool shown) {
  GameObject& panel = UiBuilder::Fill(parent, name);
  panel.SetActive(shown);
  return panel;
}

Image& Plate(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
             glm::vec2 size, glm::vec4 colour) {
  Image& image = UiBuilder::Panel(parent, name, anchor, pivot, position, size, colour);
  // Otherwise a plate laid over a button would swallow its presses. A caller that wants to block
  // touches turns this back on, as the fuel pop-up does.
  image.raycast_target = false;
  return image;
}

Text& Caption(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
              glm::vec2 pivot, glm::vec2 position, glm::vec2 size, float font_size) {
  Text& label = UiBuilder::Label(parent, name, text, anchor, pivot, position, size, font_size);
  label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  label.raycast_target = false;
  return label;
}

Text& FillCaption(GameObject& parent, const std::string& name, const std::string& text, float font_size) {
  // The label stretches with its parent, so it needs no anchor or size of its own.
  Text& label = UiBuilder::Fill(parent, name).AddComponent<Text>(text, font_size);
  label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  label.raycast_target = false;
  return label;
}

Button& PressBox(GameObject& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                 glm::vec2 pivot, glm::vec2 position, glm::vec2 size, glm::vec4 colour, float font_size) {
  GameObject& object = UiBuilder::Element(parent, name, anchor, pivot, position, size);
  object.AddComponent<Image>().color = colour;
  Button& button = object.AddComponent<Button>();
  // The caption takes no presses, so a tap on the words still lands on the box that carries the
  // Button.
  Text& text = FillCaption(object, "Text", caption, font_size);
  text.SetBold(true);
  return button;
}

}  // namespace fm
