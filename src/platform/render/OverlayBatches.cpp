/*
 * Places each quad by walking the batches from newest to oldest, where the first one that matches
 * its kind or lies under it settles the choice. A batch keeps indices rather than quads, so the
 * result has meaning only beside the vector passed to Build.
 */
#include "platform/render/OverlayBatches.h"

namespace fm {

namespace {
bool RectsOverlap(glm::vec2 a_min, glm::vec2 a_max, glm::vec2 b_min, glm::vec2 b_max) {
  // Strict comparisons: rectangles that merely share an edge, such as 0..10 and 10..20, do not
  // overlap.
  return a_min.x < b_max.x && b_min.x < a_max.x && a_min.y < b_max.y && b_min.y < a_max.y;
}
}  // namespace

bool OverlayBatches::Overlaps(const Batch& batch, const OverlayQuad& quad, const std::vector<OverlayQuad>& quads) const {
  if (!RectsOverlap(batch.min, batch.max, quad.min, quad.max)) return false;
  for (std::size_t i : batch.quads) {
    if (RectsOverlap(quads[i].min, quads[i].max, quad.min, quad.max)) return true;
  }
  return false;
}

void OverlayBatches::Build(const std::vector<OverlayQuad>& quads) {
  batches_.clear();
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const OverlayQuad& quad = quads[i];
    const bool is_text = quad.texture != nullptr && quad.is_text;
    Batch* joined = nullptr;
    for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch) {
      if (batch->texture == quad.texture && batch->is_text == is_text) {
        joined = &*batch;
        break;
      }
      // Joining anything older would draw this quad beneath the one it overlaps. A matching batch
      // is accepted before this test because its own quads keep their order.
      if (Overlaps(*batch, quad, quads)) break;
    }
    if (joined == nullptr) {
      joined = &batches_.emplace_back();
      joined->texture = quad.texture;
      joined->is_text = is_text;
      joined->min = quad.min;
      joined->max = quad.max;
    }
    joined->quads.push_back(i);
    joined->min = glm::min(joined->min, quad.min);
    joined->max = glm::max(joined->max, quad.max);
  }
}

}  // namespace fm
