#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class Text;

/// The loading scene between the start-up and the menu, and between a drive and the menu. On
/// the very first run it first tells the about-us introduction, a text at a time.
class GameLoading final : public Component {
 public:
  Ref<GameObject> AboutUsPanel;
  Ref<GameObject> LoadingPanel;
  /// Shown once the introduction is told; its button calls LetsGoOn.
  Ref<GameObject> LetsGo;
  /// The introduction, in order; each text carries its own line breaks.
  std::vector<std::string> Dialogues;
  Ref<Text> Dialoguetext;
  Ref<Text> LoadingPanelText;

  static constexpr double kDialogueSeconds = 3.0;
  static constexpr double kLoadingSeconds = 2.0;

  void LetsGoOn();
  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;

 private:
  Routine IntroductionCo();
  Routine LoadingCo();

  std::size_t dialoguenumber = 0;
};

}  // namespace fm
