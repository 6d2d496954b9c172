/*
 * Runs coroutine routines on a host component and checks when they resume, when they end and when
 * their frames are freed. The fixture's engine uses a virtual clock of 60 frames per second, so a
 * wait in seconds becomes an exact count of RunFrame calls. The routines write to the fixture's
 * journal, and the tests compare its entries after a known number of frames. Delayed calls made
 * with Invoke are tested the same way, by counting frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

/// A component whose routines are written by each test.
class Host : public Component {};

class Routines : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the engine, whose teardown frees routine frames
  Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
  Host& host = engine.CreateObject("Host").AddComponent<Host>();

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame();
  }
};

// The wait is picked at run time, so one routine serves both clocks. The journal is a reference
// kept in the coroutine frame and must outlive it.
Routine WaitThenNote(std::vector<std::string>& journal, bool real_time, double seconds) {
  journal.push_back("start");
  if (real_time) {
    co_await WaitRealSeconds{seconds};
  } else {
    co_await WaitGameSeconds{seconds};
  }
  journal.push_back("done");
}

TEST_F(Routines, RunAtOnceUpToTheirFirstWait) {
  host.StartRoutine(WaitThenNote(journal, false, 1.0));
  EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
}

// One second takes 60 frames, and at scale 2 the game second passes in half a real one, so 30
// frames are enough. At scale 0 game time stands still and the wait never ends, while a real-time
// wait still takes 60.
TEST_F(Routines, GameTimeWaitsHoldAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
  struct Case {
    bool real_time;
    float scale;
    int frames_to_finish;  // at 60 frames per second; -1: never within 3 s
  };
  const Case cases[] = {
      {false, 1.0f, 60},
      {true, 1.0f, 60},
      {false, 0.0f, -1},
      {true, 0.0f, 60},
      {false, 2.0f, 30},
      {true, 0.0001f, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "real " << c.real_time << " scale " << c.scale);
    journal.clear();
    engine.GetTime().SetScale(c.scale);
    RoutineHandle handle = host.StartRoutine(WaitThenNote(journal, c.real_time, 1.0));
    int frames = 0;
    // Two entries mean that "done" was written. The cap of 180 frames, three seconds, ends the
    // loop for a wait that holds.
    while (journal.size() < 2 && frames < 180) {
      engine.RunFrame();
      ++frames;
    }
    EXPECT_EQ(journal.size() == 2 ? frames : -1, c.frames_to_finish);
    // The routine held at scale 0 is still waiting here. Left running, it would write its "done"
    // into a later case's journal once the scale is raised.
    host.StopRoutine(handle);
  }
}

Routine Steps(std::vector<std::string>& journal, bool& flag) {
  journal.push_back("a");
  co_await NextFrame{};
  journal.push_back("b");
  // The lambda refers to flag through the coroutine's own parameter, which lives in the frame
  // across waits, but the bool behind it belongs to the caller and must last until the routine
  // ends.
  co_await WaitUntil{[&] { return flag; }};
  journal.push_back("c");
  co_await EndOfFrame{};
  journal.push_back("d");
}

TEST_F(Routines, NextFrameWaitUntilAndEndOfFrame) {
  bool flag = true;  // already true: still waits for the next frame's test
  host.StartRoutine(Steps(journal, flag));
  // Just "b" is added, although flag is already true: the condition gets its first test one frame
  // after the wait begins.
  engine.RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
  flag = false;
  RunFrames(3);
  EXPECT_EQ(journal.size(), 2u);
  flag = true;
  engine.RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "d"})) << "end of frame comes in the same frame";
}

Routine Child(std::vector<std::string>& journal) {
  journal.push_back("child start");
  co_await NextFrame{};
  journal.push_back("child end");
}

// The child starts inside the parent's own StartRoutine call and runs to its first wait. When it
// ends, the parent goes on in that same frame, so one RunFrame finishes both.
Routine Parent(std::vector<std::string>& journal) {
  journal.push_back("parent start");
  co_await Child(journal);
  journal.push_back("parent end");
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEndFirst) {
  host.StartRoutine(Parent(journal));
  EXPECT_EQ(journal, (std::vector<std::string>{"parent start", "child start"}));
  engine.RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

/// Notes when its frame is destroyed, to prove a stopped routine's locals are cleaned up.
struct Sentinel {
  std::vector<std::string>& journal;
  ~Sentinel() { journal.push_back("freed"); }
};

Routine Forever(std::vector<std::string>& journal) {
  // The loop has no exit, so this local is destroyed only when the coroutine frame itself is,
  // which makes "freed" a proof of cleanup.
  Sentinel sentinel{journal};
  while (true) {
    journal.push_back("tick");
    co_await NextFrame{};
  }
}

// Three routines are stopped by handle, by name and by stopping the rest, so the count goes from 3
// to 1 to 0 and three frames are freed. The journal is then cleared, so a single late "tick" would
// show.
TEST_F(Routines, StoppingByHandleNameOrAllEndsThemAndFreesTheirFrames) {
  RoutineHandle a = host.StartRoutine(Forever(journal));
  host.StartRoutine(Forever(journal), "Blink");
  host.StartRoutine(Forever(journal), "Other");
  EXPECT_EQ(engine.Routines().RunningCount(), 3u);

  host.StopRoutine(a);
  EXPECT_FALSE(host.IsRoutineRunning(a));
  host.StopRoutine("Blink");
  EXPECT_EQ(engine.Routines().RunningCount(), 1u);
  host.StopAllRoutines();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "freed"), 3);
  journal.clear();
  engine.RunFrame();
  EXPECT_TRUE(journal.empty());
}

// One routine loses its object to Destroy, the other has its owner hidden, and after one frame
// both frames are freed. A start on the hidden host then gives an invalid handle and a log line.
TEST_F(Routines, EndWhenTheirObjectIsDestroyedOrHidden) {
  GameObject& other = engine.CreateObject("Blinker");
  Host& blinker = other.AddComponent<Host>();
  blinker.StartRoutine(Forever(journal));
  host.StartRoutine(Forever(journal));
  engine.Destroy(other);
  host.Owner().Hide();
  engine.RunFrame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "freed"), 2);
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);

  LogCapture log;
  EXPECT_FALSE(host.StartRoutine(Forever(journal)).Valid()) << "no routines on a hidden object";
  EXPECT_TRUE(log.Contains("inactive"));
}

Routine DestroysItsOwnObject(Host& host, std::vector<std::string>& journal) {
  co_await NextFrame{};
  // After this call host must not be touched again. The line that follows uses the journal alone,
  // which belongs to the fixture.
  host.GetEngine().DestroyImmediate(host.Owner());
  journal.push_back("after destroy");  // runs on to its next wait, then never again
  co_await NextFrame{};
  journal.push_back("resumed in a dead object");
}

TEST_F(Routines, ARoutineMayDestroyItsOwnObject) {
  host.StartRoutine(DestroysItsOwnObject(host, journal));
  RunFrames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"after destroy"}));
}

Routine Throws() {
  co_await NextFrame{};
  throw std::runtime_error("no fuel");
}

// The exception leaves the coroutine during RunFrame, yet RunFrame returns normally: the message
// goes to the log and the routine is no longer counted.
TEST_F(Routines, ExceptionEndsTheRoutineWithALogLine) {
  LogCapture log;
  host.StartRoutine(Throws());
  engine.RunFrame();
  EXPECT_TRUE(log.Contains("no fuel"));
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(Routines, DelayedCallsByNameRunInGameTime) {
  int calls = 0;
  host.Invoke("Refill", 0.5f, [&] { ++calls; });
  // Adding 100 instead of 1 would make a cancelled call that still fired stand out from Refill's.
  host.Invoke("Horn", 0.1f, [&] { calls += 100; });
  EXPECT_TRUE(host.IsInvoking("Refill"));
  host.CancelInvoke("Horn");
  EXPECT_FALSE(host.IsInvoking("Horn"));

  engine.GetTime().SetScale(0.0f);
  RunFrames(60);
  EXPECT_EQ(calls, 0) << "paused game time holds delayed calls";
  engine.GetTime().SetScale(1.0f);
  // Half a second is 30 frames. The 60 frames spent at scale 0 counted for nothing, so 29 frames
  // are one too few and the next one fires the call.
  RunFrames(29);
  EXPECT_EQ(calls, 0);
  engine.RunFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(host.IsInvoking("Refill"));

  host.Invoke("Late", 1.0f, [&] { ++calls; });
  engine.Destroy(host.Owner());
  // Two seconds, well past the delay of one, so a call that was kept would have fired.
  RunFrames(120);
  EXPECT_EQ(calls, 1) << "a destroyed component's calls are dropped";
}

}  // namespace
}  // namespace fm
