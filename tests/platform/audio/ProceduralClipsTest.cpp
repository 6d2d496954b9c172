/*
 * Checks the sounds the program makes in code: that each known name gives an audible clip of a
 * sensible length, and that the samples come out the same each time they are made. Most tests ask
 * a library object for clips by name and measure the samples directly. Tests about when a clip is
 * made or freed use a fresh library of their own, because the shared one may already hold clips
 * that an earlier test asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/ProceduralClips.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

class ProceduralClipsTest : public ::testing::Test {
 protected:
  // One library serves the whole suite, so the short sounds it keeps need not be made again for
  // each test.
  static void SetUpTestSuite() { clips = new ProceduralClips(); }
  static void TearDownTestSuite() {
    delete clips;
    clips = nullptr;
  }
  static ProceduralClips* clips;
};

// A static member that is not inline needs this definition outside the class; `SetUpTestSuite`
// fills it in before the first test.
ProceduralClips* ProceduralClipsTest::clips = nullptr;

// The length bounds are inclusive, and `loops` marks the clips whose end must run smoothly into
// their start.
struct Expected {
  const char* name;
  double min_seconds;
  double max_seconds;
  bool loops;
};

const Expected kExpected[] = {
    {"BtnClick", 0.02, 0.2, false},       {"Transition", 0.3, 1.5, false},
    {"Achievement", 0.5, 2.5, false},     {"Error", 0.2, 1.0, false},
    {"TrailerAttach", 0.2, 1.0, false},   {"Alert", 0.4, 2.0, false},
    {"Horn1", 0.4, 2.0, false},           {"Horn2", 0.4, 2.0, false},
    {"EngineStart1", 1.0, 4.0, false},    {"EngineStart2", 1.0, 4.0, false},
    {"EngineLoop", 0.2, 3.0, true},       {"SeatBeltWarning", 0.5, 3.0, false},
    {"SeatBeltClick", 0.05, 0.4, false},  {"HandBrake", 0.2, 1.2, false},
    {"BrakePressure", 0.3, 2.0, false},   {"IndicatorTick", 0.02, 0.2, false},
    {"ReverseBeeper", 0.3, 1.5, true},    {"Rain", 2.0, 10.0, true},
    {"MenuMusic1", 10.0, 20.0, true},     {"MenuMusic2", 10.0, 20.0, true},
    {"Cow", 0.8, 3.0, false},             {"Sheep", 0.4, 2.0, false},
    {"Chicken", 0.4, 2.0, false},         {"EagleCry", 0.6, 2.5, false},
    {"Wind", 2.0, 10.0, true},            {"NightAmbience", 2.0, 10.0, true},
    {"Thunder", 1.5, 5.0, false},
};

TEST_F(ProceduralClipsTest, EveryClipIsThereAudibleAndInRange) {
  // Together with the lookups below, this makes a new clip fail the test until it has a row in the
  // table.
  EXPECT_EQ(clips->Names().size(), std::size(kExpected));
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    const auto clip = clips->Get(e.name);
    // An assert, because the lines below use the clip and a null one would crash the run.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), e.name);
    EXPECT_EQ(clip->SampleRate(), AudioClip::kSampleRate);
    EXPECT_GE(clip->LengthSeconds(), e.min_seconds);
    EXPECT_LE(clip->LengthSeconds(), e.max_seconds);

    const std::vector<float>& s = clip->Samples();
    // Summed as double, since a clip can hold many thousands of samples and a float sum would lose
    // the small ones.
    double energy = 0.0;
    float peak = 0.0f;
    for (float x : s) {
      ASSERT_TRUE(std::isfinite(x));
      energy += static_cast<double>(x) * x;
      peak = std::max(peak, std::abs(x));
    }
    // The root mean square catches a clip that is silent but for a single click, which the peak
    // check alone would pass.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.02);
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
    if (e.loops) {
      // A larger step between the last sample and the first would be heard as a click on each
      // round.
      EXPECT_LT(std::abs(s.front() - s.back()), 0.05f) << s.front() << " vs " << s.back();
    }
  }
}

TEST_F(ProceduralClipsTest, SameSoundsOnEveryRun) {
  // A second library, so its samples are compared exactly, float for float, with those of another
  // object; random noise in a sound has to start from a fixed seed or the like to pass.
  const ProceduralClips again;
  for (const std::string& name : clips->Names()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(again.Get(name)->Samples(), clips->Get(name)->Samples());
  }
}

TEST_F(ProceduralClipsTest, EachClipsLengthBeforeItIsMadeIsTheLengthItIsMadeWith) {
  const ProceduralClips fresh;
  for (const std::string& name : fresh.Names()) {
    SCOPED_TRACE(name);
    const auto clip = fresh.Get(name);
    // Read before `Samples`, while the count is still only a promise; a sound's end is timed by it
    // without the samples being there.
    const std::size_t told = clip->SampleCount();
    EXPECT_EQ(clip->Samples().size(), told);
    EXPECT_EQ(clip->SampleCount(), told);
  }
}

TEST_F(ProceduralClipsTest, EngineLoopRepeatsAtItsFiringRate) {
  // Raising the source's pitch must raise the sound, so the loop has a clear repeating period.
  const std::vector<float>& s = clips->Get("EngineLoop")->Samples();
  // A thirtieth of a second in samples, the period at which the loop is expected to repeat.
  const std::size_t period = AudioClip::kSampleRate / 30;
  double same = 0.0;
  double energy = 0.0;
  // Compares the sound with itself one period later. The ratio is near 1 for a sound that repeats
  // exactly and near 0 for plain noise, so 0.5 leaves room for some noise on top of the beat.
  for (std::size_t i = 0; i + period < s.size(); ++i) {
    same += static_cast<double>(s[i]) * s[i + period];
    energy += static_cast<double>(s[i]) * s[i];
  }
  EXPECT_GT(same / energy, 0.5);
}

// A tune's megabytes go once nothing plays it (the menu left for a drive) and it is made again,
// the same, when next asked for; a short sound is made once for the whole run.
TEST_F(ProceduralClipsTest, ALongClipIsHeldOnlyWhileInUseAndAShortOneForTheRun) {
  const ProceduralClips fresh;
  // The returned pointer dies at the end of this statement, so a clip the library does not hold
  // itself is already gone on the next line.
  std::weak_ptr<const AudioClip> tune = fresh.Get("MenuMusic1");
  EXPECT_TRUE(tune.expired()) << "nothing holds it";
  std::shared_ptr<const AudioClip> playing = fresh.Get("MenuMusic1");
  // A copy, because the clip and its samples are freed below before the comparison.
  const std::vector<float> first = playing->Samples();
  EXPECT_EQ(fresh.Get("MenuMusic1"), playing) << "one clip while it is held";
  tune = playing;
  playing.reset();
  EXPECT_TRUE(tune.expired()) << "freed with its last holder";
  EXPECT_EQ(fresh.Get("MenuMusic1")->Samples(), first);

  std::weak_ptr<const AudioClip> click = fresh.Get("BtnClick");
  // Nothing in the test holds this clip, so it is the library that keeps it alive.
  EXPECT_FALSE(click.expired());
  EXPECT_EQ(fresh.Get("BtnClick"), click.lock());
}

TEST_F(ProceduralClipsTest, UnknownNameIsLoggedAndNull) {
  LogCapture log;
  EXPECT_EQ(clips->Get("Moo"), nullptr);
  EXPECT_TRUE(log.Contains("\"Moo\""));
}

}  // namespace
}  // namespace fm
