#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Component;
class Time;

/// Calls scheduled by name to run once after a delay in game time (held at time scale 0).
/// They belong to a component and are dropped when it is destroyed.
class DelayedCalls {
 public:
  explicit DelayedCalls(const Time& time) : time_(time) {}

  void Schedule(const Component& owner, std::string name, double delay, std::function<void()> call);
  void Cancel(const Component& owner, std::string_view name);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, std::string_view name) const;

  /// Runs the calls whose time has come, in the order they fall due.
  void RunDue();

 private:
  struct Call {
    const Component* owner;
    std::string name;
    double due;
    std::uint64_t earliest_frame;
    std::uint64_t order;
    std::function<void()> call;
    bool cancelled = false;
  };
  const Time& time_;
  std::vector<Call> calls_;
  std::uint64_t next_order_ = 0;
  bool running_ = false;
};

}  // namespace fm
