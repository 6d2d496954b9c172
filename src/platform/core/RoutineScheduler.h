#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Routine.h"

namespace fm {

class Component;
class Time;

/// Runs every component's routines, in the order they were started. A routine never resumes
/// after its owner is destroyed: stopping is immediate, or deferred to the end of the resume when
/// the routine is the one running (a routine may stop itself or destroy its own object).
class RoutineScheduler {
 public:
  enum class Phase { Frame, EndOfFrame };

  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine, std::string name);
  void Stop(RoutineHandle handle);
  void StopNamed(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const;

  /// Resumes every routine whose wait is over in this phase.
  void Resume(Phase phase);

 private:
  struct Task {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::string name;
    Routine::Handle root;
    bool stopped = false;
    bool running = false;
  };

  /// Resumes `task` as far as it goes in this phase; false once it has ended.
  bool Drive(Task& task, Phase phase);
  void Arm(RoutineWait& wait, Phase phase) const;
  bool Ready(const RoutineWait& wait, Phase phase) const;
  void Finish(Task& task);
  void Compact();

  const Time& time_;
  std::vector<Task> tasks_;
  std::uint64_t next_id_ = 1;
  int depth_ = 0;  // >0 while Resume walks tasks_
};

}  // namespace fm
