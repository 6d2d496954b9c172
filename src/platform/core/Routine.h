#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace fm {

/// What a suspended routine waits for. Every wait names its clock: game time stands still while
/// the time scale is 0, real time does not.
struct RoutineWait {
  enum class Kind { Start, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, Child };
  Kind kind = Kind::Start;
  double seconds = 0.0;   // for the two timed waits, relative until armed
  double until = 0.0;     // absolute time on its clock, once armed
  std::uint64_t earliest_frame = 0;
  std::function<bool()> condition;
  bool armed = false;
};

/// Wait this many seconds of game time.
struct WaitGameSeconds { double seconds; };
/// Wait this many seconds of real (unscaled) time; runs on while paused.
struct WaitRealSeconds { double seconds; };
/// Wait until `condition` is true; tested once a frame, from the next frame on.
struct WaitUntil { std::function<bool()> condition; };
/// Resume in the next frame.
struct NextFrame {};
/// Resume at the end of this frame, after rendering.
struct EndOfFrame {};

/// A timed routine: a lazy, move-only C++20 coroutine owned by the component that starts it.
/// Inside, `co_await` one of the waits above, or another Routine to run it to its end first.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWait wait;
    Handle child;   // the nested routine this one awaits
    Handle parent;  // the routine awaiting this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct WaitAwaiter {
      promise_type& promise;
      RoutineWait wait;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) noexcept { promise.wait = std::move(wait); }
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitGameSeconds w) { return Make(RoutineWait::Kind::GameSeconds, w.seconds); }
    WaitAwaiter await_transform(WaitRealSeconds w) { return Make(RoutineWait::Kind::RealSeconds, w.seconds); }
    WaitAwaiter await_transform(NextFrame) { return Make(RoutineWait::Kind::NextFrame, 0.0); }
    WaitAwaiter await_transform(EndOfFrame) { return Make(RoutineWait::Kind::EndOfFrame, 0.0); }
    WaitAwaiter await_transform(WaitUntil w) {
      WaitAwaiter awaiter = Make(RoutineWait::Kind::Until, 0.0);
      awaiter.wait.condition = std::move(w.condition);
      return awaiter;
    }

    /// Owns the awaited routine's frame while the caller waits for it.
    struct ChildAwaiter {
      promise_type& promise;
      Handle child;
      ChildAwaiter(promise_type& p, Handle c) : promise(p), child(c) {}
      ChildAwaiter(ChildAwaiter&& other) noexcept : promise(other.promise), child(std::exchange(other.child, {})) {}
      ChildAwaiter(const ChildAwaiter&) = delete;
      ~ChildAwaiter() {
        if (child) child.destroy();
      }
      bool await_ready() const noexcept { return !child || child.done(); }
      void await_suspend(Handle self) noexcept {
        promise.child = child;
        child.promise().parent = self;
        promise.wait = RoutineWait{};
        promise.wait.kind = RoutineWait::Kind::Child;
      }
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine child);

   private:
    WaitAwaiter Make(RoutineWait::Kind kind, double seconds) {
      RoutineWait wait;
      wait.kind = kind;
      wait.seconds = seconds;
      return WaitAwaiter{*this, std::move(wait)};
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  /// Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Names a started routine so it can be stopped or polled; stays valid (and harmless) after the
/// routine ends.
inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  return ChildAwaiter(*this, child.Release());
}

struct RoutineHandle {
  std::uint64_t id = 0;
  bool Valid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace fm
