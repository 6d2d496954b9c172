#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fm {

/// A flat trigger area on an interface element, in canvas units. Each late frame it compares
/// itself with every other enabled 2D collider and, for each one newly overlapping, calls the
/// trigger-enter hook of its own object's components with the other's object; each side reports
/// for itself, and a collider disabled and enabled again reports again.
class Collider2D : public Component {
 public:
  /// The area's corners in canvas units (y up), as of the last interface layout; convex. Empty
  /// (no area) until the element has been laid out with a size.
  virtual std::vector<glm::vec2> CanvasPolygon() const = 0;
  bool Overlaps(const Collider2D& other) const;

 protected:
  Collider2D() = default;
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  std::vector<std::uint64_t> touching_;
};

}  // namespace fm
