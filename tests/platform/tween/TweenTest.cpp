/*
 * Runs tweens on a virtual clock of 1/60 s a frame and compares the values they write with the
 * time that has passed. The fixture joins an engine with a tween module; the Tweens calls name
 * neither, and the module moves the running tweens in its pass at the end of a frame. Checks of an
 * end value after a full run go at least one frame past the duration, while checks on the way
 * allow for a small error in time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/AllocationCount.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/Tweens.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

// Tweens from FloatTo share one value, so two at once write to the same float. The module is built
// on the engine, so it is declared after it and destroyed before it.
class TweenTest : public ::testing::Test {
 protected:
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame();
  }
  /// A linear float tween of `value` to `end` on `object`.
  Tween FloatTo(GameObject* object, float end, float duration) {
    // A null object gives a tween tied to no target. The linear ease makes the expected value the
    // plain share of time passed.
    return Tweens::To(
               Ref<GameObject>(object), [this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }

  Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
  TweenModule module{engine};
  float value = 0.0f;
};

TEST_F(TweenTest, MovesInGameTimeAndEndsExactlyOnTheTarget) {
  Tween tween = FloatTo(nullptr, 10.0f, 1.0f);
  EXPECT_EQ(Tweens::Count(), 1u);
  RunFrames(30);
  EXPECT_NEAR(value, 5.0f, 0.01f);
  RunFrames(31);
  EXPECT_EQ(value, 10.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tweens::Count(), 0u);
}

// A tween made after frame 1 still belongs to that frame. Its first step comes with frame 2 and
// covers 1/60 of the way.
TEST_F(TweenTest, TweenMadeDuringAFrameFirstMovesInTheNextFrame) {
  RunFrames(1);
  FloatTo(nullptr, 1.0f, 1.0f);
  module.AfterLateFrame();  // a second pass in the same frame: still this frame's tween
  EXPECT_EQ(value, 0.0f);
  RunFrames(1);
  EXPECT_NEAR(value, 1.0f / 60.0f, 1e-5f);
}

TEST_F(TweenTest, StandsStillAtTimeScaleZeroUnlessOnRealTime) {
  float real = 0.0f;
  FloatTo(nullptr, 1.0f, 0.5f);
  Tweens::To(Ref<GameObject>(), [&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f)
      .SetRealTime()
      .SetEase(Ease::Linear);
  engine.GetTime().SetScale(0.0f);
  RunFrames(15);
  EXPECT_EQ(value, 0.0f);
  EXPECT_NEAR(real, 0.5f, 0.01f);
  RunFrames(20);
  EXPECT_EQ(real, 1.0f);
  EXPECT_EQ(Tweens::Count(), 1u);

  engine.GetTime().SetScale(2.0f);
  // Each frame now counts 2/60 s, so 15 frames make up the whole 0.5 s, none of which had passed
  // at scale 0.
  RunFrames(15);
  EXPECT_NEAR(value, 1.0f, 0.01f);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItBegins) {
  FloatTo(nullptr, 10.0f, 1.0f).SetDelay(0.5f);
  RunFrames(15);
  value = 4.0f;  // changed during the delay: the tween starts from here
  RunFrames(15);
  EXPECT_NEAR(value, 4.0f, 0.01f);
  RunFrames(30);
  // Half way from 4 to 10 is 7; a start value read when the tween was made would give 5.
  EXPECT_NEAR(value, 7.0f, 0.15f);
}

TEST_F(TweenTest, EasesAtStartMiddleAndEnd) {
  struct Case {
    Ease ease;
    float mid;
  };
  // In and Out curves mirror each other, so their middles add up to 1, as 0.25 and 0.75 or
  // -0.0876975 and 1.0876975 do. The InOut curves pass through 0.5.
  const Case cases[] = {
      {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},   {Ease::InSine, 0.29289f},     {Ease::OutSine, 0.70711f},
      {Ease::InOutSine, 0.5f},    {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},    {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    // The ends are compared exactly. The usual InExpo formula gives 2 to the power of -10 at 0, so
    // such a curve needs its ends handled apart.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-4f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
  }
  // Input outside 0 to 1 is held to the nearer end, even for a curve that overshoots.
  EXPECT_EQ(Evaluate(Ease::OutBack, -1.0f), 0.0f);
  EXPECT_EQ(Evaluate(Ease::OutBack, 2.0f), 1.0f);
}

TEST_F(TweenTest, RestartLoopsJumpBackAndEndOnTheTarget) {
  int completions = 0;
  FloatTo(nullptr, 1.0f, 1.0f).SetLoops(3).OnComplete([&] { ++completions; });
  RunFrames(90);  // 1.5 s: half way through the second pass
  EXPECT_NEAR(value, 0.5f, 0.02f);
  // 135 frames are 2.25 s: two whole passes and a quarter of the third.
  RunFrames(45);
  EXPECT_NEAR(value, 0.25f, 0.02f);
  EXPECT_EQ(completions, 0);
  RunFrames(50);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
  RunFrames(60);
  EXPECT_EQ(completions, 1);
}

// One loop is a single pass, not there and back. With two, the second pass returns, so 1.25 s
// gives 0.75 and the end is 0.
TEST_F(TweenTest, YoyoComesBackAndAnEvenCountEndsAtTheStart) {
  FloatTo(nullptr, 1.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
  RunFrames(75);  // 1.25 s: on the way back
  EXPECT_NEAR(value, 0.75f, 0.02f);
  RunFrames(50);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, EndlessYoyoKeepsGoing) {
  FloatTo(nullptr, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  // 100.5 s is 100 whole passes and half of the next. A loop count of -1 sets no end, so the tween
  // is still counted.
  RunFrames(60 * 100 + 30);
  EXPECT_NEAR(value, 0.5f, 0.02f);
  EXPECT_EQ(Tweens::Count(), 1u);
}

// Kill alone leaves the value where it stands and makes no call. Kill(true) puts the value on its
// target and runs the completion call at once.
TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  int completions = 0;
  Tween quiet = FloatTo(nullptr, 1.0f, 1.0f).OnComplete([&] { ++completions; });
  RunFrames(30);
  quiet.Kill();
  const float left_at = value;
  RunFrames(60);
  EXPECT_EQ(value, left_at);
  EXPECT_EQ(completions, 0);

  Tween finished = FloatTo(nullptr, 5.0f, 1.0f).OnComplete([&] { ++completions; });
  RunFrames(10);
  finished.Kill(true);
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(completions, 1);
  finished.Kill(true);  // a stale handle does nothing
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletionCallbackMayChainAndKillTweens) {
  float other = 0.0f;
  Tween bystander = Tweens::To(Ref<GameObject>(), [&] { return other; }, [&](float v) { other = v; }, 1.0f, 10.0f);
  // Declared ahead of its tween because the callback refers to this handle.
  Tween first;
  std::vector<std::string> journal;
  first = FloatTo(nullptr, 1.0f, 0.5f).OnComplete([&] {
    journal.push_back("first");
    first.Kill(true);  // already ended: no second call
    bystander.Kill();
    FloatTo(nullptr, 3.0f, 0.5f).OnComplete([&] { journal.push_back("second"); });
  });
  RunFrames(31);
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
  // From 1 to 3 in 30 frames is about 0.067 a frame, so one step stays within 0.1.
  EXPECT_NEAR(value, 1.0f, 0.1f);  // the chained tween may have taken its first step
  EXPECT_FALSE(bystander.IsActive());
  EXPECT_EQ(Tweens::Count(), 1u);
  RunFrames(31);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(value, 3.0f);
  EXPECT_EQ(Tweens::Count(), 0u);
}

// The first tween ends after 12 frames, and its callback kills the panel's tweens, the 5 s one
// included. The count of 1 shows that the ending tween is not completed again.
TEST_F(TweenTest, CallbackKillingItsOwnTargetsTweens) {
  GameObject& panel = engine.CreateObject("Panel");
  int completions = 0;
  FloatTo(&panel, 1.0f, 0.2f).OnComplete([&] {
    ++completions;
    Tweens::Kill(panel);
  });
  FloatTo(&panel, 1.0f, 5.0f);
  RunFrames(13);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::Count(), 0u);
}

// Two tweens belong to the icon, one of them through its transform; the third has no target and
// stays. By frame 70 the 1 s tweens would have completed, so zero calls means they were killed.
TEST_F(TweenTest, DestroyingTheTargetKillsItsTweens) {
  GameObject& icon = engine.CreateObject("Icon");
  int completions = 0;
  Tweens::ScaleTo(icon.GetTransform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
  FloatTo(&icon, 1.0f, 1.0f);
  FloatTo(nullptr, 1.0f, 5.0f);
  RunFrames(10);
  engine.Destroy(icon);
  RunFrames(60);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::Count(), 1u);
}

TEST_F(TweenTest, TransformShortcutsMoveScaleAndOneAxis) {
  GameObject& box = engine.CreateObject("Box");
  Transform& t = box.GetTransform();
  t.SetLocalScale({1.0f, 2.0f, 3.0f});
  // Axis 1 is y, which goes from 2 to 4 while x and z keep 1 and 3.
  Tweens::ScaleAxisTo(t, 1, 4.0f, 0.5f);
  Tweens::MoveTo(t, {0.0f, 5.0f, 0.0f}, 0.5f).SetEase(Ease::OutBack);
  RunFrames(31);
  EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f, 4.0f, 3.0f));
  EXPECT_EQ(t.LocalPosition(), glm::vec3(0.0f, 5.0f, 0.0f));

  Tweens::ScaleTo(t, 0.0f, 0.5f);
  RunFrames(31);
  EXPECT_EQ(t.LocalScale(), glm::vec3(0.0f));
}

TEST_F(TweenTest, ShakeOffsetsTheScaleAndReturnsItExactly) {
  GameObject& button = engine.CreateObject("Button");
  Transform& t = button.GetTransform();
  const glm::vec3 original{1.0f, 1.5f, 1.0f};
  t.SetLocalScale(original);
  ShakeSettings shake;
  shake.duration = 0.6f;
  shake.strength = glm::vec3(0.2f);
  shake.vibrato = 12;
  int completions = 0;
  Tweens::ShakeScale(t, shake).OnComplete([&] { ++completions; });
  float largest = 0.0f;
  // 36 frames cover the 0.6 s. The largest offset on any axis must show that the scale moved, yet
  // stay within the strength of 0.2.
  for (int i = 0; i < 36; ++i) {
    RunFrames(1);
    const glm::vec3 offset = t.LocalScale() - original;
    largest = std::max({largest, std::abs(offset.x), std::abs(offset.y), std::abs(offset.z)});
  }
  EXPECT_GT(largest, 0.05f);
  EXPECT_LE(largest, 0.2f + 1e-5f);
  RunFrames(2);
  EXPECT_EQ(t.LocalScale(), original);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, IdleFrameWithRunningTweensAllocatesNothing) {
  GameObject& box = engine.CreateObject("Box");
  Tweens::ScaleTo(box.GetTransform(), 3.0f, 100.0f).SetLoops(-1, LoopType::Yoyo);
  Tweens::ShakeScale(box.GetTransform(), ShakeSettings{});
  FloatTo(&box, 1.0f, 100.0f).SetDelay(1.0f);
  RunFrames(3);
  const std::size_t before = AllocationCount();
  // Runs the module's pass alone, so allocations elsewhere in a frame stay out of the count. The
  // delayed tween is still waiting after 3 frames, so waiting and moving tweens are both covered.
  module.AfterLateFrame();
  EXPECT_EQ(AllocationCount(), before);
}

TEST(TweensWithoutModule, AreInertAndLogged) {
  Engine engine;
  LogCapture log;
  float value = 0.0f;
  Tween tween = Tweens::To(Ref<GameObject>(), [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
  // Without a module the handle still accepts settings, so a chain of calls needs no check in
  // between.
  EXPECT_FALSE(tween.SetLoops(2).IsActive());
  EXPECT_TRUE(log.Contains("no tween module"));
  EXPECT_EQ(Tweens::Count(), 0u);
}

}  // namespace
}  // namespace fm
