/*
 * Plays one-second clips through the audio module on a virtual clock of 60 frames per second, so a
 * sound's end can be placed to the frame without a device or real waiting. Each test starts the
 * fixture's source, runs a number of frames and then asks the source or the module what is still
 * playing. The frame counts stop just short of a sound's end or just past it, never on it, so
 * rounding in the summed frame times cannot decide a result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"

namespace fm {
namespace {

// Headless: the silent backend, with sources kept on the virtual clock.
class AudioSourceTest : public ::testing::Test {
 protected:
  // The body runs after the member initializers below, so both the clip and the source exist by
  // now.
  AudioSourceTest() { source.clip = one_second; }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame();
  }

  // The order of these members matters: the module is built on the engine and the source's object
  // is created in it, so the engine comes first and is destroyed last.
  Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
  AudioModule audio{engine, std::make_unique<SilentAudioBackend>()};
  std::shared_ptr<const AudioClip> one_second =
      std::make_shared<AudioClip>("Tone", std::vector<float>(AudioClip::kSampleRate, 0.5f));
  AudioSource& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, NonLoopingSoundEndsAfterItsLength) {
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  // 59 frames are 0.983 s of the one-second clip; two more make 1.017 s, past its end.
  RunFrames(59);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Position(), 59.0 / 60.0, 1e-4);
  RunFrames(2);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(audio.PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, LoopingSoundGoesOnUntilStopped) {
  source.loop = true;
  source.Play();
  // 330 frames are 5.5 s, so the position has wrapped five times and stands near 0.5.
  RunFrames(60 * 5 + 30);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Position(), 0.5, 0.02);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  source.Play();
  RunFrames(45);
  source.Play();
  EXPECT_EQ(source.Position(), 0.0);
  // Counted from the second start this is 0.83 s; the 11 frames after it bring that to 61 frames,
  // just over a second.
  RunFrames(50);  // past the first start's end
  EXPECT_TRUE(source.IsPlaying());
  RunFrames(11);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PitchScalesTheTime) {
  source.pitch = 2.0f;
  source.Play();
  // At double pitch the clip lasts 30 frames, so it still plays after 29 and is over after 31.
  RunFrames(29);
  EXPECT_TRUE(source.IsPlaying());
  RunFrames(2);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, GoesOnWhileTheGameIsPaused) {
  // With game time stopped, the clip still has to run out after its usual 61 frames.
  engine.GetTime().SetScale(0.0f);
  source.Play();
  RunFrames(61);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndNothingPlaysWithoutAClip) {
  source.loop = true;
  source.Play();
  RunFrames(5);
  source.Owner().Hide();
  EXPECT_FALSE(source.IsPlaying());
  // Showing the object again does not resume the sound, not even a looping one; it takes a new
  // `Play`.
  source.Owner().Show();
  EXPECT_FALSE(source.IsPlaying());

  AudioSource& empty = engine.CreateObject("Mute").AddComponent<AudioSource>();
  empty.Play();
  EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheModule) {
  source.Play();
  EXPECT_EQ(audio.PlayingCount(), 1u);
  engine.Destroy(source.Owner());
  RunFrames(2);
  EXPECT_EQ(audio.PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, ASoundOfKnownLengthPlaysToTheSilentBackendWithoutBeingMade) {
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    int made = 0;
    // The clip is told its length up front and makes its samples through this function, which
    // counts its calls.
    source.clip = std::make_shared<AudioClip>("Later", AudioClip::kSampleRate, [&made] {
      ++made;
      return std::vector<float>(AudioClip::kSampleRate, 0.5f);
    });
    source.loop = loop;
    source.Play();
    // 90 frames are 1.5 s: the single sound is over, and the looping one is halfway through its
    // second round.
    RunFrames(90);
    EXPECT_EQ(source.IsPlaying(), loop);
    if (loop) {
      EXPECT_NEAR(source.Position(), 0.5, 1e-3);
    }
    EXPECT_EQ(source.clip->LengthSeconds(), 1.0);
    // This must come before the first `Samples` call, which is what makes the sound; the second
    // call after it must reuse the result.
    EXPECT_EQ(made, 0);
    EXPECT_EQ(source.clip->Samples().size(), static_cast<std::size_t>(AudioClip::kSampleRate));
    source.clip->Samples();
    EXPECT_EQ(made, 1);
    source.Stop();
  }
}

}  // namespace
}  // namespace fm
