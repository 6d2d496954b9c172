/*
 * Keeps scheduled calls in one list and runs the due ones from RunDue. Cancelling only marks an
 * entry; marked entries leave the list at the end of RunDue, so indices into it hold while calls
 * run.
 */
#include "platform/core/DelayedCalls.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace fm {

void DelayedCalls::Schedule(const Component& owner, std::string name, double delay, std::function<void()> call) {
  // A negative delay counts as zero. Scheduled while the frame count is 10, even a call without
  // delay waits until the count is 11.
  calls_.push_back(Call{&owner, std::move(name), time_.SinceStart() + std::max(0.0, delay),
                        time_.FrameCount() + 1, next_order_++, std::move(call)});
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
  for (Call& c : calls_) {
    if (c.owner == &owner && c.name == name) c.cancelled = true;
  }
}

void DelayedCalls::CancelAll(const Component& owner) {
  for (Call& c : calls_) {
    if (c.owner == &owner) c.cancelled = true;
  }
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == &owner && c.name == name; });
}

void DelayedCalls::RunDue() {
  // A nested run would erase entries and shift the indices held in `due`.
  if (running_) return;
  running_ = true;
  const double now = time_.SinceStart() + 1e-7;
  const std::uint64_t frame = time_.FrameCount();
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    if (!calls_[i].cancelled && calls_[i].due <= now && calls_[i].earliest_frame <= frame) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
    // Equal due times fall back to scheduling order, which std::sort alone would not keep.
    return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].order < calls_[b].order;
  });
  for (std::size_t index : due) {
    // A call may schedule more (growing the vector) or cancel others; copy what we need first.
    if (calls_[index].cancelled) continue;
    // Marked before it runs, so the entry is dropped below even if it throws, and the call can
    // schedule its own name afresh.
    calls_[index].cancelled = true;
    std::function<void()> call = std::move(calls_[index].call);
    try {
      if (call) call();
    } catch (const std::exception& e) {
      Log::Error("delayed call ", calls_[index].name, " threw: ", e.what());
    } catch (...) {
      Log::Error("delayed call ", calls_[index].name, " threw");
    }
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
  running_ = false;
}

}  // namespace fm
