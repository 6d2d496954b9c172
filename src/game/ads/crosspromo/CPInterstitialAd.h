#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class Button;
class Image;
class Text;

/// The full-screen promotion of another of the maker's games: a picture that opens its store
/// page when pressed, and a close control that a countdown may hold back. The menu shows it when
/// it is entered again after a drive; every close or click asks the manager for the next one.
class CPInterstitialAd final : public Component {
 public:
  bool UseCountdownToCloseAd = true;
  /// Seconds of real time.
  float CountdownTime = 3.0f;
  Ref<Image> BgImage;
  Ref<GameObject> AdHolder;
  Ref<Image> AdImage;
  Ref<Button> AdBtn;
  Ref<Button> AdCloseBtn;
  Ref<GameObject> CloseIcon;
  Ref<Text> CountdownText;
  std::string AdStoreLink;
  bool IsAdCloseableNow = false;
  bool IsAdLoaded = false;
  RoutineHandle CountdownCoObj;

  /// Ads are not removed and a picture is in place, not yet shown.
  bool CanShowAd() const;
  void ShowAd();
  void OnAdClick();
  void OnAdClose();
  /// The promotion is on screen.
  bool IsShowing() const;

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnFirstFrame() override;

 private:
  void BeforeAdLoadSetup();
  Routine CheckForInterstitialAdCo();
  Routine CountdownCo();
  void StopCountdown();
};

}  // namespace fm
