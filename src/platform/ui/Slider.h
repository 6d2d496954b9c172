#pragma once

#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/UiComponent.h"

namespace fm {

class Image;
class RectTransform;

/// A value between a minimum and a maximum, set by dragging across the element's rect from left
/// (minimum) to right (maximum). An optional fill image shows the value as its fill amount and an
/// optional handle moves its anchors to the value.
class Slider final : public UiComponent {
 public:
  /// A maximum below the minimum is swapped with it.
  void SetRange(float min_value, float max_value);
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  /// Rounds the value to whole numbers from now on.
  void SetWholeNumbers(bool whole_numbers);
  bool WholeNumbers() const { return whole_numbers_; }

  /// Clamped (and rounded); listeners hear of it only when the value changes.
  void SetValue(float value);
  /// The same, without telling the listeners (restoring a saved setting).
  void SetValueWithoutNotify(float value);
  float Value() const { return value_; }
  /// 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool Interactable() const { return interactable_; }
  void AddValueChangedListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

  void SetFillImage(Image* fill);
  void SetHandle(RectTransform* handle);

 private:
  float Constrain(float value) const;
  void ShowValue();

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool whole_numbers_ = false;
  bool interactable_ = true;
  Ref<Image> fill_;
  Ref<RectTransform> handle_;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace fm
