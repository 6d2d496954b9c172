#pragma once

#include "game/ads/ReachabilityCheck.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

/// The first scene: asks once for the privacy terms, holds on the no-internet pop-up until the
/// network is back (unless the offline play mode is granted), starts the ads SDK only after
/// acceptance, and then moves on to the welcome scene.
class PrivacyCheck final : public Component {
 public:
  Ref<GameObject> PrivacyPanel;
  Ref<GameObject> LoadingPanel;
  bool CheckForInternet = true;
  /// Real seconds between acceptance and the next scene; 5 to 10.
  float TimeToLoadNextScene = 5.0f;

  void AcceptPrivacyAndProceed();
  void ShowPrivacyPolicy();

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnFirstFrame() override;

 private:
  Routine StartUpCo();
  Routine LoadNextSceneCo();
  void StartGame();
  bool Reachable();

  ReachabilityCheck reachability_;
  bool loading_ = false;
};

/// Makes the button on its own object open the privacy policy.
class PrivacyHandler final : public Component {
 protected:
  void OnFirstFrame() override;
};

}  // namespace fm
