#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fm {

class Component;

/// The components that may take one per-frame hook, in creation order, so that a frame visits
/// those alone and not the whole scene. Entries are keyed by the component's creation rank. A
/// walk in progress visits what is added after its place, skips what is removed, and goes on
/// where it was: removals leave a gap that is closed once the walk is over.
class HookList {
 public:
  /// Adding twice keeps one entry.
  void Add(Component& component, std::uint64_t rank);
  /// Nothing happens when the component is not listed.
  void Remove(std::uint64_t rank);
  bool Contains(std::uint64_t rank) const;
  /// Listed components, gaps excluded.
  std::size_t Size() const { return entries_.size() - gaps_; }

  /// Calls `visit` on each listed component in rank order; `visit` may add and remove entries.
  template <class Visit>
  void Walk(Visit visit) {
    assert(!walking_ && "a hook list is walked by one frame at a time");
    walking_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
      if (Component* component = entries_[cursor_].component) visit(*component);
    }
    walking_ = false;
    CloseGaps();
  }

 private:
  struct Entry {
    std::uint64_t rank;
    Component* component;  // null: removed while a walk was on
  };
  std::vector<Entry>::iterator Find(std::uint64_t rank);
  void CloseGaps();

  std::vector<Entry> entries_;
  std::size_t gaps_ = 0;
  std::size_t cursor_ = 0;
  bool walking_ = false;
};

}  // namespace fm
