#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace fm {

/// Which layer pairs collide (and which layers a wheel or query ray sees). All pairs collide
/// until told otherwise.
class CollisionMatrix {
 public:
  CollisionMatrix();

  /// Out-of-range layers are logged and ignored.
  void SetCollides(int a, int b, bool collides);
  /// By layer names defined through fm::Layers; false (logged) when a name is unknown.
  bool SetCollides(std::string_view a, std::string_view b, bool collides);
  bool Collides(int a, int b) const;
  /// Bit n set when `layer` collides with layer n.
  std::uint32_t MaskFor(int layer) const;
  /// Changes with every edit, so the world knows when to re-filter its pairs.
  std::uint64_t Revision() const { return revision_; }

 private:
  std::array<std::uint32_t, 32> masks_;
  std::uint64_t revision_ = 0;
};

}  // namespace fm
