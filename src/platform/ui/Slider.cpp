/*
 * Keeps a value inside a range and mirrors it to an optional fill image and handle. Changes to the
 * value, range or rounding pass through Constrain, and ShowValue then refreshes whichever visuals
 * still exist.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiListeners.h"

namespace fm {

void Slider::SetRange(float min_value, float max_value) {
  if (max_value < min_value) std::swap(min_value, max_value);
  min_ = min_value;
  max_ = max_value;
  // Running the old value through again pulls it into the new range and tells the listeners if
  // that moved it.
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole_numbers) {
  whole_numbers_ = whole_numbers;
  SetValue(value_);
}

float Slider::Constrain(float value) const {
  // Infinities and NaN all become the minimum, even positive infinity.
  if (!std::isfinite(value)) value = min_;
  value = std::clamp(value, min_, max_);
  if (whole_numbers_) {
    // Stay whole inside the range where a whole number fits (0.5..2.5 gives 1 or 2).
    float whole = std::round(value);
    if (whole > max_) whole = std::floor(max_);
    if (whole < min_) whole = std::ceil(min_);
    value = whole;
  }
  // Matters when no whole number fits: in 0.2..0.8 the steps above end at 1, and this brings it
  // back to 0.8.
  return std::clamp(value, min_, max_);
}

void Slider::SetValue(float value) {
  const float constrained = Constrain(value);
  if (constrained == value_) {
    // An unchanged value can still need redrawing: 1 sits at the end of 0..1 but halfway along
    // 0..2.
    ShowValue();
    return;
  }
  value_ = constrained;
  ShowValue();
  // Called last, so a listener that reads the slider finds the new value already stored and shown.
  CallListeners(listeners_, "slider value", value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Constrain(value);
  ShowValue();
}

float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float normalized) {
  SetValue(min_ + std::clamp(normalized, 0.0f, 1.0f) * (max_ - min_));
}

void Slider::SetFillImage(Image* fill) {
  fill_ = fill;
  ShowValue();
}

void Slider::SetHandle(RectTransform* handle) {
  handle_ = handle;
  ShowValue();
}

void Slider::ShowValue() {
  const float t = NormalizedValue();
  if (Image* fill = fill_.Get()) fill->fill_amount = t;
  if (RectTransform* handle = handle_.Get()) handle->anchor_min.x = handle->anchor_max.x = t;
}

}  // namespace fm
