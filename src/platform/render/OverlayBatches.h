#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/OverlayDrawList.h"

namespace fm {

/// Groups an overlay's quads into as few draw calls as keep its picture: a quad joins the latest
/// batch of its kind (same texture, text or not) unless a quad of a batch after that one
/// overlaps it. A panel's text thus joins the text of the panels before it.
class OverlayBatches {
 public:
  struct Batch {
    /// Null: plain colour (whether marked as text or not).
    const Texture* texture = nullptr;
    bool is_text = false;
    /// Indices into the quads, in drawing order.
    std::vector<std::size_t> quads;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
  };

  void Build(const std::vector<OverlayQuad>& quads);
  const std::vector<Batch>& Batches() const { return batches_; }

 private:
  bool Overlaps(const Batch& batch, const OverlayQuad& quad, const std::vector<OverlayQuad>& quads) const;

  std::vector<Batch> batches_;
};

}  // namespace fm
