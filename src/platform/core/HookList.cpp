#include "platform/core/HookList.h"

#include <algorithm>

namespace fm {

std::vector<HookList::Entry>::iterator HookList::Find(std::uint64_t rank) {
  return std::lower_bound(entries_.begin(), entries_.end(), rank,
                          [](const Entry& entry, std::uint64_t wanted) { return entry.rank < wanted; });
}

void HookList::Add(Component& component, std::uint64_t rank) {
  auto it = Find(rank);
  if (it != entries_.end() && it->rank == rank) {
    if (it->component == nullptr) --gaps_;
    it->component = &component;
    return;
  }
  const auto index = static_cast<std::size_t>(it - entries_.begin());
  entries_.insert(it, Entry{rank, &component});
  // Before the walk's place it was passed over already; the walk's own entry moved up by one.
  if (walking_ && index <= cursor_) ++cursor_;
}

void HookList::Remove(std::uint64_t rank) {
  auto it = Find(rank);
  if (it == entries_.end() || it->rank != rank || it->component == nullptr) return;
  it->component = nullptr;
  ++gaps_;
  // Out of a walk the gaps can wait for the next one, unless they pile up (a scene unloading).
  if (!walking_ && gaps_ > 64 && gaps_ * 2 > entries_.size()) CloseGaps();
}

bool HookList::Contains(std::uint64_t rank) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), rank,
                             [](const Entry& entry, std::uint64_t wanted) { return entry.rank < wanted; });
  return it != entries_.end() && it->rank == rank && it->component != nullptr;
}

void HookList::CloseGaps() {
  if (gaps_ == 0) return;
  std::erase_if(entries_, [](const Entry& entry) { return entry.component == nullptr; });
  gaps_ = 0;
}

}  // namespace fm
