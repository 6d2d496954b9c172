// The engine visits a per-frame hook only on components whose class declares it. These cases
// check that a class doing work is visited every time, however it reaches the empty base body,
// and that a class leaving a hook alone is still left out of that hook's walk.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ComponentHooks.h"
#include "platform/core/Engine.h"

namespace fm {
namespace {

/// Leaves every hook to Component.
class Plain : public Component {};

struct Counts {
  int frames = 0;
  int steps = 0;
  int lates = 0;
};

/// Does its work and then calls its base's hooks, which are Component's empty ones.
class CallsTheEmptyBase : public Plain {
 public:
  Counts counts;

 protected:
  void OnFrame() override {
    ++counts.frames;
    Plain::OnFrame();
  }
  void OnPhysicsStep() override {
    ++counts.steps;
    Plain::OnPhysicsStep();
  }
  void OnLateFrame() override {
    ++counts.lates;
    Plain::OnLateFrame();
  }
};

/// The same with private overrides, which a class outside cannot name.
class CallsTheEmptyBasePrivately : public Plain {
 public:
  Counts counts;

 private:
  void OnFrame() override {
    Plain::OnFrame();
    ++counts.frames;
  }
  void OnPhysicsStep() override {
    Component::OnPhysicsStep();
    ++counts.steps;
  }
  void OnLateFrame() override {
    Plain::OnLateFrame();
    ++counts.lates;
  }
};

/// Counts its hooks without calling any base, as the measure for the others.
class Reference : public Component {
 public:
  Counts counts;

 protected:
  void OnFrame() override { ++counts.frames; }
  void OnPhysicsStep() override { ++counts.steps; }
  void OnLateFrame() override { ++counts.lates; }
};

/// Inherits its hooks from a class that declares them.
class InheritsTheWork : public CallsTheEmptyBase {};
class InheritsTheWorkPrivately : public CallsTheEmptyBasePrivately {};

/// Declares one hook only.
class FrameOnly : public Component {
 protected:
  void OnFrame() override {}
};

TEST(HookShortcut, AnOverrideThatCallsTheEmptyBaseKeepsEveryHook) {
  // 0.04 s a frame: about two physics steps each.
  Engine engine{std::make_unique<VirtualClock>(0.04)};
  auto& open = engine.CreateObject("open").AddComponent<CallsTheEmptyBase>();
  auto& hidden = engine.CreateObject("hidden").AddComponent<CallsTheEmptyBasePrivately>();
  auto& heir = engine.CreateObject("heir").AddComponent<InheritsTheWork>();
  auto& private_heir = engine.CreateObject("private heir").AddComponent<InheritsTheWorkPrivately>();
  engine.CreateObject("plain").AddComponent<Plain>();
  const Counts& expected = engine.CreateObject("reference").AddComponent<Reference>().counts;
  constexpr int kFrames = 10;
  for (int i = 0; i < kFrames; ++i) engine.RunFrame();
  ASSERT_EQ(expected.frames, kFrames);
  ASSERT_GE(expected.steps, kFrames);
  ASSERT_EQ(expected.lates, kFrames);
  for (const auto& [name, counts] : {std::pair{"open", open.counts}, std::pair{"hidden", hidden.counts},
                                     std::pair{"heir", heir.counts}, std::pair{"private heir", private_heir.counts}}) {
    EXPECT_EQ(counts.frames, expected.frames) << name;
    EXPECT_EQ(counts.steps, expected.steps) << name;
    EXPECT_EQ(counts.lates, expected.lates) << name;
  }
}

TEST(HookShortcut, AClassThatLeavesAHookAloneIsNotVisitedForIt) {
  EXPECT_FALSE(ComponentHooks::DeclaresFrame<Plain>());
  EXPECT_FALSE(ComponentHooks::DeclaresPhysicsStep<Plain>());
  EXPECT_FALSE(ComponentHooks::DeclaresLateFrame<Plain>());
  EXPECT_TRUE(ComponentHooks::DeclaresFrame<FrameOnly>());
  EXPECT_FALSE(ComponentHooks::DeclaresPhysicsStep<FrameOnly>());
  EXPECT_FALSE(ComponentHooks::DeclaresLateFrame<FrameOnly>());
  EXPECT_TRUE(ComponentHooks::DeclaresFrame<InheritsTheWork>());
  EXPECT_TRUE(ComponentHooks::DeclaresPhysicsStep<InheritsTheWorkPrivately>());
  EXPECT_TRUE(ComponentHooks::DeclaresLateFrame<InheritsTheWorkPrivately>());
}

}  // namespace
}  // namespace fm
