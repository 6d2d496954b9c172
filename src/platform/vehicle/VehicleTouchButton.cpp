/*
 * Keeps a fixed process-wide table of enabled touch controls and eases each one's value while its
 * Button is held or released. Enabling appends to the table and disabling removes, so readers see
 * only live controls.
 */
#include "platform/vehicle/VehicleTouchButton.h"

#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace fm {

namespace {

// A fixed table: reading the controls happens every physics step and must not allocate.
struct EnabledList {
  std::array<VehicleTouchButton*, VehicleTouchButton::kMaxEnabled> buttons{};
  std::size_t count = 0;
};

EnabledList& List() {
  static EnabledList list;
  return list;
}

}  // namespace

// The span views the table itself; enabling or disabling a control during a loop over it shifts
// entries or leaves the count stale.
std::span<VehicleTouchButton* const> VehicleTouchButton::Enabled() {
  const EnabledList& list = List();
  return {list.buttons.data(), list.count};
}

void VehicleTouchButton::OnCreated() {
  Button* button = Owner().GetComponent<Button>();
  button_ = Ref<Button>(button != nullptr ? button : &Owner().AddComponent<Button>());
}

void VehicleTouchButton::OnEnabled() {
  EnabledList& list = List();
  if (list.count == list.buttons.size()) {
    Log::Warning("touch control ", Owner().Path(), " left out: already ", kMaxEnabled, " are enabled");
    return;
  }
  list.buttons[list.count++] = this;
  // Stays false for a control that found the table full, so disabling it removes nothing.
  listed_ = true;
}

void VehicleTouchButton::OnDisabled() {
  value_ = 0.0f;
  if (!listed_) return;
  listed_ = false;
  EnabledList& list = List();
  const auto end = list.buttons.begin() + static_cast<std::ptrdiff_t>(list.count);
  const auto it = std::find(list.buttons.begin(), end, this);
  if (it == end) return;
  // Closes the gap by shifting, which keeps the order of enabling.
  std::copy(it + 1, end, it);
  --list.count;
}

bool VehicleTouchButton::IsPressed() const {
  const Button* button = button_.Get();
  return button != nullptr && button->IsPressed();
}

void VehicleTouchButton::OnFrame() {
  const float dt = GetEngine().GetTime().DeltaTime();
  // By default a full press takes 1/4 second and a release 1/6. Negative speeds count as zero.
  value_ = IsPressed() ? std::min(value_ + std::max(rise_speed, 0.0f) * dt, 1.0f)
                       : std::max(value_ - std::max(fall_speed, 0.0f) * dt, 0.0f);
}

}  // namespace fm
