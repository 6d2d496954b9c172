#pragma once

#include <glm/glm.hpp>

#include "platform/ui/UiComponent.h"

namespace fm {

/// The root of an interface tree. Its area is the reference resolution scaled to the window by
/// height, so it is always 720 units tall and as wide as the window's aspect makes it. Shown and
/// hidden through its object's active flag.
class Canvas final : public UiComponent {
 public:
  static constexpr glm::vec2 kReferenceSize{1280.0f, 720.0f};

  /// With override, the sort order places this canvas among the others; without, it sorts as 0.
  void SetOverrideSorting(bool override_sorting);
  bool OverrideSorting() const { return override_sorting_; }
  /// Higher orders draw above and are hit first; equal ones keep their creation order.
  void SetSortOrder(int order);
  int SortOrder() const { return sort_order_; }
  int EffectiveSortOrder() const { return override_sorting_ ? sort_order_ : 0; }

  void Show();
  void Hide();

  /// Window pixels per interface unit, as of the last layout.
  float ScaleFactor() const { return scale_factor_; }
  /// The canvas area in interface units, as of the last layout.
  glm::vec2 Size() const { return size_; }
  /// Applies a window size; the interface module calls this each layout.
  void Fit(glm::ivec2 window_size);

 private:
  bool override_sorting_ = false;
  int sort_order_ = 0;
  float scale_factor_ = 1.0f;
  glm::vec2 size_ = kReferenceSize;
};

}  // namespace fm
