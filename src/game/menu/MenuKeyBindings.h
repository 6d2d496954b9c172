#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class ExitGame;
class GamePlayUIController;

/// The desktop's back key in the menu (Escape, or the pad's back or start button), as a phone's
/// back key would act: it closes the screen that is up, and on the main screen it asks whether to
/// quit; a second press declines.
class MenuKeyBindings final : public Component {
 public:
  Ref<GamePlayUIController> menu;
  Ref<ExitGame> exitGame;

  /// What one press of the back key does now.
  void Back();

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnFrame() override;
};

}  // namespace fm
