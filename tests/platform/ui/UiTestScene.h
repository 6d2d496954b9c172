#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "support/GameHarness.h"

namespace fm {

/// A headless engine with the interface module and helpers that build interface trees.
class UiTestScene : public ::testing::Test {
 protected:
  GameHarness harness;
  UiModule ui{harness.GetEngine()};
  PointerEvents events;

  UiTestScene() { ui.SetPointerEvents(&events); }

  GameObject& MakeCanvas(const std::string& name, int sort_order = 0, bool override_sorting = false) {
    GameObject& root = harness.GetEngine().CreateObject(name);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetOverrideSorting(override_sorting);
    canvas.SetSortOrder(sort_order);
    return root;
  }

  /// A child placed by anchor (both anchors at one point), pivot, position and size.
  static GameObject& MakeElement(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
                                 glm::vec2 position, glm::vec2 size) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchor(anchor);
    rect.pivot = pivot;
    rect.anchored_position = position;
    rect.size_delta = size;
    return object;
  }

  /// An element whose bottom-left corner is at `corner` of its parent (interface units).
  static GameObject& MakeBox(GameObject& parent, const std::string& name, glm::vec2 corner, glm::vec2 size) {
    return MakeElement(parent, name, {0, 0}, {0, 0}, corner, size);
  }

  static Button& MakeButton(GameObject& parent, const std::string& name, glm::vec2 corner, glm::vec2 size) {
    GameObject& object = MakeBox(parent, name, corner, size);
    object.AddComponent<Image>();
    return object.AddComponent<Button>();
  }

  void PushPointer(PointerEvent::Kind kind, glm::vec2 position, std::int64_t id = 0) {
    events.events.push_back({kind, id, position});
  }

  void RunFrame() { harness.RunFrames(1); }
};

}  // namespace fm
