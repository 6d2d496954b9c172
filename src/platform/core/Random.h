#pragma once

#include <array>
#include <cstdint>

namespace fm {

/// The game's one source of random numbers: seedable (--seed), and the same sequence on every
/// machine for the same seed.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eedf00d);
  void Seed(std::uint64_t seed);

  /// A whole number in [min, max_exclusive); min when the range is empty.
  int Range(int min, int max_exclusive);
  /// A number in [min, max].
  float Range(float min, float max);
  /// A number in [0, 1].
  float Value();

 private:
  std::uint64_t Next();
  std::array<std::uint64_t, 4> state_{};
};

}  // namespace fm
