/*
 * Produces a repeatable number sequence from four 64-bit words of state. Seed fills them through
 * SplitMix, Next advances them, and both Range overloads and Value draw from Next. Each draw moves
 * the shared sequence on, so adding or reordering calls changes every later result for the same
 * seed.
 */
#include "platform/core/Random.h"

namespace fm {

namespace {
// Advances x in place, so repeated calls on one variable give Seed a different word each time.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  for (auto& word : state_) word = SplitMix(seed);
}

// xoshiro256**
std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int min, int max_exclusive) {
  if (max_exclusive <= min) return min;
  // Widened first, because the distance between two ints can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  // The limit is a multiple of span. With span 10 it ends in 610 where UINT64_MAX ends in 615, so
  // the top six draws are redrawn and the remainders stay even.
  std::uint64_t draw;
  do {
    draw = Next();
  } while (draw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
  // The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1.0 reachable.
  return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace fm
