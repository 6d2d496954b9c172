// A pose version stands still while nothing moves and changes with any move that reaches the
// object: physics compares it to skip every trigger that has not moved.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace fm {
namespace {

TEST(TransformPoseVersion, ChangesWithEveryMoveThatReachesTheObjectAndOnlyThen) {
  const struct {
    const char* what;
    std::function<void(GameObject& frame, GameObject& gate, GameObject& shed, GameObject& sibling)> apply;
    bool moves;
  } cases[] = {
      {"nothing", [](GameObject&, GameObject&, GameObject&, GameObject&) {}, false},
      {"a sibling moved", [](GameObject&, GameObject&, GameObject&, GameObject& s) { s.GetTransform().SetLocalPosition({9, 0, 0}); }, false},
      {"its world matrix read", [](GameObject&, GameObject& g, GameObject&, GameObject&) { (void)g.GetTransform().WorldMatrix(); }, false},
      {"its own position", [](GameObject&, GameObject& g, GameObject&, GameObject&) { g.GetTransform().SetLocalPosition({1, 2, 3}); }, true},
      {"its parent's rotation", [](GameObject& f, GameObject&, GameObject&, GameObject&) { f.GetTransform().SetLocalEulerAngles({0, 90, 0}); }, true},
      {"a new parent", [](GameObject&, GameObject& g, GameObject& s, GameObject&) { g.SetParent(&s); }, true},
      {"two parent moves with nobody looking between",
       [](GameObject& f, GameObject&, GameObject&, GameObject&) {
         f.GetTransform().SetLocalPosition({4, 0, 0});
         f.GetTransform().SetLocalPosition({5, 0, 0});
       }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine(std::make_unique<VirtualClock>());
    GameObject& frame = engine.CreateObject("Frame");
    GameObject& gate = frame.CreateChild("Gate");
    GameObject& sibling = frame.CreateChild("Sibling");
    GameObject& shed = engine.CreateObject("Shed");
    shed.GetTransform().SetLocalPosition({10, 0, 0});
    // The first look after the objects were made, then one with nothing between.
    const std::uint64_t first = gate.GetTransform().PoseVersion();
    EXPECT_EQ(gate.GetTransform().PoseVersion(), first);
    c.apply(frame, gate, shed, sibling);
    EXPECT_EQ(gate.GetTransform().PoseVersion() != first, c.moves);
  }
}

}  // namespace
}  // namespace fm
