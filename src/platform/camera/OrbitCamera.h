#pragma once

#include <glm/glm.hpp>

#include "platform/camera/OrbitClearance.h"
#include "platform/camera/OrbitGestures.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class GameObject;

/// Where an orbiting view stands round its pivot.
struct OrbitView {
  /// Degrees round the pivot, -180..180; at 0 the view stands on the pivot's +z side, and it
  /// grows as the view moves round towards +x.
  float yaw = 0.0f;
  /// Degrees above the pivot's level; negative looks up from below it.
  float pitch = 20.0f;
  /// Metres from the pivot.
  float distance = 8.0f;
};

/// Circles a target and looks at it, for looking round a model: drag with the mouse or one
/// finger to turn (dragging right moves the view round to the left, so the model turns with the
/// finger; dragging down raises the view), pinch or turn the wheel to come closer or go back, or
/// use the look actions (arrows, right stick). Presses that land on the interface are its own.
/// The view eases towards where the input puts it, at the same pace at any frame rate, and
/// stands short of colliders between it and the target and above the ground. Poses its object in
/// the late-frame hook.
class OrbitCamera final : public Component {
 public:
  float min_pitch = 5.0f;
  float max_pitch = 80.0f;
  float min_distance = 3.0f;
  float max_distance = 20.0f;
  /// The view aims this far (world axes) from the target's origin: at a tractor's middle, not its wheels.
  glm::vec3 look_offset{0.0f, 1.0f, 0.0f};
  /// Degrees turned per window pixel dragged.
  float drag_degrees_per_pixel = 0.25f;
  /// Degrees per second at full deflection of a look action.
  float look_degrees_per_second = 90.0f;
  /// Each wheel notch away from the player divides the distance by this.
  float zoom_per_step = 1.15f;
  /// How quickly the view closes on where the input puts it, per second.
  float damping = 12.0f;
  /// Follows unscaled time, so the view can be turned while the game is paused.
  bool real_time = true;
  /// Off, drags, the wheel and the look actions leave the view alone (set by code still moves it).
  bool takes_input = true;
  OrbitClearance clearance;

  /// The view circles `target` from now on, centred on it at once (no swoop from the old one).
  /// Null leaves the camera where it is.
  void SetTarget(GameObject* target);
  GameObject* Target() const { return target_.Get(); }
  /// Where the input has put the view (limits applied) and where it stands on its way there.
  const OrbitView& Wanted() const { return wanted_; }
  const OrbitView& Shown() const { return shown_; }
  /// Puts the view at `view` (limits applied), there at once when `snap` is set.
  void SetView(const OrbitView& view, bool snap = true);
  /// The point circled: the target's origin plus the look offset.
  glm::vec3 Pivot() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  void ReadInput(float dt);
  void ClampWanted();
  void Ease(float dt);
  void Pose();

  Ref<GameObject> target_;
  OrbitGestures gestures_;
  OrbitView wanted_;
  OrbitView shown_;
};

}  // namespace fm
