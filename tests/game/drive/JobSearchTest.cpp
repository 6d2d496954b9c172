/*
 * Runs the job search on a small built screen, frame by frame, and checks when each thing appears.
 * GameController::StartingLocation names the marker to find; it is read when the search is shown,
 * so a test sets it first and then shows the screen or the search's own object. From there the
 * beam comes on after a whole number of seconds, lights the chosen marker, and one second later
 * JobTaken appears and the beam goes off. JobSearchScreen owns the harness and holds raw pointers
 * into its engine, so those pointers are good for as long as the screen object lives.
 */
#include "game/drive/JobSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/builders/AudioControllerBuilder.h"
#include "content/builders/UiBuilder.h"
#include "game/data/GameController.h"
#include "game/menu/AudioController.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/PolygonCollider2D.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

/// The job-search screen: three location markers on a map and a beam that covers all of them
/// once enabled, so only which marker is live decides what it finds.
class JobSearchScreen {
 public:
  // The seed goes in before anything is shown, so a given seed repeats the same beam delay. The
  // screen is hidden while it is being filled, which leaves the start of the search to the test.
  explicit JobSearchScreen(std::uint64_t seed) {
    game.AddPresentation();
    Engine& engine = game.GetEngine();
    engine.Rng().Seed(seed);
    audio = &BuildAudioController(engine);
    GameController::StartingLocation = "RiverBend";
    GameObject& canvas = UiBuilder::Canvas(engine, "Menu");
    screen = &UiBuilder::Element(canvas, "JobSearchScreen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 500});
    screen->Hide();
    const std::pair<const char*, glm::vec2> places[] = {{"GreenMeadow", {-200, 100}}, {"RiverBend", {150, -50}},
                                                        {"PineHill", {250, 150}}};
    // The beam's polygon, the marker list and JobTaken are filled in over several steps. The batch
    // keeps the components from coming to life until EndCreationBatch, when the whole set is in
    // place.
    engine.BeginCreationBatch();
    GameObject& beam = UiBuilder::Element(*screen, "SearchBeam", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& polygon = beam.AddComponent<PolygonCollider2D>();
    // Spans 800 by 500 around the centre, the size of the screen itself, so the markers at (-200,
    // 100), (150, -50) and (250, 150) all lie inside.
    polygon.points = {{-400, -250}, {400, -250}, {400, 250}, {-400, 250}};
    search = &beam.AddComponent<JobSearch>();
    for (auto [name, at] : places) {
      Image& marker = UiBuilder::Panel(*screen, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {40, 40}, {1, 0.2f, 0.2f, 1});
      // As the menu lays them out: hidden and switched off until a search picks one.
      marker.Owner().AddComponent<BoxCollider2D>().SetEnabled(false);
      marker.SetEnabled(false);
      marker.Owner().Hide();
      search->Countries.emplace_back(&marker.Owner());
    }
    taken = &UiBuilder::Element(*screen, "JobTaken", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {300, 60});
    search->JobTaken = taken;
    engine.EndCreationBatch();
  }

  // The index follows the order of places in the constructor: 0 is GreenMeadow, 1 is RiverBend and
  // 2 is PineHill. JobSearch::Number() is compared against the same numbering.
  GameObject& Marker(int index) { return *search->Countries[static_cast<std::size_t>(index)].Get(); }
  bool Lit(int index) { return Marker(index).GetComponent<Image>()->IsEnabled(); }
  bool BeamOn() { return search->Owner().GetComponent<PolygonCollider2D>()->IsEnabled(); }
  bool AchievementPlaying() {
    return audio->SFX_AudioSource->IsPlaying() && audio->SFX_AudioSource->clip == audio->AchievementClip;
  }
  double Now() { return game.GetEngine().GetTime().SinceStart(); }

  GameHarness game;
  AudioController* audio = nullptr;
  GameObject* screen = nullptr;
  GameObject* taken = nullptr;
  JobSearch* search = nullptr;
};

TEST(JobSearchTest, TheBeamComesOnAfterTwoOrThreeSecondsAndFindsTheStartMarkerWithAChimeASecondLater) {
  std::set<int> delays;
  // Twelve seeds are enough for both delays to turn up; the set checked after the loop must hold 2
  // and 3 and nothing else.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    JobSearchScreen s(seed);
    // Frames that pass while the screen is hidden must not count towards the delay, which is
    // measured from Show().
    s.game.RunFrames(5);
    s.screen->Show();
    const double shown = s.Now();
    EXPECT_EQ(s.search->Number(), 1);
    EXPECT_FALSE(s.Marker(0).ActiveSelf());
    EXPECT_TRUE(s.Marker(1).ActiveSelf());
    EXPECT_FALSE(s.Marker(2).ActiveSelf());
    EXPECT_FALSE(s.Lit(1)) << "the start marker waits dark for the beam";
    EXPECT_FALSE(s.taken->ActiveSelf());

    double beam_on = -1.0, lit = -1.0, found = -1.0;
    // Six seconds at 60 frames a second. The slowest expected run is 3 s of waiting plus 1 s to
    // the find, so the limit is reached only when the job is not found.
    for (int frame = 0; frame < 60 * 6 && found < 0.0; ++frame) {
      s.game.RunFrames(1);
      if (beam_on < 0.0 && s.BeamOn()) beam_on = s.Now();
      if (lit < 0.0 && s.Lit(1)) lit = s.Now();
      if (found < 0.0 && s.taken->ActiveSelf()) {
        found = s.Now();
        EXPECT_TRUE(s.AchievementPlaying());
      }
    }
    ASSERT_GT(found, 0.0) << "the job is found";
    const double delay = beam_on - shown;
    const double whole = std::round(delay);
    // Times are sampled after whole frames, so an event can be seen up to a frame late. One and a
    // half frames, 0.025 s, allows for that and still rejects a delay that is not a whole second.
    EXPECT_NEAR(delay, whole, 1.5 / 60.0);
    delays.insert(static_cast<int>(whole));
    EXPECT_LE(lit - beam_on, 1.5 / 60.0) << "the beam reaches the marker at once here";
    EXPECT_NEAR(found - lit, 1.0, 1.5 / 60.0);
    EXPECT_FALSE(s.BeamOn()) << "one find, then the beam is off";
    EXPECT_FALSE(s.search->Owner().ActiveSelf()) << "the animation hides itself";
  }
  EXPECT_EQ(delays, (std::set<int>{2, 3}));
}

TEST(JobSearchTest, ShowingItAgainForAnotherStartReplaysFromTheBeginning) {
  JobSearchScreen s(7);
  s.screen->Show();
  s.game.RunSeconds(5.0);
  ASSERT_TRUE(s.taken->ActiveSelf());
  GameController::StartingLocation = "PineHill";
  // After a find the search object has hidden itself while the screen stays up, so the object
  // itself has to be shown to start the replay.
  s.search->Owner().Show();
  EXPECT_EQ(s.search->Number(), 2);
  EXPECT_FALSE(s.Marker(1).ActiveSelf()) << "the old start marker goes";
  EXPECT_TRUE(s.Marker(2).ActiveSelf());
  EXPECT_FALSE(s.taken->ActiveSelf());
  EXPECT_FALSE(s.BeamOn());
  s.game.RunSeconds(5.0);
  EXPECT_TRUE(s.Lit(2));
  EXPECT_FALSE(s.Lit(1));
  EXPECT_TRUE(s.taken->ActiveSelf());
}

TEST(JobSearchTest, AStartWithoutAMarkerIsLoggedAndFindsNothing) {
  JobSearchScreen s(3);
  // Replaces the RiverBend set by the constructor. This works because the screen has not been
  // shown yet.
  GameController::StartingLocation = "Atlantis";
  LogCapture log;
  s.screen->Show();
  EXPECT_TRUE(log.Contains("Atlantis"));
  // Longer than the 3 s delay and the 1 s find together, so a search that had wrongly started
  // would have finished by now.
  s.game.RunSeconds(5.0);
  EXPECT_EQ(s.search->Number(), -1);
  EXPECT_FALSE(s.taken->ActiveSelf());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.Lit(i));
}

}  // namespace
}  // namespace fm
