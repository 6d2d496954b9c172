/*
 * Turns device events that arrive at any moment into one steady set of action states per frame.
 * The Inject functions only queue; BeginFrame replays the queue in order onto the device state,
 * takes out a press being captured for a rebind, and then works out each action's value, held,
 * pressed and released from the bindings. Readers therefore see the same answers until the next
 * BeginFrame. Live modules form a chain through previous_, with the newest one current.
 */
#include "platform/input/InputModule.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/input/InputNames.h"

namespace fm {
namespace {

InputModule* current = nullptr;
constexpr float kGravity = 9.81f;
// An action counts as held from this strength on, in either direction for Steer. Because the dead
// zone is rescaled, a half axis gets there at a deflection of about 0.575: (0.575 - 0.15) / 0.85 =
// 0.5.
constexpr float kHeldAt = 0.5f;

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

InputModule::InputModule() : previous_(current) {
  current = this;
  pending_.reserve(64);
  frame_pointers_.events.reserve(16);
  keys_down_.reserve(16);
  keys_went_down_.reserve(16);
}

InputModule::~InputModule() {
  // Destroy modules newest first. An older one that goes early leaves `current` alone, but the
  // newer one's previous_ would still point at it.
  if (current == this) current = previous_;
}

InputModule* InputModule::CurrentOrNull() { return current; }

bool InputModule::LoadBindings(const std::filesystem::path& file) {
  // Starting again from the defaults means a second load does not build on the first, and rebinds
  // that were not saved are lost.
  bindings_ = InputBindings::Defaults();
  return bindings_.LoadOverrides(file);
}

bool InputModule::LoadBindingsFromDataFolder() { return LoadBindings(DataFolder::File("input.json")); }

bool InputModule::SaveBindingsToDataFolder() const { return bindings_.Save(DataFolder::File("input.json")); }

bool InputModule::InjectKey(std::string_view key_name, bool down) {
  const std::optional<std::int32_t> key = KeyFromName(key_name);
  if (!key) {
    Log::Warning("Input: unknown key name \"", key_name, "\"");
    return false;
  }
  InjectKeyCode(*key, down);
  return true;
}

void InputModule::InjectKeyCode(std::int32_t key, bool down) {
  DeviceEvent e;
  e.kind = DeviceEvent::Kind::Key;
  e.code = key;
  e.down = down;
  pending_.push_back(e);
}

bool InputModule::InjectButton(std::string_view button_name, bool down) {
  const std::optional<int> button = GamepadButtonFromName(button_name);
  if (!button) {
    Log::Warning("Input: unknown gamepad button \"", button_name, "\"");
    return false;
  }
  InjectButtonCode(*button, down);
  return true;
}

void InputModule::InjectButtonCode(int button, bool down) {
  // This check, like the one for axes, is what lets Apply index its arrays without testing the
  // code again.
  if (button < 0 || button >= kMaxButtons) return;
  DeviceEvent e;
  e.kind = DeviceEvent::Kind::Button;
  e.code = button;
  e.down = down;
  pending_.push_back(e);
}

bool InputModule::InjectAxis(std::string_view axis_name, float value) {
  const std::optional<int> axis = GamepadAxisFromName(axis_name);
  if (!axis) {
    Log::Warning("Input: unknown gamepad axis \"", axis_name, "\"");
    return false;
  }
  InjectAxisCode(*axis, value);
  return true;
}

void InputModule::InjectAxisCode(int axis, float value) {
  if (axis < 0 || axis >= kMaxAxes) return;
  DeviceEvent e;
  e.kind = DeviceEvent::Kind::Axis;
  e.code = axis;
  e.value = std::clamp(value, -1.0f, 1.0f);
  pending_.push_back(e);
}

void InputModule::InjectTilt(const glm::vec3& acceleration) {
  DeviceEvent e;
  e.kind = DeviceEvent::Kind::Tilt;
  e.tilt = acceleration;
  pending_.push_back(e);
}

void InputModule::InjectPointer(const PointerEvent& event) {
  DeviceEvent e;
  e.kind = DeviceEvent::Kind::Pointer;
  e.pointer = event;
  pending_.push_back(e);
}

void InputModule::InjectScroll(float steps) {
  // Steps are summed over the frame, so a single NaN or infinity would spoil the whole total.
  if (!std::isfinite(steps)) return;
  DeviceEvent e;
  e.kind = DeviceEvent::Kind::Scroll;
  e.value = steps;
  pending_.push_back(e);
}

void InputModule::InjectTouch(std::int64_t finger, PointerEvent::Kind kind, glm::vec2 normalized) {
  // The id is looked up before an Up removes the finger, so the lift carries the same id as its
  // press. A second Down of a finger still recorded gets its existing id.
  const std::int64_t id = PointerIdFor(finger, kind == PointerEvent::Kind::Down);
  if (id == 0) return;  // a move or lift of a finger we never saw come down
  if (kind == PointerEvent::Kind::Up) std::erase_if(fingers_, [&](const auto& f) { return f.first == finger; });
  // Scaled with the window size known now, not at the next frame: (0.5, 0.25) in a 1280 x 720
  // window becomes (640, 180).
  InjectPointer({.kind = kind, .pointer_id = id, .position = normalized * window_size_});
}

void InputModule::ResetGamepad() {
  // Queued like any other event, so pad input that arrived earlier is applied first and then
  // cleared.
  DeviceEvent e;
  e.kind = DeviceEvent::Kind::ResetPad;
  pending_.push_back(e);
}

std::int64_t InputModule::PointerIdFor(std::int64_t finger, bool allocate) {
  for (const auto& [device_id, pointer_id] : fingers_) {
    if (device_id == finger) return pointer_id;
  }
  // 0 doubles as "not found" because it is the mouse's id and no finger gets it. With ids 1 and 3
  // in use, a new finger gets 2.
  if (!allocate) return 0;
  // The smallest free id, so ids stay small and a lifted finger's id is given out again.
  std::int64_t id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
  fingers_.emplace_back(finger, id);
  return id;
}

void InputModule::Apply(const DeviceEvent& e) {
  switch (e.kind) {
    case DeviceEvent::Kind::Key:
      if (e.down) {
        // Key repeat sends further downs, which this test keeps from piling up. KeyDown answers
        // false for a held-back key, so that one can be listed more than once; the release erases
        // every copy.
        if (!KeyDown(e.code)) keys_down_.push_back(e.code);
        if (!Contains(keys_went_down_, e.code)) keys_went_down_.push_back(e.code);
      } else {
        std::erase(keys_down_, e.code);
      }
      break;
    case DeviceEvent::Kind::Button:
      // Set on a down and not cleared by an up, so a tap within one frame leaves buttons_down_
      // false but is still seen.
      if (e.down) buttons_went_down_[e.code] = true;
      buttons_down_[e.code] = e.down;
      break;
    case DeviceEvent::Kind::Axis:
      axes_[e.code] = e.value;
      break;
    case DeviceEvent::Kind::Tilt:
      tilt_ = e.tilt;
      has_tilt_ = true;
      break;
    case DeviceEvent::Kind::Pointer:
      frame_pointers_.events.push_back(e.pointer);
      break;
    case DeviceEvent::Kind::Scroll:
      scroll_steps_ += e.value;
      break;
    case DeviceEvent::Kind::ResetPad:
      // buttons_went_down_ is left alone, so a press queued before the unplugging still counts
      // this frame.
      buttons_down_.fill(false);
      axes_.fill(0.0f);
      break;
  }
}

// Has to run after the queue is applied and before the actions are worked out, or the captured
// press would reach them for a frame. Keys win over buttons; among keys the first one down is
// taken, among buttons the lowest code.
void InputModule::HoldBackCaptured() {
  if (capturing_) {
    if (!keys_went_down_.empty()) {
      captured_ = Captured{Captured::Kind::Key, keys_went_down_.front()};
      held_back_key_ = keys_went_down_.front();
    } else {
      for (int b = 0; b < kMaxButtons; ++b) {
        if (!buttons_went_down_[static_cast<std::size_t>(b)]) continue;
        captured_ = Captured{Captured::Kind::Button, b};
        held_back_button_ = b;
        break;
      }
    }
    if (captured_) capturing_ = false;
  }
  if (held_back_key_) {
    // Repeated each frame, since key repeat puts the held-back key in this list again. A key
    // tapped within one frame is no longer down, so its hold ends at once.
    std::erase(keys_went_down_, *held_back_key_);
    if (!Contains(keys_down_, *held_back_key_)) held_back_key_.reset();
  }
  if (held_back_button_) {
    buttons_went_down_[static_cast<std::size_t>(*held_back_button_)] = false;
    if (!buttons_down_[static_cast<std::size_t>(*held_back_button_)]) held_back_button_.reset();
  }
}

bool InputModule::KeyDown(std::int32_t key) const {
  return Contains(keys_down_, key) && (!held_back_key_ || *held_back_key_ != key);
}

// Sources are not added up; the strongest wins, so a key together with a half-pulled trigger gives
// 1. went_down is only ever set to true, so the caller must pass it in as false.
float InputModule::Strength(const ActionBinding& binding, bool& went_down) const {
  float strength = 0.0f;
  for (std::int32_t key : binding.keys) {
    if (KeyDown(key)) strength = 1.0f;
    if (Contains(keys_went_down_, key)) went_down = true;
  }
  for (int button : binding.buttons) {
    if (button < 0 || button >= kMaxButtons) continue;
    if (held_back_button_ && *held_back_button_ == button) continue;
    if (buttons_down_[button]) strength = 1.0f;
    if (buttons_went_down_[button]) went_down = true;
  }
  for (const AxisBinding& a : binding.axes) {
    // Whole axes (half 0) are skipped here, as a signed value does not fit a 0..1 strength;
    // BeginFrame adds them for Steer.
    if (a.axis < 0 || a.axis >= kMaxAxes || a.half == 0) continue;
    const float along = axes_[a.axis] * static_cast<float>(a.half);
    if (along > kDeadZone) strength = std::max(strength, (along - kDeadZone) / (1.0f - kDeadZone));
  }
  return std::min(strength, 1.0f);
}

float InputModule::TiltSteer() const {
  if (!has_tilt_) return 0.0f;
  // Held in landscape, tipping the right edge down moves gravity towards the device's -y.
  const float full = kGravity * std::sin(glm::radians(kFullTiltDegrees));
  // Full steering is reached at 9.81 * sin(30°) = 4.905 m/s^2, so a reading of y = -2.4525 steers
  // 0.5 to the right.
  const float steer = -tilt_.y / full;
  return std::abs(steer) < kDeadZone ? 0.0f : std::clamp(steer, -1.0f, 1.0f);
}

void InputModule::BeginFrame() {
  frame_pointers_.events.clear();
  scroll_steps_ = 0.0f;
  keys_went_down_.clear();
  buttons_went_down_.fill(false);
  for (const DeviceEvent& e : pending_) Apply(e);
  pending_.clear();
  HoldBackCaptured();

  // Asked once per frame, after the device state has been updated, so releases during suppression
  // are not missed. An action held when it starts reads as released in the first suppressed frame.
  const bool suppressed = suppressed_ && suppressed_();
  tilt_value_ = suppressed ? 0.0f : TiltSteer();
  if (suppressed) scroll_steps_ = 0.0f;
  for (std::size_t i = 0; i < kInputActionCount; ++i) {
    const auto action = static_cast<InputAction>(i);
    const ActionBinding& binding = bindings_.For(action);
    bool went_down = false;
    float value = Strength(binding, went_down);
    if (action == InputAction::Steer) {
      bool ignored = false;
      // Opposite keys cancel out to 0. Presses of the two sides are ignored here, so they make
      // Steer pressed only by bringing it to kHeldAt.
      value = Strength(bindings_.For(InputAction::SteerRight), ignored) -
              Strength(bindings_.For(InputAction::SteerLeft), ignored);
      for (const AxisBinding& a : binding.axes) {
        if (a.axis >= 0 && a.axis < kMaxAxes && a.half == 0 && std::abs(axes_[a.axis]) > kDeadZone) {
          value += axes_[a.axis];
        }
      }
      if (binding.tilt) value += TiltSteer();
      // Keys, stick and tilt add up and can pass the end: D held with a tilt of 0.5 gives 1.5, cut
      // to 1.
      value = std::clamp(value, -1.0f, 1.0f);
    }
    if (suppressed) {
      value = 0.0f;
      went_down = false;
    }
    ActionState& s = states_[i];
    // Must be read before s.held is overwritten, as both edges compare the two frames.
    const bool was_held = s.held;
    s.value = value;
    s.held = std::abs(value) >= kHeldAt;
    // A press and release between two frames still counts as a press (and a release).
    s.pressed = !was_held && (s.held || went_down);
    // A tap sets pressed and released in the same frame with held false. A second key of an action
    // already held sets neither.
    s.released = (was_held && !s.held) || (!was_held && !s.held && went_down);
  }
}

}  // namespace fm
