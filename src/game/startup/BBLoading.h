#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class Button;
class Text;

/// The "PLAY IN" countdown before a drive: the play button wakes after five seconds of game
/// time, counted the first time the panel shows.
class BBLoading final : public Component {
 public:
  Ref<Button> PlayBtn;
  Ref<GameObject> PlayHolder;
  Ref<GameObject> WaitHolder;
  Ref<Text> PlayBtnWaitText;

  static constexpr int kSeconds = 5;

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnFirstFrame() override;

 private:
  Routine CountdownCo();
};

}  // namespace fm
