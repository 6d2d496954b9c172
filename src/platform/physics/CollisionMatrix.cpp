/*
 * Keeps one 32-bit mask per layer, in which bit b of mask a says whether the two layers collide.
 * Edits write both masks so that the answer is the same in either order, and each accepted edit
 * raises the revision, even one that changes nothing.
 */
#include "platform/physics/CollisionMatrix.h"

#include "platform/core/Layers.h"
#include "platform/core/Log.h"

namespace fm {

namespace {
bool InRange(int layer) { return layer >= 0 && layer < Layers::kCount; }
}  // namespace

CollisionMatrix::CollisionMatrix() { masks_.fill(0xffffffffu); }

void CollisionMatrix::SetCollides(int a, int b, bool collides) {
  if (!InRange(a) || !InRange(b)) {
    Log::Error("collision matrix: layer pair ", a, ", ", b, " is out of range 0..", Layers::kCount - 1);
    return;
  }
  const auto bit_a = 1u << static_cast<unsigned>(a);
  const auto bit_b = 1u << static_cast<unsigned>(b);
  auto& mask_a = masks_[static_cast<std::size_t>(a)];
  auto& mask_b = masks_[static_cast<std::size_t>(b)];
  // Parting layers 3 and 5 clears bit 5 of mask 3 and bit 3 of mask 5. With a equal to b both
  // references name one mask, and the second line repeats the first.
  mask_a = collides ? (mask_a | bit_b) : (mask_a & ~bit_b);
  mask_b = collides ? (mask_b | bit_a) : (mask_b & ~bit_a);
  ++revision_;
}

bool CollisionMatrix::SetCollides(std::string_view a, std::string_view b, bool collides) {
  const int layer_a = Layers::NameToLayer(a);
  const int layer_b = Layers::NameToLayer(b);
  if (layer_a < 0 || layer_b < 0) {
    // With both names unknown, only the first is logged.
    Log::Error("collision matrix: unknown layer name '", layer_a < 0 ? a : b, "'");
    return false;
  }
  SetCollides(layer_a, layer_b, collides);
  return true;
}

bool CollisionMatrix::Collides(int a, int b) const {
  // An out-of-range layer collides with everything, in agreement with MaskFor.
  if (!InRange(a) || !InRange(b)) return true;
  return (masks_[static_cast<std::size_t>(a)] >> static_cast<unsigned>(b) & 1u) != 0;
}

std::uint32_t CollisionMatrix::MaskFor(int layer) const {
  return InRange(layer) ? masks_[static_cast<std::size_t>(layer)] : 0xffffffffu;
}

}  // namespace fm
