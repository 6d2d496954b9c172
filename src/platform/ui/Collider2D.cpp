/*
 * Tests this collider's polygon against the others each late frame and reports the overlaps that
 * were not there the frame before. The contact list is replaced before the first hook runs,
 * because hooks may change or destroy the objects involved.
 */
#include "platform/ui/Collider2D.h"

#include <algorithm>

#include "platform/core/ComponentHooks.h"
#include "platform/core/Engine.h"
#include "platform/ui/Overlap2D.h"

namespace fm {

bool Collider2D::Overlaps(const Collider2D& other) const {
  const std::vector<glm::vec2> a = CanvasPolygon();
  const std::vector<glm::vec2> b = other.CanvasPolygon();
  return ConvexPolygonsOverlap(a, b);
}

void Collider2D::OnLateFrame() {
  Engine& engine = GetEngine();
  std::vector<std::pair<std::uint64_t, GameObject*>> now;
  for (Collider2D* other : engine.FindAllOfType<Collider2D>()) {
    if (other == this || &other->Owner() == &Owner() || !other->IsEnabled()) continue;
    if (Overlaps(*other)) now.emplace_back(other->Id(), &other->Owner());
  }
  std::vector<std::pair<std::uint64_t, GameObject*>> entered;
  // If `touching_` holds 7 and this frame finds 7 and 9, only 9 counts as entered.
  for (const auto& [id, object] : now) {
    if (std::find(touching_.begin(), touching_.end(), id) == touching_.end()) entered.emplace_back(id, object);
  }
  touching_.clear();
  for (const auto& n : now) touching_.push_back(n.first);

  // A hook may disable or destroy either side; every call checks both are still there.
  const std::uint64_t self = Id();
  for (const auto& [id, object] : entered) {
    const std::uint64_t object_id = object->Id();
    // The components are listed with their ids before the first call, so hooks that add or remove
    // components do not disturb the loop. One that has died or been disabled meanwhile is skipped.
    std::vector<std::pair<Component*, std::uint64_t>> targets;
    for (std::size_t i = 0; i < Owner().ComponentCount(); ++i) {
      targets.emplace_back(&Owner().ComponentAt(i), Owner().ComponentAt(i).Id());
    }
    for (auto [target, target_id] : targets) {
      if (!engine.IsAlive(self) || !engine.IsAlive(object_id)) return;
      if (engine.IsAlive(target_id) && target->IsActiveAndEnabled()) ComponentHooks::TriggerEnter(*target, *object);
    }
  }
}

void Collider2D::OnDisabled() { touching_.clear(); }

}  // namespace fm
