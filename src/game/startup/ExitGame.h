#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class Button;
class Text;

/// Asks before the game quits: the confirm button wakes after a five-second countdown, and
/// every third decline shows an interstitial.
class ExitGame final : public Component {
 public:
  Ref<GameObject> LoadingPanel;
  Ref<GameObject> MainPanel;
  Ref<GameObject> ExitPanel;
  Ref<Button> ExitBtn;
  Ref<Text> ExitBtnText;
  Ref<Text> LoadingPanelText;

  static constexpr int kSeconds = 5;
  static constexpr int kAdEveryDecline = 3;

  void OnExitPanelOpen();
  void DontExitGame();
  void QuitGame();
  bool IsOpen() const;

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 private:
  Routine CountdownCo();
  Routine DeclineAdCo();
};

}  // namespace fm
