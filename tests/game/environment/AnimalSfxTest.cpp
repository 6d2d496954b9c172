/*
 * Checks when and how loudly animals call, by running the game frame by frame and watching their
 * audio sources from outside. Animal creates a source with a clip and the component that triggers
 * it, and Listen turns playback state into a list of calls with time and volume. The limits in the
 * tests follow from a first call after 20 to 39 s and gaps of 15 to 30 s.
 */
#include "game/environment/AnimalSfx.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Engine.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

/// When each animal's calls started (seconds of real time since the herd appeared) and how loud.
struct Call {
  double at;
  float volume;
};

class AnimalSfxTest : public ::testing::Test {
 protected:
  AnimalSfxTest() { game.AddPresentation(); }

  AudioSource& Animal(const char* name) {
    GameObject& animal = game.GetEngine().CreateObject(name);
    auto& voice = animal.AddComponent<AudioSource>();
    voice.clip = ProceduralClips::Shared().Get("Cow");
    animal.AddComponent<AnimalSfx>();
    return voice;
  }

  /// Runs `seconds` frame by frame, noting every call of every source (a call restarts the clip).
  void Listen(const std::vector<AudioSource*>& sources, double seconds) {
    calls.resize(sources.size());
    std::vector<bool> was(sources.size(), false);
    std::vector<double> position(sources.size(), 0.0);
    const double frame = 1.0 / 60.0;
    for (double t = 0.0; t < seconds; t += frame) {
      game.RunFrames(1);
      elapsed += frame;
      for (std::size_t i = 0; i < sources.size(); ++i) {
        const bool now = sources[i]->IsPlaying();
        // A call is either a silent source that starts playing or a playing one whose position
        // jumps back, for instance from 1.5 s to 0. The second case catches a call that cuts off
        // the previous one.
        if (now && (!was[i] || sources[i]->Position() < position[i])) calls[i].push_back({elapsed, sources[i]->volume});
        was[i] = now;
        position[i] = sources[i]->Position();
      }
    }
  }

  GameHarness game;
  std::vector<std::vector<Call>> calls;
  // Time advances only inside Listen, so in the shown-again test it starts at the moment the
  // animal reappears.
  double elapsed = 0.0;
};

constexpr double kFrame = 1.0 / 60.0;

TEST_F(AnimalSfxTest, TheFirstCallComesAfter20To39SecondsThenOneEvery15To30AtItsOwnVolume) {
  std::vector<AudioSource*> herd;
  for (int i = 0; i < 12; ++i) herd.push_back(&Animal("Cow"));
  Listen(herd, 240.0);
  std::vector<float> volumes;
  for (const std::vector<Call>& animal : calls) {
    // Even the slowest animal calls at 39 s and then every 30 s, which puts its seventh call at 39
    // + 6 * 30 = 219 s, within the 240 s.
    ASSERT_GE(animal.size(), 7u);
    EXPECT_GE(animal.front().at, 20.0);
    // Calls are noticed at frame ends, so the limits allow two frames of slack.
    EXPECT_LE(animal.front().at, 39.0 + 2 * kFrame);
    for (std::size_t i = 1; i < animal.size(); ++i) {
      EXPECT_GE(animal[i].at - animal[i - 1].at, 15.0 - 2 * kFrame);
      EXPECT_LE(animal[i].at - animal[i - 1].at, 30.0 + 2 * kFrame);
    }
    for (const Call& call : animal) {
      EXPECT_GE(call.volume, 0.1f);
      EXPECT_LE(call.volume, 0.4f);
      volumes.push_back(call.volume);
    }
  }
  const auto [lowest, highest] = std::minmax_element(volumes.begin(), volumes.end());
  EXPECT_GT(*highest - *lowest, 0.15f) << "each call at its own volume";
}

TEST_F(AnimalSfxTest, CallsGoOnWhileTheGameIsPaused) {
  AudioSource& cow = Animal("Cow");
  game.GetEngine().GetTime().SetScale(0.0f);
  Listen({&cow}, 100.0);
  // The slowest case is 39 + 30 + 30 = 99 s, so three calls fit into 100 s.
  EXPECT_GE(calls[0].size(), 3u);
}

TEST_F(AnimalSfxTest, AnAnimalShownAgainAfterBeingHiddenStartsCallingAgain) {
  AudioSource& cow = Animal("Cow");
  game.RunSeconds(1.0);
  cow.Owner().Hide();
  // The hidden time exceeds the longest first wait of 39 s. A timer that kept running would make
  // the animal call too early once shown.
  game.RunSeconds(60.0);
  cow.Owner().Show();
  Listen({&cow}, 60.0);
  ASSERT_FALSE(calls[0].empty());
  EXPECT_GE(calls[0].front().at, 20.0) << "from the start again";
  EXPECT_LE(calls[0].front().at, 39.0 + 2 * kFrame);
}

TEST_F(AnimalSfxTest, AnAnimalWithoutASoundPlayerSaysSoAndStaysSilent) {
  LogCapture log;
  game.GetEngine().CreateObject("Mute").AddComponent<AnimalSfx>();
  // The run passes the latest first call at 39 s, so the component also gets through that moment
  // without a source.
  game.RunSeconds(45.0);
  EXPECT_TRUE(log.Contains("no sound player"));
}

}  // namespace
}  // namespace fm
