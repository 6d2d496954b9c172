#pragma once

#include <cstddef>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class Button;

/// What a touch control stands for.
enum class TouchButtonRole { Gas, Brake, HandBrake, Left, Right };

/// A touch pedal or steering arrow: held while a finger is down on it (each control by its own
/// finger, so gas and steering work together), with a value that eases up to 1 while held and
/// back to 0 once let go. Needs a graphic that takes presses on its object; adds the Button it
/// reads when there is none.
class VehicleTouchButton final : public Component {
 public:
  /// At most this many controls are read at once; more are logged and left out.
  static constexpr std::size_t kMaxEnabled = 16;

  TouchButtonRole role = TouchButtonRole::Gas;
  /// How fast the value rises while held and falls once let go, per second.
  float rise_speed = 4.0f;
  float fall_speed = 6.0f;

  bool IsPressed() const;
  /// 0..1.
  float Value() const { return value_; }

  /// The enabled controls, in the order they were enabled.
  static std::span<VehicleTouchButton* const> Enabled();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  Ref<Button> button_;
  float value_ = 0.0f;
  bool listed_ = false;
};

}  // namespace fm
