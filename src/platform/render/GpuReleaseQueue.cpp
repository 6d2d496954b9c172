#include "platform/render/GpuReleaseQueue.h"

namespace fm {

std::vector<GpuReleaseQueue::Entry>& GpuReleaseQueue::Entries() {
  // Never destroyed: caches that die with the process (the fonts' glyph atlases) still hand in
  // their handles during static destruction, after a function-local vector would be gone.
  static auto* entries = new std::vector<Entry>();
  return *entries;
}

void GpuReleaseQueue::Release(GpuResource kind, std::uint32_t handle, std::uint64_t context) {
  if (handle == 0 || context == 0) return;
  Entries().push_back({kind, handle, context});
}

void GpuReleaseQueue::Drain(std::uint64_t context, const std::function<void(GpuResource, std::uint32_t)>& free) {
  std::vector<Entry>& entries = Entries();
  if (entries.empty()) return;
  for (const Entry& entry : entries) {
    if (entry.context == context) free(entry.kind, entry.handle);
  }
  entries.clear();
}

std::uint64_t GpuReleaseQueue::NewContext() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace fm
