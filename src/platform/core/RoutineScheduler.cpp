/*
 * Drives coroutines kept in a task list in start order. Start runs a new one up to its first wait,
 * and Resume later gives each task a turn in each phase. Both go through Drive, which finds the
 * innermost awaited routine, arms its wait, and resumes it for as long as the wait is over.
 * Stopped tasks are freed by Finish and leave the list in Compact, which runs only when depth_ is
 * 0, so indices hold while routines start or stop others.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace fm {

namespace {
// Absorbs the rounding of summed frame times, so a 1 s wait at 60 fps ends on frame 60.
constexpr double kTimeSlack = 1e-7;

// An exception_ptr can be read only by rethrowing it. Anything not derived from std::exception
// keeps the default text.
void LogError(const Component* owner, const std::exception_ptr& error) {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("routine of ", owner ? owner->TypeName() : std::string("?"), " ended by an exception: ", what);
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (Task& task : tasks_) Finish(task);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
  // An empty routine gets handle id 0, which is not Valid.
  if (!routine.Valid()) return {};
  Task task;
  task.id = next_id_++;
  task.owner = &owner;
  task.name = std::move(name);
  task.root = routine.Release();
  tasks_.push_back(std::move(task));
  RoutineHandle handle{tasks_.back().id};
  // Runs at once up to the first wait; the vector may grow meanwhile, so find it again after.
  ++depth_;
  std::size_t index = tasks_.size() - 1;
  tasks_[index].running = true;
  bool alive = Drive(tasks_[index], Phase::Frame);
  // The search always succeeds, since depth_ is above 0 here and no Compact can have removed the
  // task.
  auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const Task& t) { return t.id == handle.id; });
  it->running = false;
  if (!alive || it->stopped) Finish(*it);
  --depth_;
  if (depth_ == 0) Compact();
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (Task& task : tasks_) {
    if (task.id == handle.id && !task.stopped) {
      task.stopped = true;
      // A routine stopping itself is still executing in its frame, so it is only marked here.
      // Start or Resume frees it once Drive returns.
      if (!task.running) Finish(task);
    }
  }
  if (depth_ == 0) Compact();
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name) {
  for (Task& task : tasks_) {
    if (task.owner == &owner && task.name == name && !task.stopped) Stop(RoutineHandle{task.id});
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Task& task : tasks_) {
    if (task.owner == &owner && !task.stopped) {
      task.stopped = true;
      if (!task.running) Finish(task);
    }
  }
  if (depth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const Task& t) { return t.id == handle.id && !t.stopped && t.root; });
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.stopped && t.root; }));
}

void RoutineScheduler::Resume(Phase phase) {
  ++depth_;
  // The size is read again on each step, so a routine started during the walk is visited in this
  // same pass. Elements are indexed afresh because the vector may have moved.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i].stopped || !tasks_[i].root) continue;
    tasks_[i].running = true;
    bool alive = Drive(tasks_[i], phase);
    tasks_[i].running = false;
    if (!alive || tasks_[i].stopped) {
      tasks_[i].stopped = true;
      Finish(tasks_[i]);
    }
  }
  --depth_;
  if (depth_ == 0) Compact();
}

bool RoutineScheduler::Drive(Task& task, Phase phase) {
  // `task` may move if a resumed routine starts another; keep its id and look it up again.
  const std::uint64_t id = task.id;
  auto current = [&]() -> Task* {
    for (Task& t : tasks_) {
      if (t.id == id) return &t;
    }
    return nullptr;
  };
  Routine::Handle root = task.root;
  while (true) {
    Task* self = current();
    // Tested again after each resume, since the routine may just have stopped itself.
    if (self == nullptr || self->stopped) return false;
    Routine::Handle leaf = root;
    while (leaf.promise().child) leaf = leaf.promise().child;

    if (leaf.done()) {
      // An exception ends only the routine that threw it. It is logged, and a routine awaiting
      // that one goes on as after a normal end.
      if (leaf.promise().error) LogError(self->owner, leaf.promise().error);
      Routine::Handle parent = leaf.promise().parent;
      if (!parent) return false;
      // Unlinked before the parent resumes, because resuming destroys the awaiter that owns the
      // child's frame.
      parent.promise().child = {};
      parent.promise().wait = RoutineWait{};  // resume the awaiting routine at once
      continue;
    }

    RoutineWait& wait = leaf.promise().wait;
    // Arming follows directly on the suspend, so a timed wait counts from the frame that reached
    // it.
    if (!wait.armed) Arm(wait, phase);
    if (!Ready(wait, phase)) return true;
    // Cleared before the resume, because the next co_await writes its wait into this same slot.
    wait = RoutineWait{};
    wait.armed = true;
    leaf.resume();
  }
}

void RoutineScheduler::Arm(RoutineWait& wait, Phase phase) const {
  const std::uint64_t frame = time_.FrameCount();
  wait.armed = true;
  switch (wait.kind) {
    case RoutineWait::Kind::Start:
    case RoutineWait::Kind::Child:
      wait.earliest_frame = 0;
      break;
    case RoutineWait::Kind::GameSeconds:
      // Turns the relative wait into a deadline: 2 s awaited at game time 5 in frame 300 ends at
      // 7, and not before frame 301. The frame limit makes even a 0 s wait yield, where Drive
      // would otherwise loop on it.
      wait.until = time_.SinceStart() + wait.seconds;
      wait.earliest_frame = frame + 1;
      break;
    case RoutineWait::Kind::RealSeconds:
      wait.until = time_.RealSinceStart() + wait.seconds;
      wait.earliest_frame = frame + 1;
      break;
    case RoutineWait::Kind::NextFrame:
    case RoutineWait::Kind::Until:
      wait.earliest_frame = frame + 1;
      break;
    case RoutineWait::Kind::EndOfFrame:
      // Armed during frame 10, the wait ends at the close of frame 10. Armed in the end phase
      // itself it moves to frame 11, or a routine looping on EndOfFrame would never let Drive
      // return.
      wait.earliest_frame = phase == Phase::EndOfFrame ? frame + 1 : frame;
      break;
  }
}

bool RoutineScheduler::Ready(const RoutineWait& wait, Phase phase) const {
  if (wait.kind == RoutineWait::Kind::Start) return true;
  if (wait.kind == RoutineWait::Kind::Child) return false;
  if (time_.FrameCount() < wait.earliest_frame) return false;
  // End-of-frame waits end only in the end phase, and the other waits only in the frame phase.
  if ((wait.kind == RoutineWait::Kind::EndOfFrame) != (phase == Phase::EndOfFrame)) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::GameSeconds: return time_.SinceStart() + kTimeSlack >= wait.until;
    case RoutineWait::Kind::RealSeconds: return time_.RealSinceStart() + kTimeSlack >= wait.until;
    // A missing condition counts as true.
    case RoutineWait::Kind::Until: return !wait.condition || wait.condition();
    default: return true;
  }
}

void RoutineScheduler::Finish(Task& task) {
  task.stopped = true;
  // The handle is taken out of the task before the destroy, so a stop called from a destructor in
  // that frame finds nothing left to free.
  if (task.root) {
    // Destroying the root frees the nested routines it awaits too.
    Routine::Handle root = std::exchange(task.root, {});
    root.destroy();
  }
}

void RoutineScheduler::Compact() {
  // Erasing shifts the later tasks, which is why callers wait for depth_ to reach 0.
  std::erase_if(tasks_, [](const Task& t) { return t.stopped && !t.running && !t.root; });
}

}  // namespace fm
