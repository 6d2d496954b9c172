/*
 * Plays one of two engine sounds, asks for two banners and moves on to "GameLoading" after a timed
 * wait. The stored EngineStartSound both picks the clip and is flipped for the next run.
 */
#include "game/startup/WelcomeOneTime.h"

#include "game/ads/AdsManager.h"
#include "game/data/PreferenceKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneReferences.h"

namespace fm {

void WelcomeOneTime::OnCreated() {
  pref::EngineStartSound.WriteDefaultIfMissing();
  const bool first = pref::EngineStartSound.Get() == 1;
  // A stored 1 plays the first clip and stores 2; any other value plays the second and stores 1.
  if (AudioSource* source = StartAS.Get()) source->clip = first ? TractorEngine1Clip : TractorEngine2Clip;
  pref::EngineStartSound.Set(first ? 2 : 1);
  // Replaces the default of 5 before the routine reads it; with the one-second lead the scene
  // changes after about 13 real seconds.
  waittime = 12.0f;
  StartRoutine(WelcomeCo(), "WelcomeCo");
  AdsManager::Instance().ShowBanner(0);
  AdsManager::Instance().ShowBanner(1);
}

Routine WelcomeOneTime::WelcomeCo() {
  co_await WaitRealSeconds{1.0};
  if (AudioSource* source = StartAS.Get()) source->Play();
  co_await WaitRealSeconds{waittime};
  GetEngine().Scenes().Load("GameLoading");
}

void WelcomeOneTime::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("TractorEngine1Clip", TractorEngine1Clip);
  list.Require("TractorEngine2Clip", TractorEngine2Clip);
  list.Require("StartAS", StartAS);
}

}  // namespace fm
