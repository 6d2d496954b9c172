/*
 * Drives a scripted run through the tutorial scene as one chain of coroutines, started when the
 * component is created. PlayCo owns the order: wait for the tutorial to start, try and page each
 * card, drive the loop, press the closing button, then poll for the menu. It awaits TryControlCo
 * and LoopCo in place, so the three never run side by side. Progress collects in report_, while
 * step_ names the current stage for a run that is cut short. Objects of the scene can vanish
 * during a wait, so they are looked up or checked again afterwards.
 */
#include "content/autoplay/TutorialPlayer.h"

#include <cmath>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "content/autoplay/ScreenTouches.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/TractorController.h"
#include "game/menu/GamePlayUIController.h"
#include "game/tutorial/TruckTutorial.h"
#include "game/tutorial/TruckTutorialWalkThrough.h"
#include "game/tutorial/TutorialCard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fm {

namespace {

constexpr double kStartUpSeconds = 30.0;
constexpr double kLoopSeconds = 60.0;
constexpr double kMenuSeconds = 20.0;
/// A whole turn round the bales.
constexpr float kLoopTurn = 360.0f;

// Yaw in degrees from the object's forward axis: facing +Z gives 0 and facing +X gives 90. The
// result lies within -180 to 180, so a caller that sums changes has to handle the jump between the
// two ends.
float Heading(const GameObject& object) {
  const glm::vec3 forward = object.GetTransform().WorldRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// Puts a backslash before quotes and backslashes, which the outcome text can hold: the failure for
// a wrong flag quotes both the key and its value. Other characters pass through unchanged.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string TutorialRunReport::ToJson() const {
  char loop[32];
  std::snprintf(loop, sizeof loop, "%.0f", static_cast<double>(loop_degrees));
  return std::string("{\"tutorial\":\"") + Escaped(outcome) + "\",\"cards\":" + std::to_string(cards) +
         ",\"cards_paged\":" + std::to_string(cards_paged) + ",\"controls_tried\":" + std::to_string(controls_tried) +
         ",\"loop_degrees\":" + loop + ",\"menu_reached\":" + (menu_reached ? "true" : "false") +
         ",\"IsTruckTutorial\":\"" + Escaped(is_truck_tutorial) + "\"}";
}

TutorialRunReport TutorialPlayer::Report() const {
  TutorialRunReport report = report_;
  // An empty outcome means neither Fail nor the completed ending was reached, so the copy gets for
  // example "stopped:cards". The stored report stays untouched and the run can still finish
  // normally.
  if (report.outcome.empty()) report.outcome = "stopped:" + step_;
  return report;
}

void TutorialPlayer::OnCreated() { StartRoutine(PlayCo(), "PlayCo"); }

// Records the failure and marks the run finished, but cannot end the calling coroutine. Each
// caller therefore has to co_return straight after it, or the script would carry on and could
// overwrite the outcome.
void TutorialPlayer::Fail(std::string why) {
  Log::Error("tutorial autoplay: ", why);
  report_.outcome = "failed:" + why;
  finished_ = true;
}

TractorController* TutorialPlayer::Tractor() const {
  TruckTutorial* tutorial = GetEngine().FindFirstOfType<TruckTutorial>();
  return tutorial != nullptr ? tutorial->Vehicle() : nullptr;
}

Routine TutorialPlayer::PlayCo() {
  Engine& engine = GetEngine();
  ScreenTouches touches(engine);
  double waited = 0.0;
  auto started = [&engine] {
    TruckTutorial* t = engine.FindFirstOfType<TruckTutorial>();
    return t != nullptr && t->Started();
  };
  // Polls every quarter second of real time, so 30 seconds allow up to 120 tries. Each try also
  // taps the advert's close control, whether or not one is up.
  while (!started() && waited < kStartUpSeconds) {
    // The start-up's advert waits for its close control, as it would for a player.
    touches.Tap("AdClose");
    co_await WaitRealSeconds{0.25};
    waited += 0.25;
  }
  // Held by reference across the waits: should the scene go, the run says so instead.
  Ref<TruckTutorialWalkThrough> walk = engine.FindFirstOfType<TruckTutorialWalkThrough>();
  if (!started() || walk.Get() == nullptr) {
    Fail("the tutorial did not start");
    co_return;
  }
  report_.cards = static_cast<int>(walk->Instructions.size());

  step_ = "cards";
  for (int i = 0; i < report_.cards; ++i) {
    if (walk.Get() == nullptr) {
      Fail("the tutorial's scene went before its last card");
      co_return;
    }
    const Ref<GameObject> card = walk->Instructions[static_cast<std::size_t>(i)];
    // Cards must appear strictly in list order, so a card that is missing or hidden when its index
    // comes up ends the run. The message counts from one: index 0 is reported as card 1.
    if (card.Get() == nullptr || !card->ActiveInHierarchy()) {
      Fail("card " + std::to_string(i + 1) + " is not shown in its turn");
      co_return;
    }
    const auto* about = card->GetComponent<TutorialCard>();
    // A card without a TutorialCard component, or with an empty Control, has nothing to try and is
    // only paged.
    const std::string control = about != nullptr ? about->Control : "";
    const std::string next = card->Path() + "/NextCard";
    co_await WaitGameSeconds{0.5};
    if (!control.empty()) co_await TryControlCo(control);
    co_await WaitGameSeconds{0.3};
    if (!touches.Tap(next)) {
      Fail("card " + std::to_string(i + 1) + " has no next-card control to press");
      co_return;
    }
    // The tap reaches the interface in the next frame or so.
    auto still_on = [&walk, i] { return walk.Get() != nullptr && walk->CurrentInstruction == i; };
    for (int frame = 0; frame < 30 && still_on(); ++frame) co_await NextFrame{};
    if (still_on()) {
      Fail("card " + std::to_string(i + 1) + " stayed after its next-card control was pressed");
      co_return;
    }
    ++report_.cards_paged;
  }

  step_ = "loop";
  co_await LoopCo();

  step_ = "lets_go";
  co_await WaitGameSeconds{0.5};
  if (!touches.Tap("LetsGo")) {
    Fail("the closing button is not shown after the last card");
    co_return;
  }
  // From here the tutorial's scene goes: this object survives into the menu.
  step_ = "menu";
  waited = 0.0;
  auto in_menu = [&engine] {
    return engine.Scenes().ActiveName() == "GamePlay" && engine.FindFirstOfType<GamePlayUIController>() != nullptr;
  };
  while (!in_menu() && waited < kMenuSeconds) {
    co_await WaitRealSeconds{0.25};
    waited += 0.25;
  }
  report_.menu_reached = in_menu();
  // Read before either check below, so the report carries the stored value even when the menu
  // never came up.
  report_.is_truck_tutorial = pref::IsTruckTutorial.Get();
  if (!report_.menu_reached) {
    Fail("the menu did not come up");
    co_return;
  }
  if (report_.is_truck_tutorial != "No") {
    Fail("\"IsTruckTutorial\" is \"" + report_.is_truck_tutorial + "\" in the menu");
    co_return;
  }
  report_.outcome = "completed";
  finished_ = true;
}

Routine TutorialPlayer::TryControlCo(std::string control) {
  ScreenTouches touches(GetEngine());
  if (control == "Gas" || control == "Handbrake") {
    const auto which = control == "Gas" ? ScreenTouches::Control::Gas : ScreenTouches::Control::Brake;
    touches.Hold(which, control, true);
    // The pedal stays down for this whole wait and is released by the matching call with false, so
    // the two calls must stay paired.
    co_await WaitGameSeconds{1.5};
    touches.Hold(which, control, false);
    ++report_.controls_tried;
    co_return;
  }
  if (control == "Steering") {
    // The wheel turns under a dragging finger; the script turns the tractor's own input instead.
    for (const float steer : {1.0f, -1.0f, 0.0f}) {
      // Fetched on every pass because the tractor may have gone during the one-second wait. The
      // two full turns switch can_control off; the last value, 0, centres the wheel and switches
      // it on again without waiting.
      TractorController* tractor = Tractor();
      if (tractor == nullptr) co_return;
      tractor->can_control = steer == 0.0f;
      tractor->steer_input = steer;
      if (steer != 0.0f) co_await WaitGameSeconds{1.0};
    }
    ++report_.controls_tried;
    co_return;
  }
  // Counts only when the tap found its control. The speed arrows below are extra presses and leave
  // the count alone.
  if (touches.Tap(control)) ++report_.controls_tried;
  // The speed adjuster opened by its toggle has arrows of its own to try.
  if (control == "SpeedChangeHolderBtn") {
    // A tap needs a frame to reach the interface, so each press waits for the one before it. The
    // final tap presses the toggle a second time.
    co_await NextFrame{};
    touches.Tap("SpeedUp");
    co_await NextFrame{};
    touches.Tap("SpeedDown");
    co_await NextFrame{};
    touches.Tap(control);
  }
}

Routine TutorialPlayer::LoopCo() {
  if (Tractor() != nullptr && !Tractor()->EngineRunning()) {
    ScreenTouches(GetEngine()).Tap("EngineStartOrStop");
    co_await WaitGameSeconds{2.5};
  }
  TractorController* tractor = Tractor();
  if (tractor == nullptr) co_return;
  // A wide circle from the start: to the right of the slalom and round the bales.
  tractor->can_control = false;
  tractor->direction = 1;
  float turned = 0.0f;
  float last = Heading(tractor->Owner());
  // Time is counted as 1/60 second per frame, so the limit is 3600 frames whatever the real frame
  // rate.
  for (double t = 0.0; t < kLoopSeconds && std::abs(turned) < kLoopTurn; t += 1.0 / 60.0) {
    tractor = Tractor();
    if (tractor == nullptr) break;
    // A simple on-off speed hold: throttle at 0.8 below 12, none at or above it, with constant
    // steering so the path stays a circle.
    tractor->throttle_input = tractor->Speed() < 12.0f ? 0.8f : 0.0f;
    tractor->brake_input = 0.0f;
    tractor->steer_input = 0.55f;
    co_await NextFrame{};
    const float now = Heading(tractor->Owner());
    float step = now - last;
    // Undoes the jump where the heading wraps. Going from 179 to -179 gives -358, which becomes
    // +2, the turn really made.
    if (step > 180.0f) step -= 360.0f;
    if (step < -180.0f) step += 360.0f;
    turned += step;
    last = now;
  }
  report_.loop_degrees = std::abs(turned);
  if (tractor != nullptr) {
    tractor->throttle_input = 0.0f;
    tractor->steer_input = 0.0f;
    tractor->brake_input = 1.0f;
    co_await WaitGameSeconds{2.0};
  }
  // Looked up again after the braking wait, then the brake is released and control is handed back.
  if (TractorController* stopped = Tractor()) {
    stopped->brake_input = 0.0f;
    stopped->can_control = true;
  }
}

}  // namespace fm
