/*
 * Plays sounds by name through two sources, one whose clip is swapped for each effect and one kept
 * for the button click. OnCreated claims the singleton that Instance hands out, and the first
 * frame copies the stored volumes into the mixer.
 */
#include "game/menu/AudioController.h"

#include "game/data/PreferenceKeys.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneReferences.h"
#include "platform/core/Singleton.h"

namespace fm {

AudioController& AudioController::Instance() { return Singleton<AudioController>::Instance(); }

void AudioController::OnCreated() { Singleton<AudioController>::Claim(*this); }

void AudioController::OnFirstFrame() {
  AudioModule* audio = AudioModule::CurrentOrNull();
  if (audio == nullptr) return;
  // One mixer carries all three groups' parameters.
  audio->Mixer().SetFloat("MasterEx", pref::MasterVolume.Get());
  audio->Mixer().SetFloat("MusicEx", pref::MusicVolume.Get());
  audio->Mixer().SetFloat("SfxEx", pref::SfxVolume.Get());
}

void AudioController::PlaySFX(std::string_view SfxName) {
  if (SFX_AudioSource != nullptr && SFX_AudioSource->IsPlaying()) SFX_AudioSource->Stop();
  if (SfxName == "BtnClick") {
    // The click has its own source, so an effect started right after it does not cut it off.
    PlayButtonClick();
    return;
  }
  std::shared_ptr<const AudioClip> clip;
  if (SfxName == "Transition") {
    clip = TransitionClip;
  } else if (SfxName == "Achievement") {
    clip = AchievementClip;
  } else if (SfxName == "Error") {
    clip = ErrorClip;
  } else if (SfxName == "TrailerAttach") {
    clip = TrailerAttachClip;
  } else if (SfxName == "Alert") {
    clip = AlertClip;
  } else {
    Log::Warning("no sound named \"", SfxName, "\"");
    return;
  }
  // Tested only after the name is resolved, so an unknown name is logged even by a controller that
  // has no source. The click path needs no such test here because PlayButtonClick makes its own.
  if (SFX_AudioSource == nullptr) return;
  SFX_AudioSource->clip = clip;
  SFX_AudioSource->Play();
}

void AudioController::PlayButtonClick() {
  if (BtnClick_AudioSource != nullptr) BtnClick_AudioSource->Play();
}

void AudioController::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("SFX_AudioSource", SFX_AudioSource);
  list.Require("BtnClick_AudioSource", BtnClick_AudioSource);
  list.Require("TrailerAttachClip", TrailerAttachClip);
  list.Require("AchievementClip", AchievementClip);
  list.Require("ErrorClip", ErrorClip);
  list.Require("TransitionClip", TransitionClip);
  list.Require("AlertClip", AlertClip);
}

}  // namespace fm
