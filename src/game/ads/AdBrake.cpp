/*
 * Runs a repeating countdown as a coroutine that announces the last ten seconds, slows the game
 * and shows an interstitial. The routine, SetCountdownStatus and ResetAdTimer share
 * currentAutoAdTime and starttimer, so a stopped countdown can go on from the seconds left.
 */
#include "game/ads/AdBrake.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneReferences.h"
#include "platform/core/Shown.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {
constexpr const char* kTimer = "AutoAdTimerCo";
constexpr float kAnnounceSeconds = 10.0f;
// Slow enough to freeze the drive, not zero so nothing that divides by the frame time breaks.
constexpr float kBreakTimeScale = 0.0001f;

}  // namespace

void AdBrake::OnCreated() {
  // The countdown tests for exactly 10 and 0, so the interval must be whole seconds.
  const float valid = std::round(std::clamp(AutoAdTime, 60.0f, 500.0f));
  // 45 becomes 60 and 90.4 becomes 90. Both limits are whole, so rounding after the clamp cannot
  // leave the range.
  if (valid != AutoAdTime) {
    Log::Warning("ad break interval ", AutoAdTime, " s is not a whole number from 60 to 500; using ", valid);
    AutoAdTime = valid;
  }
  currentAutoAdTime = AutoAdTime;
  starttimer = false;
  StartRoutine(AutoAdTimerCo(), kTimer);
}

void AdBrake::SetCountdownStatus(std::string_view countdownstatus) {
  if (countdownstatus == "Start") {
    StartRoutine(AutoAdTimerCo(), kTimer);
    if (starttimer) SetShown(AdBreakAlertPopup, true);
  } else if (countdownstatus == "Stop") {
    // starttimer is left as it is, which is how "Start" knows to show the pop-up again.
    StopRoutine(std::string_view(kTimer));
    if (AdBreakAlertPopup != nullptr && AdBreakAlertPopup->ActiveSelf()) SetShown(AdBreakAlertPopup, false);
  }
}

void AdBrake::ResetAdTimer() {
  currentAutoAdTime = AutoAdTime;
  starttimer = false;
}

void AdBrake::WriteCountdown() {
  if (AdBreakCountDownText == nullptr) return;
  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%02d", static_cast<int>(currentAutoAdTime));
  AdBreakCountDownText->SetText(std::string("AD BRAKE IN ") + seconds);
}

Routine AdBrake::AutoAdTimerCo() {
  while (true) {
    co_await WaitGameSeconds{1.0};
    currentAutoAdTime -= 1.0f;
    // Exact comparison works because whole numbers this small are exact in a float.
    if (currentAutoAdTime == kAnnounceSeconds) {
      SetShown(AdBreakAlertPopup, true);
      starttimer = true;
      WriteCountdown();
    } else if (starttimer) {
      WriteCountdown();
    }
    if (currentAutoAdTime != 0.0f) continue;

    starttimer = false;
    SetShown(AdBreakAlertPopup, false);
    if (!Reachability::IsReachable()) {
      // Offline, the break is skipped and a full interval starts again.
      ResetAdTimer();
      continue;
    }
    Time& time = GetEngine().GetTime();
    const float remembered = time.Scale();
    time.SetScale(kBreakTimeScale);
    SetShown(AdBreakPanel, true);
    // Real time is needed here: at a scale of 0.0001, one game second would last 10000 real ones.
    co_await WaitRealSeconds{1.0};
    AdsManager& ads = AdsManager::Instance();
    ads.ShowInterstitial(true);
    co_await WaitUntil{[] { return AdsManager::Instance().MoveOnAfterAd(); }};
    ResetAdTimer();
    SetShown(AdBreakPanel, false);
    // Brings back the scale from before the break, which need not be 1.
    time.SetScale(remembered);
  }
}

void AdBrake::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("AdBreakPanel", AdBreakPanel);
  list.Require("AdBreakAlertPopup", AdBreakAlertPopup);
  list.Require("AdBreakCountDownText", AdBreakCountDownText);
}

}  // namespace fm
