#pragma once

#include <functional>

#include <array>
#include <optional>
#include <utility>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputBindings.h"
#include "platform/input/PointerEvent.h"

namespace fm {

/// The player's input for the frame: action states from keyboard, gamepad and tilt, and the
/// pointer events of mouse and touch. Device events arrive between frames (from the SDL backend
/// or from tests) and become the frame's state in BeginFrame; game code reads only that state.
class InputModule final : public EngineModule {
 public:
  static constexpr int kMaxButtons = 32;
  static constexpr int kMaxAxes = 8;
  /// Stick deflection below this reads as rest.
  static constexpr float kDeadZone = 0.15f;
  /// Sideways tilt, in degrees, that steers fully.
  static constexpr float kFullTiltDegrees = 30.0f;

  InputModule();
  ~InputModule() override;
  InputModule(const InputModule&) = delete;
  InputModule& operator=(const InputModule&) = delete;

  /// The newest live module, or null (headless game code then reads no input).
  static InputModule* CurrentOrNull();

  void BeginFrame() override;
  /// While `suppressed` answers true (a full-screen advert is up), every action reads as released;
  /// the devices' state is still followed, so a key let go meanwhile is not stuck afterwards.
  void SetSuppressedWhile(std::function<bool()> suppressed) { suppressed_ = std::move(suppressed); }

  bool IsHeld(InputAction action) const { return State(action).held; }
  /// Only in the first frame of a press (also for a press and release between two frames).
  bool WasPressed(InputAction action) const { return State(action).pressed; }
  bool WasReleased(InputAction action) const { return State(action).released; }
  /// 0..1, or -1..1 for Steer.
  float Value(InputAction action) const { return State(action).value; }
  /// The sideways tilt alone as steering, -1 left .. 1 right, for a player who chose to steer by
  /// tilting; 0 without an accelerometer reading or while input is suppressed.
  float TiltValue() const { return tilt_value_; }
  /// Whether a motion sensor can steer: the backend opened one (a device's or a pad's
  /// accelerometer), or a reading has arrived.
  bool HasMotionSensor() const { return motion_sensors_ > 0 || has_tilt_; }
  /// How many motion sensors the backend has open now.
  void SetMotionSensorCount(int count) { motion_sensors_ = count; }
  /// Mouse wheel notches turned since the last frame, positive away from the player; 0 while
  /// input is suppressed.
  float ScrollSteps() const { return scroll_steps_; }
  /// This frame's pointer events; the interface consumes them, tests may push more.
  PointerEvents& Pointers() { return frame_pointers_; }
  const PointerEvents& Pointers() const { return frame_pointers_; }

  /// A key or pad button pressed while capturing.
  struct Captured {
    enum class Kind { Key, Button } kind = Kind::Key;
    std::int32_t code = 0;
  };
  /// The next key or pad button pressed goes to TakeCaptured instead of to the actions, and
  /// stays away from them until it is let go: binding Escape does not also pause.
  void CaptureNextPress() {
    capturing_ = true;
    captured_.reset();
  }
  void CancelCapture() { capturing_ = false; }
  bool Capturing() const { return capturing_; }
  /// The captured press, once; none while still waiting.
  std::optional<Captured> TakeCaptured() { return std::exchange(captured_, std::nullopt); }

  InputBindings& Bindings() { return bindings_; }
  /// Writes the bindings to the data folder's "input.json".
  bool SaveBindingsToDataFolder() const;
  /// Applies input.json overrides from `file` on top of the defaults (see InputBindings).
  bool LoadBindings(const std::filesystem::path& file);
  /// The data folder's "input.json", when there is one.
  bool LoadBindingsFromDataFolder();

  /// Window size in pixels, for scaling touch positions (0..1 from the device).
  void SetWindowSize(glm::vec2 size) { window_size_ = size; }

  /// A key by the name SDL knows it by ("W", "Up", "Space"); false, logged, for an unknown name.
  bool InjectKey(std::string_view key_name, bool down);
  void InjectKeyCode(std::int32_t key, bool down);
  /// A gamepad button by its standard name ("a", "start"); false, logged, for an unknown name.
  bool InjectButton(std::string_view button_name, bool down);
  void InjectButtonCode(int button, bool down);
  /// A gamepad axis at -1..1 (triggers 0..1); false, logged, for an unknown name.
  bool InjectAxis(std::string_view axis_name, float value);
  void InjectAxisCode(int axis, float value);
  /// The accelerometer reading in m/s^2 (device axes: x right, y up, z out of the screen).
  void InjectTilt(const glm::vec3& acceleration);
  /// A mouse or finger event already in window pixels.
  void InjectPointer(const PointerEvent& event);
  /// Mouse wheel notches (fractions from smooth wheels), positive away from the player.
  void InjectScroll(float steps);
  /// A finger event with the device's 0..1 coordinates; `finger` is the device's own id.
  void InjectTouch(std::int64_t finger, PointerEvent::Kind kind, glm::vec2 normalized);
  /// Releases every gamepad button and centres every axis (the pad was unplugged).
  void ResetGamepad();

 private:
  struct ActionState {
    bool held = false;
    bool pressed = false;
    bool released = false;
    float value = 0.0f;
  };
  struct DeviceEvent {
    enum class Kind { Key, Button, Axis, Tilt, Pointer, Scroll, ResetPad } kind = Kind::Key;
    std::int32_t code = 0;
    bool down = false;
    float value = 0.0f;
    glm::vec3 tilt{0.0f};
    PointerEvent pointer;
  };

  const ActionState& State(InputAction action) const { return states_[static_cast<std::size_t>(action)]; }
  void Apply(const DeviceEvent& event);
  bool KeyDown(std::int32_t key) const;
  void HoldBackCaptured();
  /// The binding's strength this frame and whether any of its inputs went down since last frame.
  float Strength(const ActionBinding& binding, bool& went_down) const;
  float TiltSteer() const;
  std::int64_t PointerIdFor(std::int64_t finger, bool allocate);

  InputBindings bindings_ = InputBindings::Defaults();
  std::array<ActionState, kInputActionCount> states_{};
  std::vector<DeviceEvent> pending_;
  PointerEvents frame_pointers_;
  std::function<bool()> suppressed_;

  std::vector<std::int32_t> keys_down_;
  std::vector<std::int32_t> keys_went_down_;
  std::array<bool, kMaxButtons> buttons_down_{};
  std::array<bool, kMaxButtons> buttons_went_down_{};
  std::array<float, kMaxAxes> axes_{};
  bool capturing_ = false;
  std::optional<Captured> captured_;
  /// The captured key or button, kept from the actions until released.
  std::optional<std::int32_t> held_back_key_;
  std::optional<int> held_back_button_;
  glm::vec3 tilt_{0.0f};
  bool has_tilt_ = false;
  int motion_sensors_ = 0;
  float tilt_value_ = 0.0f;
  float scroll_steps_ = 0.0f;
  /// Fingers touching now, by device id, with the pointer id each was given (1 and up; 0 is the mouse).
  std::vector<std::pair<std::int64_t, std::int64_t>> fingers_;
  glm::vec2 window_size_{1280.0f, 720.0f};
  InputModule* previous_;
};

}  // namespace fm
