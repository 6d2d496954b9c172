#include "platform/tween/TimelineTracks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace fm {
namespace {

/// The key at or before `time` and the eased share of the way to the next one (0 past the last).
template <class Key>
struct Span {
  const Key* from = nullptr;
  const Key* to = nullptr;
  float progress = 0.0f;
};

template <class Key>
Span<Key> Locate(const std::vector<Key>& keys, double time) {
  // The first key later than `time`: with two keys at one time the later one holds from then on.
  const auto later = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](double t, const Key& key) { return t < static_cast<double>(key.time); });
  if (later == keys.begin()) return {&keys.front(), &keys.front(), 0.0f};
  if (later == keys.end()) return {&keys.back(), &keys.back(), 0.0f};
  const Key& from = *(later - 1);
  const Key& to = *later;
  // The keys differ in time here, or upper_bound would have passed both.
  const double share = (time - from.time) / (static_cast<double>(to.time) - from.time);
  return {&from, &to, Evaluate(to.ease, static_cast<float>(share))};
}

template <class Key>
void Prepare(std::vector<Key>& keys, const char* what) {
  const auto bad = std::remove_if(keys.begin(), keys.end(), [](const Key& key) { return std::isnan(key.time); });
  if (bad != keys.end()) {
    Log::Warning("timeline: ", what, " key with a time that is not a number dropped");
    keys.erase(bad, keys.end());
  }
  for (Key& key : keys) {
    if (key.time < 0.0f) {
      Log::Warning("timeline: ", what, " key at ", key.time, " s moved to the start");
      key.time = 0.0f;
    }
  }
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

TransformSample Sample(const std::vector<TransformKey>& keys, double time) {
  const Span<TransformKey> span = Locate(keys, time);
  const float u = span.progress;
  return {glm::mix(span.from->position, span.to->position, u),
          glm::mix(span.from->euler_degrees, span.to->euler_degrees, u),
          glm::mix(span.from->scale, span.to->scale, u)};
}

glm::vec4 Sample(const std::vector<ColorKey>& keys, double time) {
  const Span<ColorKey> span = Locate(keys, time);
  return glm::mix(span.from->color, span.to->color, span.progress);
}

void PrepareKeys(std::vector<TransformKey>& keys, const char* what) { Prepare(keys, what); }

void PrepareKeys(std::vector<ColorKey>& keys, const char* what) { Prepare(keys, what); }

}  // namespace fm
