#pragma once

#include "platform/core/Component.h"

namespace fm {

class Text;

/// Tells the player how long until the offline play mode is granted, each time it is shown.
class OfflinePlayModeInfoReciever : public Component {
 public:
  Text* TimeLeftText = nullptr;

  /// "Offline Play Mode Will Be Activated In: MM : SS" for `remaining` seconds (minutes within the hour).
  static std::string TimeLeft(int remaining);

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnEnabled() override;
};

}  // namespace fm
