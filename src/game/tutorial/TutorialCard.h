#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class TutorialSystem;

/// On an instruction card: while the card shows, the control it explains (found by name under
/// `Controls`) is raised above the rest of the interface. A card whose control is missing still
/// shows, without the highlight, and says so once in the log.
class TutorialCard final : public Component {
 public:
  /// The object name of the control the card explains; empty for a card about no one control.
  std::string Control;
  /// Where the control is looked for: the driving interface.
  Ref<GameObject> Controls;
  Ref<TutorialSystem> tutorialSystem;

  /// The control found at the last showing, if any.
  GameObject* Highlighted() const { return highlighted_.Get(); }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Ref<GameObject> highlighted_;
  bool reported_ = false;
};

}  // namespace fm
