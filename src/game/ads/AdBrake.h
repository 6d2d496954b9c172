#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace fm {

class Text;

/// Forces an interstitial every AutoAdTime seconds of driving, announced by a ten-second
/// countdown. Runs in game time, so a paused drive holds the timer.
class AdBrake : public Component {
 public:
  GameObject* AdBreakPanel = nullptr;
  GameObject* AdBreakAlertPopup = nullptr;
  Text* AdBreakCountDownText = nullptr;
  /// Seconds between breaks: a whole number from 60 to 500.
  float AutoAdTime = 90.0f;
  float currentAutoAdTime = 90.0f;
  /// The last ten seconds are being announced.
  bool starttimer = false;

  /// "Start" runs one more timer and shows the pop-up again when announcing; "Stop" ends every
  /// timer and hides the pop-up, keeping the seconds left.
  void SetCountdownStatus(std::string_view countdownstatus);
  void ResetAdTimer();

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;

 private:
  Routine AutoAdTimerCo();
  void WriteCountdown();
};

}  // namespace fm
