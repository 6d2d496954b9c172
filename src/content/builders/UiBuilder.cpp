/*
 * Static helpers that create interface objects and return the part a builder is likely to adjust
 * next. Element and Fill are the base: one places a rectangle by anchor, pivot, position and size,
 * the other stretches it over its parent. Panel, Label, ButtonWithLabel and HorizontalSlider add
 * their components on top of these. Nothing is kept between calls; each new object belongs to the
 * parent passed in.
 */
#include "content/builders/UiBuilder.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fm {

GameObject& UiBuilder::Canvas(Engine& engine, const std::string& name, int sort_order) {
  GameObject& root = engine.CreateObject(name);
  // The fm:: prefix is needed because inside this class the plain name Canvas means the method.
  auto& canvas = root.AddComponent<fm::Canvas>();
  // Zero leaves the canvas with its default sorting, so an explicit order of 0 cannot be forced
  // through this helper.
  if (sort_order != 0) {
    canvas.SetOverrideSorting(true);
    canvas.SetSortOrder(sort_order);
  }
  return root;
}

GameObject& UiBuilder::Element(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
                               glm::vec2 position, glm::vec2 size) {
  GameObject& object = parent.CreateChild(name);
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchor(anchor);
  rect.pivot = pivot;
  rect.anchored_position = position;
  rect.size_delta = size;
  return object;
}

GameObject& UiBuilder::Fill(GameObject& parent, const std::string& name) {
  GameObject& object = parent.CreateChild(name);
  object.AddComponent<RectTransform>().Stretch();
  return object;
}

Image& UiBuilder::Panel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
                        glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
  Image& image = Element(parent, name, anchor, pivot, position, size).AddComponent<Image>();
  image.color = colour;
  return image;
}

Text& UiBuilder::Label(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                       glm::vec2 pivot, glm::vec2 position, glm::vec2 size, float font_size) {
  return Element(parent, name, anchor, pivot, position, size).AddComponent<Text>(text, font_size);
}

Button& UiBuilder::ButtonWithLabel(GameObject& parent, const std::string& name, const std::string& caption,
                                   glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size,
                                   glm::vec4 colour) {
  GameObject& object = Element(parent, name, anchor, pivot, position, size);
  object.AddComponent<Image>().color = colour;
  Button& button = object.AddComponent<Button>();
  // The caption fills the button, so centring the text in its own rectangle also centres it on the
  // button, whatever size is passed.
  GameObject& label = Fill(object, "Text");
  Text& text = label.AddComponent<Text>(caption, 22.0f);
  text.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  return button;
}

Slider& UiBuilder::HorizontalSlider(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
                                    glm::vec2 position, glm::vec2 size) {
  GameObject& object = Element(parent, name, anchor, pivot, position, size);
  object.AddComponent<Image>().color = {0.15f, 0.15f, 0.15f, 0.9f};
  Slider& slider = object.AddComponent<Slider>();
  Image& fill = Fill(object, "Fill").AddComponent<Image>();
  fill.color = {0.85f, 0.6f, 0.1f, 1.0f};
  // The fill and the knob ignore pointer hits, leaving them to the track image on the slider's own
  // object.
  fill.raycast_target = false;
  slider.SetFillImage(&fill);
  // A square as wide as the track is high: a 300 by 30 slider gets a 30 by 30 handle. It starts
  // centred on the track's left end.
  GameObject& handle = Element(object, "Handle", {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size.y, size.y});
  Image& knob = handle.AddComponent<Image>();
  knob.color = {1, 1, 1, 1};
  knob.raycast_target = false;
  slider.SetHandle(handle.GetComponent<RectTransform>());
  return slider;
}

void UiBuilder::ChosenRing(Button& button, glm::vec4 colour) {
  // Opposite diagonal offsets let the colour show on all four sides: one shadow covers right and
  // bottom, the other left and top. Both start disabled, and each call adds another pair.
  for (const glm::vec2 offset : {glm::vec2(4, -4), glm::vec2(-4, 4)}) {
    auto& shadow = button.Owner().AddComponent<Shadow>();
    shadow.effect_color = colour;
    shadow.effect_distance = offset;
    shadow.SetEnabled(false);
  }
}

}  // namespace fm
