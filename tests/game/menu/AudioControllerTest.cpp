/*
 * Checks which of two audio sources a named effect reaches and what happens to a sound already
 * running there. The fixture wires a controller to an effect source and a click source inside one
 * creation batch, then each test calls PlaySFX or PlayButtonClick and reads clip, play state and
 * position back from the sources. Stored volumes are followed into the mixer, and the last test
 * runs a controller with nothing wired to it.
 */
#include "game/menu/AudioController.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

class AudioControllerTest : public ::testing::Test {
 protected:
  AudioControllerTest() {
    game.AddPresentation();
    GameObject& object = game.GetEngine().CreateObject("AudioController");
    // The sources and clips are all assigned before EndCreationBatch, so the controller is fully
    // wired when the batch ends.
    game.GetEngine().BeginCreationBatch();
    controller = &object.AddComponent<AudioController>();
    sfx = &object.CreateChild("Sfx").AddComponent<AudioSource>();
    click = &object.CreateChild("Click").AddComponent<AudioSource>();
    click->clip = clips.Get("BtnClick");
    controller->SFX_AudioSource = sfx;
    controller->BtnClick_AudioSource = click;
    controller->AchievementClip = clips.Get("Achievement");
    controller->ErrorClip = clips.Get("Error");
    controller->TransitionClip = clips.Get("Transition");
    controller->TrailerAttachClip = clips.Get("TrailerAttach");
    controller->AlertClip = clips.Get("Alert");
    game.GetEngine().EndCreationBatch();
  }

  GameHarness game;
  const ProceduralClips& clips = ProceduralClips::Shared();
  AudioController* controller = nullptr;
  AudioSource* sfx = nullptr;
  AudioSource* click = nullptr;
};

TEST_F(AudioControllerTest, EachNamePlaysItsClipOnTheEffectSource) {
  const std::pair<const char*, const char*> cases[] = {
      {"Transition", "Transition"}, {"Achievement", "Achievement"}, {"Error", "Error"},
      {"TrailerAttach", "TrailerAttach"}, {"Alert", "Alert"}};
  for (auto [name, clip] : cases) {
    controller->PlaySFX(name);
    EXPECT_TRUE(sfx->IsPlaying()) << name;
    // Compares the clip itself, so playing the wrong sound fails even though the source is busy.
    EXPECT_EQ(sfx->clip, clips.Get(clip)) << name;
  }
  EXPECT_FALSE(click->IsPlaying());
}

TEST_F(AudioControllerTest, AClickCutsARunningEffectShort) {
  controller->PlaySFX("Achievement");
  // Three frames put the effect under way, so the click interrupts a sound that is really running.
  game.RunFrames(3);
  controller->PlaySFX("BtnClick");
  EXPECT_FALSE(sfx->IsPlaying());
  EXPECT_TRUE(click->IsPlaying());

  controller->PlaySFX("Error");
  EXPECT_TRUE(click->IsPlaying()) << "the click plays beside an effect";
  // PlaySFX("BtnClick") stops the effect source first, while PlayButtonClick leaves it alone. The
  // two are not interchangeable.
  controller->PlayButtonClick();
  EXPECT_TRUE(sfx->IsPlaying()) << "a direct click leaves the effect be";
}

TEST_F(AudioControllerTest, ErrorDuringErrorStartsItAgain) {
  controller->PlaySFX("Error");
  game.RunFrames(10);
  // Ten frames at 60 a second are about 0.17 s, so the 0.0 below can only come from a restart.
  ASSERT_GT(sfx->Position(), 0.1);
  controller->PlaySFX("Error");
  EXPECT_TRUE(sfx->IsPlaying());
  EXPECT_EQ(sfx->Position(), 0.0);
}

TEST_F(AudioControllerTest, UnknownNameStopsTheEffectAndIsLogged) {
  controller->PlaySFX("Achievement");
  LogCapture log;
  // Names match by exact case. The running effect is stopped even though no clip is found for the
  // new name.
  controller->PlaySFX("achievement");
  EXPECT_FALSE(sfx->IsPlaying());
  EXPECT_TRUE(log.Contains("achievement"));
}

TEST_F(AudioControllerTest, StoredVolumesReachTheMixerAtTheFirstFrame) {
  // The preferences are written after the controller exists but before its first frame. Three
  // different values make a swapped pair of mixer parameters fail.
  game.Prefs().SetFloat("MasterVolume", -3.0f);
  game.Prefs().SetFloat("MusicVolume", -15.0f);
  game.Prefs().SetFloat("SfxVolume", -80.0f);
  game.RunFrames(1);
  float master = 0, music = 0, effects = 0;
  ASSERT_TRUE(game.Audio().Mixer().GetFloat("MasterEx", master));
  ASSERT_TRUE(game.Audio().Mixer().GetFloat("MusicEx", music));
  ASSERT_TRUE(game.Audio().Mixer().GetFloat("SfxEx", effects));
  EXPECT_EQ(master, -3.0f);
  EXPECT_EQ(music, -15.0f);
  EXPECT_EQ(effects, -80.0f);
}

TEST_F(AudioControllerTest, OneControllerForTheRun) {
  EXPECT_EQ(&AudioController::Instance(), controller);
  GameObject& duplicate = game.GetEngine().CreateObject("AudioController");
  duplicate.AddComponent<AudioController>();
  EXPECT_TRUE(duplicate.IsDestroyed());
  EXPECT_TRUE(controller->Owner().SurvivesSceneLoads());
}

TEST(AudioControllerBare, ABareControllerPlaysNothing) {
  GameHarness game;
  // With no controller in the scene, Instance() supplies one on an object of its own. It has no
  // sources or clips, so both calls and the two frames must simply pass without them.
  AudioController& bare = AudioController::Instance();
  EXPECT_EQ(bare.Owner().Name(), "AudioController");
  bare.PlaySFX("Achievement");
  bare.PlaySFX("BtnClick");
  game.RunFrames(2);
}

}  // namespace
}  // namespace fm
