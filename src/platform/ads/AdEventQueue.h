#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace fm {

/// Delivers the simulated network's events on the main thread at the start of a later frame,
/// after a wait in real time, so they keep coming at any time scale. It rides on the engine's
/// next-frame calls and only while it has work: an idle queue posts nothing.
class AdEventQueue {
 public:
  /// Runs first in every pumped frame with the frame's real seconds; true keeps the pump going
  /// with no events waiting (an advert on screen).
  using Tick = std::function<bool(float real_seconds)>;

  explicit AdEventQueue(Tick tick);
  ~AdEventQueue();
  AdEventQueue(const AdEventQueue&) = delete;
  AdEventQueue& operator=(const AdEventQueue&) = delete;

  /// `event` runs at the start of the first frame at least `delay` real seconds away, and never
  /// before the next frame.
  void Post(float delay, std::function<void()> event);
  /// Makes sure a frame will pump when there is work; posts wait for an engine to exist.
  void Wake();
  std::size_t Waiting() const { return waiting_.size(); }

 private:
  struct Event {
    double due = 0.0;
    std::uint64_t order = 0;
    std::function<void()> run;
  };
  /// Shared with the posted call, which outlives this queue when the engine is torn down late,
  /// and dies with it when the engine goes first.
  struct Ticket {
    AdEventQueue* queue = nullptr;
  };

  void Pump(const Ticket& ticket);
  void Schedule(std::shared_ptr<Ticket> ticket);

  Tick tick_;
  std::vector<Event> waiting_;
  std::vector<Event> delivering_;
  double now_ = 0.0;
  std::uint64_t next_order_ = 0;
  std::weak_ptr<Ticket> ticket_;
  bool scheduled_ = false;
};

}  // namespace fm
