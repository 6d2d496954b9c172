/*
 * Plays timed sequences on a virtual clock that moves a fixed step per frame, so with the
 * fixture's 1/60 s a run of 30 frames is half a second. The first two tests sample key lists
 * directly; the others give a timeline tracks, timed shows, hides and cuts, let it play and read
 * the objects it drives. Tracks and events are added before the sequence runs. Several tests check
 * both the last frame before something is due and the frame in which it is due.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Timeline.h"
#include "platform/ui/GraphicColorTrack.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

// Each test gets a fresh fixture, so no object or timeline carries over from one test to the next.
class TimelineTest : public ::testing::Test {
 protected:
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame();
  }
  /// A timeline that does not start by itself, on an object of its own.
  Timeline& MakeTimeline(const char* name = "Intro") {
    Timeline& timeline = engine.CreateObject(name).AddComponent<Timeline>();
    // Set before any frame runs, so that a test can add its tracks first and start the timeline
    // itself with Play.
    timeline.play_on_enable = false;
    return timeline;
  }
  // Rotation and scale keep the defaults of TransformKey, a yaw of 0 and a scale of 1 in the cases
  // below; a test that needs others sets them on the returned key.
  static TransformKey Key(float time, glm::vec3 position, Ease ease = Ease::Linear) {
    TransformKey key;
    key.time = time;
    key.position = position;
    key.ease = ease;
    return key;
  }

  Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
};

TEST_F(TimelineTest, TransformKeysAtAndBetweenKeys) {
  TransformKey start = Key(0.0f, {0, 0, 0});
  TransformKey turned = Key(1.0f, {10, 0, 0});
  // 270 rather than -90 makes the direction visible: a quarter of the step gives 67.5, while the
  // short way round would give -22.5.
  turned.euler_degrees = {0, 270, 0};
  turned.scale = glm::vec3(3.0f);
  TransformKey slow = Key(3.0f, {10, 20, 0}, Ease::InQuad);
  // Same turn and scale as the key before, so only the position changes between 1 s and 3 s.
  slow.euler_degrees = turned.euler_degrees;
  slow.scale = turned.scale;
  TransformKey cut = Key(3.0f, {-5, -5, -5});  // a second key at one time: a cut
  const std::vector<TransformKey> keys = {start, turned, slow, cut};

  struct Case {
    double time;
    glm::vec3 position;
    float yaw;
    float scale;
  };
  const Case cases[] = {
      {-1.0, {0, 0, 0}, 0.0f, 1.0f},       // before the first key: the first pose
      {0.0, {0, 0, 0}, 0.0f, 1.0f},        // on a key
      {0.25, {2.5f, 0, 0}, 67.5f, 1.5f},   // a quarter of a linear step; the yaw does not take the short way
      {1.0, {10, 0, 0}, 270.0f, 3.0f},     // on a key
      {2.0, {10, 5, 0}, 270.0f, 3.0f},     // half way into InQuad: a quarter of the way
      {2.999, {10, 19.98f, 0}, 270.0f, 3.0f},
      {3.0, {-5, -5, -5}, 0.0f, 1.0f},     // the cut: the later of the two keys
      {9.0, {-5, -5, -5}, 0.0f, 1.0f},     // after the last key: the last pose
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // At 2.0 the step from 1 s to 3 s is half done, InQuad turns 0.5 into 0.25, and a quarter of
    // the way from y 0 to y 20 is 5. At 2.999 the share is 0.9995 squared, about 0.999, which
    // gives 19.98 just before the cut.
    const TransformSample pose = Sample(keys, c.time);
    EXPECT_NEAR(pose.position.x, c.position.x, 1e-3f);
    EXPECT_NEAR(pose.position.y, c.position.y, 1e-2f);
    EXPECT_NEAR(pose.position.z, c.position.z, 1e-3f);
    EXPECT_NEAR(pose.euler_degrees.y, c.yaw, 1e-3f);
    EXPECT_NEAR(pose.scale.x, c.scale, 1e-4f);
  }
}

// The neighbouring keys have different eases, so using the wrong one shows: at 0.5 the first key's
// InQuad would give 0.25 instead of 0.5.
TEST_F(TimelineTest, EachStepTakesTheEaseOfTheKeyItArrivesAt) {
  const std::vector<ColorKey> keys = {
      {0.0f, glm::vec4(0.0f), Ease::InQuad},  // the ease of the first key shapes nothing
      {1.0f, glm::vec4(1.0f), Ease::Linear},
      {2.0f, glm::vec4(0.0f), Ease::OutQuad},
      {3.0f, glm::vec4(1.0f), Ease::OutBack},
  };
  EXPECT_NEAR(Sample(keys, 0.5).a, 0.5f, 1e-5f);
  // This step falls from 1 to 0. OutQuad has covered 0.75 of it at half time, which leaves 0.25.
  EXPECT_NEAR(Sample(keys, 1.5).a, 1.0f - 0.75f, 1e-5f);
  EXPECT_NEAR(Sample(keys, 2.5).a, Evaluate(Ease::OutBack, 0.5f), 1e-5f);
  EXPECT_GT(Sample(keys, 2.8).a, 1.0f);  // back overshoots on the way
  EXPECT_EQ(Sample(keys, 3.0).a, 1.0f);
}

TEST_F(TimelineTest, TracksMoveTheirObjectsOnlyInThePartsTheyDrive) {
  GameObject& camera = engine.CreateObject("Camera1");
  camera.GetTransform().SetLocalScale(glm::vec3(2.0f));
  GameObject& light = engine.CreateObject("Light");
  light.GetTransform().SetLocalPosition({7, 7, 7});
  Timeline& timeline = MakeTimeline();
  TransformTrack moves;
  moves.target = camera;
  moves.keys = {Key(1.0f, {10, 0, 0}), Key(0.0f, {0, 0, 0})};  // out of order: sorted on adding
  // Sorting happens on adding, so index 0 is still the key at 1 s here. Half way there the x angle
  // is 10 and the y angle 45.
  moves.keys[0].euler_degrees = {20, 90, 0};
  timeline.AddTrack(moves);
  TransformTrack spins;
  spins.target = light;
  spins.drives_position = false;
  // Both keys hold position zero, so a track that drove the position would pull the light away
  // from 7, 7, 7.
  spins.keys = {Key(0.0f, {0, 0, 0}), Key(1.0f, {0, 0, 0})};
  spins.keys[1].euler_degrees = {0, 180, 0};
  timeline.AddTrack(spins);

  timeline.Play();
  RunFrames(30);
  EXPECT_NEAR(timeline.CurrentTime(), 0.5, 1e-6);
  EXPECT_NEAR(camera.GetTransform().LocalPosition().x, 5.0f, 1e-4f);
  EXPECT_NEAR(camera.GetTransform().LocalEulerAngles().x, 10.0f, 1e-3f);
  EXPECT_NEAR(camera.GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_EQ(camera.GetTransform().LocalScale(), glm::vec3(2.0f));  // scale is not driven by default
  EXPECT_EQ(light.GetTransform().LocalPosition(), glm::vec3(7, 7, 7));
  EXPECT_NEAR(light.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
  // 70 frames go past the end at 1 s. The playhead is held at exactly 1.0 and the pose is that of
  // the last key, hence the exact comparisons.
  RunFrames(40);
  EXPECT_EQ(camera.GetTransform().LocalPosition(), glm::vec3(10, 0, 0));
  EXPECT_FLOAT_EQ(timeline.Duration(), 1.0f);
  EXPECT_EQ(timeline.CurrentTime(), 1.0);
}

TEST_F(TimelineTest, ShowsAndHidesAtTheirFrameAndZeroTimeEventsBeforeAnyFrame) {
  GameObject& camera1 = engine.CreateObject("Camera1");
  GameObject& camera2 = engine.CreateObject("Camera2");
  GameObject& truck = engine.CreateObject("IntroTruck");
  truck.Hide();
  Timeline& timeline = MakeTimeline();
  timeline.HideAt(0.0f, camera2);
  // A cut hides the first object and shows the second at the same time.
  timeline.CutAt(1.0f, camera1, camera2);
  timeline.ShowAt(0.5f, truck);
  timeline.HideAt(2.0f, truck);
  timeline.ShowAt(2.0f, truck);  // same time: the order they were added in
  timeline.HideAt(2.5f, truck);

  timeline.Play();
  // No frame has run since Play, so the hide at time 0 was carried out inside Play itself.
  EXPECT_TRUE(camera1.ActiveSelf());
  EXPECT_FALSE(camera2.ActiveSelf());
  RunFrames(29);
  EXPECT_FALSE(truck.ActiveSelf());
  RunFrames(1);  // 0.5 s
  EXPECT_TRUE(truck.ActiveSelf());
  RunFrames(29);
  EXPECT_TRUE(camera1.ActiveSelf());
  RunFrames(1);  // 1 s
  EXPECT_FALSE(camera1.ActiveSelf());
  EXPECT_TRUE(camera2.ActiveSelf());
  RunFrames(60);  // 2 s
  EXPECT_TRUE(truck.ActiveSelf());
  RunFrames(29);
  EXPECT_TRUE(truck.ActiveSelf());
  RunFrames(1);  // 2.5 s, the end
  EXPECT_FALSE(truck.ActiveSelf());
  // With no track and no minimum duration the last event sets the length: 2.5 s, or 150 frames.
  EXPECT_TRUE(timeline.HasEnded());
}

// Builds an engine for each step length, since the fixture's is fixed at 1/60 s. Play is not
// called: play_on_enable keeps its default and the timeline starts by itself.
TEST(TimelineFrameRateTest, AnEventIsDueInTheFrameThatReachesItsTime) {
  // 50 frames of 1/50 s add up to a hair under 1 s in single precision.
  for (const double frame : {1.0 / 50.0, 1.0 / 60.0, 1.0 / 30.0}) {
    SCOPED_TRACE(frame);
    Engine engine{std::make_unique<VirtualClock>(frame)};
    GameObject& truck = engine.CreateObject("IntroTruck");
    Timeline& timeline = engine.CreateObject("Intro").AddComponent<Timeline>();
    timeline.HideAt(1.0f, truck);
    timeline.SetMinimumDuration(2.0f);
    // Rounded because 1.0 / frame may land a hair under the whole number; truncating 49.99 to 49
    // would move the checks by a frame.
    const int frames = static_cast<int>(std::lround(1.0 / frame));
    for (int i = 0; i < frames - 1; ++i) engine.RunFrame();
    EXPECT_TRUE(truck.ActiveSelf());
    engine.RunFrame();
    EXPECT_FALSE(truck.ActiveSelf());
    for (int i = 0; i < frames - 1; ++i) engine.RunFrame();
    EXPECT_FALSE(timeline.HasEnded());
    engine.RunFrame();
    EXPECT_TRUE(timeline.HasEnded());
  }
}

// A hidden object's timeline stands still, and showing the object starts it from 0. The cameras
// are children of that object, so the test reads ActiveSelf, their own flag, to tell what the
// timeline did from the parent being hidden.
TEST_F(TimelineTest, ShowingItsObjectStartsItWithTheZeroTimeEventsAtOnce) {
  GameObject& intro = engine.CreateObject("TimeLineObj");
  GameObject& camera1 = intro.CreateChild("Camera1");
  GameObject& camera2 = intro.CreateChild("Camera2");
  Timeline& timeline = intro.AddComponent<Timeline>();
  timeline.CutAt(0.0f, camera2, camera1);
  timeline.CutAt(1.0f, camera1, camera2);
  intro.Hide();
  RunFrames(120);
  EXPECT_TRUE(camera2.ActiveSelf());  // nothing ran while hidden

  intro.Show();
  EXPECT_TRUE(camera1.ActiveInHierarchy());
  EXPECT_FALSE(camera2.ActiveSelf());
  RunFrames(30);
  intro.Hide();  // halts it
  RunFrames(60);
  // 30 frames played plus 60 hidden would have passed the cut at 1 s had the time gone on.
  EXPECT_FALSE(camera2.ActiveSelf());
  intro.Show();  // from the start again
  EXPECT_EQ(timeline.CurrentTime(), 0.0);
  RunFrames(60);
  EXPECT_TRUE(camera2.ActiveSelf());
}

// The minimum duration of 2 s outlasts the last key at 1 s and the hide at 1.5 s, so the end call
// is due in frame 120. It runs again only after a new start: Play on an ended timeline goes back
// to 0, and Restart does so from anywhere.
TEST_F(TimelineTest, EndCallRunsOncePerPlayAndSkippingRunsItOnlyWhenAsked) {
  GameObject& truck = engine.CreateObject("IntroTruck");
  GameObject& mover = engine.CreateObject("Mover");
  Timeline& timeline = MakeTimeline();
  timeline.HideAt(1.5f, truck);
  TransformTrack track;
  track.target = mover;
  track.keys = {Key(0.0f, {0, 0, 0}), Key(1.0f, {4, 0, 0})};
  timeline.AddTrack(track);
  timeline.SetMinimumDuration(2.0f);
  int ends = 0;
  timeline.OnEnd([&] { ++ends; });

  timeline.Play();
  RunFrames(119);
  EXPECT_EQ(ends, 0);
  RunFrames(1);
  EXPECT_EQ(ends, 1);
  RunFrames(120);
  timeline.SkipToEnd(Timeline::EndCall::Run);  // already at the end: nothing more
  timeline.Play();                             // plays again from the start
  EXPECT_EQ(timeline.CurrentTime(), 0.0);
  EXPECT_TRUE(timeline.IsPlaying());
  RunFrames(240);
  EXPECT_EQ(ends, 2);

  // Skipped without the end call: the sequence's outcome, no call, and none later.
  truck.Show();
  timeline.Restart();
  RunFrames(30);
  // At 0.5 s the hide is still to come and the mover is half way, so the skip itself must bring
  // both to their final state. The truck was shown again beforehand because the earlier plays had
  // left it hidden.
  timeline.SkipToEnd(Timeline::EndCall::Skip);
  EXPECT_FALSE(truck.ActiveSelf());
  EXPECT_EQ(mover.GetTransform().LocalPosition(), glm::vec3(4, 0, 0));
  EXPECT_FALSE(timeline.IsPlaying());
  RunFrames(240);
  EXPECT_EQ(ends, 2);

  timeline.Restart();
  RunFrames(30);
  timeline.SkipToEnd(Timeline::EndCall::Run);
  // The call is made inside SkipToEnd, before any frame runs, and the 240 frames that follow add
  // no second one.
  EXPECT_EQ(ends, 3);
  RunFrames(240);
  EXPECT_EQ(ends, 3);
}

// Play after Stop keeps the time reached. 60 frames give 1 s and x 10, 60 stopped frames change
// nothing, and 30 more reach 1.5 s and x 15.
TEST_F(TimelineTest, StopHoldsThePlayheadAndPlayGoesOnFromIt) {
  GameObject& mover = engine.CreateObject("Mover");
  Timeline& timeline = MakeTimeline();
  TransformTrack track;
  track.target = mover;
  track.keys = {Key(0.0f, {0, 0, 0}), Key(2.0f, {20, 0, 0})};
  timeline.AddTrack(track);
  timeline.Play();
  RunFrames(60);
  timeline.Stop();
  RunFrames(60);
  EXPECT_NEAR(timeline.CurrentTime(), 1.0, 1e-6);
  EXPECT_NEAR(mover.GetTransform().LocalPosition().x, 10.0f, 1e-4f);
  timeline.Play();
  RunFrames(30);
  EXPECT_NEAR(mover.GetTransform().LocalPosition().x, 15.0f, 1e-4f);
}

TEST_F(TimelineTest, RealTimeRunsOnAtTimeScaleZeroAndGameTimeWaits) {
  GameObject& fade = engine.CreateObject("FadeCanvas");
  Image& image = fade.AddComponent<Image>();
  image.color = {0, 0, 0, 1};
  Timeline& real = MakeTimeline("RealIntro");
  real.real_time = true;
  real.AddTrack(GraphicColorTrack(image, {{0.0f, {0, 0, 0, 1}}, {1.0f, {0, 0, 0, 0}}}));
  Timeline& game = MakeTimeline("GameIntro");
  game.SetMinimumDuration(1.0f);
  int real_ends = 0;
  int game_ends = 0;
  real.OnEnd([&] { ++real_ends; });
  game.OnEnd([&] { ++game_ends; });

  engine.GetTime().SetScale(0.0f);
  real.Play();
  game.Play();
  RunFrames(30);
  EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
  EXPECT_EQ(game.CurrentTime(), 0.0);
  RunFrames(30);
  EXPECT_EQ(image.color.a, 0.0f);
  EXPECT_EQ(real_ends, 1);
  EXPECT_EQ(game_ends, 0);

  engine.GetTime().SetScale(2.0f);
  // At scale 2 each frame counts 2/60 s of game time, so 30 frames cover the whole second.
  RunFrames(30);
  EXPECT_EQ(game_ends, 1);
}

// Objects are destroyed in both ways at frame 20, before the hide and the cut that name them. The
// rest of the sequence still runs and the end call is still made.
TEST_F(TimelineTest, DestroyedObjectsArePassedOverToTheEnd) {
  GameObject& camera = engine.CreateObject("Camera1");
  GameObject& truck = engine.CreateObject("IntroTruck");
  GameObject& fade = engine.CreateObject("FadeCanvas");
  GameObject& survivor = engine.CreateObject("Survivor");
  Image& image = fade.AddComponent<Image>();
  Timeline& timeline = MakeTimeline();
  TransformTrack camera_track;
  camera_track.target = camera;
  camera_track.keys = {Key(0.0f, {0, 0, 0}), Key(2.0f, {2, 0, 0})};
  timeline.AddTrack(camera_track);
  // A copy with the same keys, so the survivor goes where the camera would have gone.
  TransformTrack survivor_track = camera_track;
  survivor_track.target = survivor;
  timeline.AddTrack(survivor_track);
  timeline.AddTrack(GraphicColorTrack(image, {{0.0f, glm::vec4(1.0f)}, {2.0f, glm::vec4(0.0f)}}));
  timeline.HideAt(1.0f, truck);
  timeline.CutAt(1.5f, truck, camera);
  bool ended = false;
  timeline.OnEnd([&] { ended = true; });

  timeline.Play();
  RunFrames(20);
  engine.Destroy(camera);
  engine.DestroyImmediate(truck);
  engine.Destroy(fade);
  RunFrames(200);
  EXPECT_TRUE(ended);
  EXPECT_EQ(survivor.GetTransform().LocalPosition(), glm::vec3(2, 0, 0));
}

TEST_F(TimelineTest, EndCallMayDestroyTheTimelineOrRestartIt) {
  Timeline& looping = MakeTimeline("Looping");
  looping.SetMinimumDuration(0.5f);
  int loops = 0;
  looping.OnEnd([&] {
    // Restarts after the first two ends only. A pass takes 30 frames, so in 150 frames an
    // unlimited loop would count past 3.
    if (++loops < 3) looping.Restart();
  });
  Timeline& doomed = MakeTimeline("Doomed");
  doomed.SetMinimumDuration(0.25f);
  // Removes the timeline from within its own end call, so whatever made the call must not use the
  // timeline's members afterwards.
  doomed.OnEnd([&] { engine.DestroyImmediate(doomed.Owner()); });
  looping.Play();
  doomed.Play();
  RunFrames(150);
  EXPECT_EQ(loops, 3);
  EXPECT_EQ(engine.Find("Doomed"), nullptr);
}

TEST_F(TimelineTest, BadKeysAndTracksAreLoggedAndLeftOut) {
  LogCapture log;
  GameObject& mover = engine.CreateObject("Mover");
  Timeline& timeline = MakeTimeline();
  TransformTrack no_target;
  // If this track were kept, its key would make the duration 5 instead of 1.
  no_target.keys = {Key(5.0f, {1, 1, 1})};
  timeline.AddTrack(no_target);
  TransformTrack no_keys;
  no_keys.target = mover;
  timeline.AddTrack(no_keys);
  TransformTrack odd;
  odd.target = mover;
  // The key at NaN is dropped, while the one at -1 counts as being at 0. Left at -1 it would start
  // the mover at x 2, half way to 3; dropped, it would leave the start at x 3.
  odd.keys = {Key(std::nanf(""), {9, 9, 9}), Key(-1.0f, {1, 0, 0}), Key(1.0f, {3, 0, 0})};
  timeline.AddTrack(odd);
  timeline.AddTrack(ColorTrack{});
  timeline.SetMinimumDuration(-3.0f);

  // This fits one line each for the missing target, the missing keys, the NaN key, the negative
  // key, the empty colour track and the negative minimum duration.
  EXPECT_EQ(log.Lines().size(), 6u);
  EXPECT_FLOAT_EQ(timeline.Duration(), 1.0f);
  timeline.Play();
  EXPECT_EQ(mover.GetTransform().LocalPosition(), glm::vec3(1, 0, 0));
  RunFrames(90);
  EXPECT_EQ(mover.GetTransform().LocalPosition(), glm::vec3(3, 0, 0));
}

}  // namespace
}  // namespace fm
