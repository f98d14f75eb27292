// Timed routines: when they run, when they stop, and what stopping does to their frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

// Number of Guard objects alive. A Guard is a local in a routine's body, so it goes when the body
// ends or its coroutine frame is destroyed; the tests read the count to see whether frames are
// gone.
int liveGuards = 0;
struct Guard {
  Guard() { ++liveGuards; }
  ~Guard() { --liveGuards; }
};

class Runner : public Component {
 public:
  std::vector<std::string> log;
  int counter = 0;
  bool flag = false;

  // Stamps each entry with the current frame, as in "seconds@60", so one comparison of the log
  // checks both the order and the frame.
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }

  Routine BumpThenWait() {
    ++counter;
    co_await NextFrame();
    ++counter;
  }
  Routine Seconds(double s) {
    co_await WaitForSeconds(s);
    Note("seconds");
  }
  Routine Realtime(double s) {
    co_await WaitForSecondsRealtime(s);
    Note("realtime");
  }
  Routine UntilFlag() {
    // The condition reads flag through the captured this, so a test can set it from outside while
    // the routine waits.
    co_await WaitUntil([this] { return flag; });
    Note("until");
  }
  Routine EndOfFrameTwice() {
    co_await EndOfFrame();
    Note("eof1");
    co_await EndOfFrame();
    Note("eof2");
  }
  Routine Child() {
    Guard g;
    Note("child-start");
    co_await WaitForSeconds(0.5);
    Note("child-end");
  }
  Routine Parent() {
    Guard g;
    Note("parent-start");
    co_await Child();
    Note("parent-after-child");
  }
  Routine Forever() {
    Guard g;
    for (;;) {
      ++counter;
      co_await NextFrame();
    }
  }
  Routine StopsItself() {
    Guard g;
    co_await NextFrame();
    StopAllRoutines();
    Note("after-stop");  // runs on to the next wait, which never ends
    co_await NextFrame();
    Note("never");
  }
  // Has no wait after the deactivation, so the body runs on to its end and still logs "hidden".
  Routine HidesOwnObject() {
    Guard g;
    co_await NextFrame();
    gameObject()->SetActive(false);
    Note("hidden");
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("routine fault");
  }
  // Writes its tag on each resume, never at the start, so order shows who resumed and in what
  // sequence. The vector must outlive the last step that resumes the routine.
  Routine Tags(int tag, std::vector<int>* order) {
    for (;;) {
      co_await NextFrame();
      order->push_back(tag);
    }
  }
};

class Phases : public Component {
 public:
  // Must be set before the first frame, since Update and LateUpdate write through it.
  std::vector<std::string>* log = nullptr;
  void Update() override { log->push_back("update"); }
  void LateUpdate() override { log->push_back("late"); }
  Routine Waits() {
    for (int i = 0; i < 2; ++i) {
      co_await NextFrame();
      log->push_back("next-frame");
      co_await EndOfFrame();
      log->push_back("end-of-frame");
    }
  }
};

class RoutineTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    // The counter is shared by the whole process, so a count left by one test would carry into the
    // next.
    liveGuards = 0;
    runner = scene().Create("Runner")->AddComponent<Runner>();
  }
  Runner* runner = nullptr;
};

// Each start bumps the counter before returning, giving 1 to 5 with no frame run. One step then
// resumes all five: 5 + 5 = 10.
TEST_F(RoutineTest, StartRunsTheBodyAtOnceUpToItsFirstWait) {
  for (int i = 0; i < 5; ++i) {
    runner->StartRoutine(runner->BumpThenWait());
    EXPECT_EQ(runner->counter, i + 1);
  }
  Step();
  EXPECT_EQ(runner->counter, 10);
}

TEST_F(RoutineTest, WaitsResumeOnTheirFrame) {
  runner->StartRoutine(runner->Seconds(1.0));
  runner->StartRoutine(runner->UntilFlag());
  // A step is a sixtieth of a second, so a wait of 1.0 is still open after 59 steps and ends on
  // the 60th.
  Step(59);
  EXPECT_TRUE(runner->log.empty());
  Step();
  ASSERT_EQ(runner->log, std::vector<std::string>{"seconds@60"});
  runner->flag = true;
  Step();
  EXPECT_EQ(runner->log.back(), "until@61");
}

TEST_F(RoutineTest, WaitUntilThatAlreadyHoldsGoesOnAtOnce) {
  runner->flag = true;
  runner->StartRoutine(runner->UntilFlag());
  EXPECT_EQ(runner->log, std::vector<std::string>{"until@0"});
}

TEST_F(RoutineTest, GameTimeStandsStillAtTimeScaleZeroButRealtimeGoesOn) {
  runner->StartRoutine(runner->Seconds(0.5));
  runner->StartRoutine(runner->Realtime(0.5));
  // Over 40 frames at scale 0 the realtime wait ends at frame 30, while the game-time wait gains
  // nothing. It needs its full 30 frames once the scale is back, hence 40 + 30 = 70.
  Time::SetTimeScale(0);
  Step(40);
  EXPECT_EQ(runner->log, std::vector<std::string>{"realtime@30"});
  Time::SetTimeScale(1);
  Step(30);
  EXPECT_EQ(runner->log.back(), "seconds@70");
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameFollowTheFrameOrder) {
  std::vector<std::string> log;
  auto* p = scene().Create("Phases")->AddComponent<Phases>();
  p->log = &log;
  Step();  // first frame: Start and Update
  log.clear();
  p->StartRoutine(p->Waits());
  Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "next-frame", "late", "end-of-frame", "update", "next-frame",
                                           "late", "end-of-frame"}));
}

// The second wait begins during the end-of-frame phase of frame 1; if that same phase could
// satisfy it, both entries would read @1.
TEST_F(RoutineTest, EndOfFrameAwaitedAtTheEndOfAFrameMeansTheNextOne) {
  runner->StartRoutine(runner->EndOfFrameTwice());
  Step(2);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"eof1@1", "eof2@2"}));
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsParent) {
  runner->StartRoutine(runner->Parent());
  // Starting the parent also runs the child up to its own wait, so both guards exist before any
  // step.
  EXPECT_EQ(liveGuards, 2);
  Step(30);
  EXPECT_EQ(runner->log,
            (std::vector<std::string>{"parent-start@0", "child-start@0", "child-end@30", "parent-after-child@30"}));
  Step();
  EXPECT_EQ(liveGuards, 0);
}

TEST_F(RoutineTest, StopMarksAndTheSweepAtTheEndOfTheFrameDestroys) {
  RoutineId a = runner->StartRoutine(runner->Forever());
  runner->StartRoutine(runner->Parent());
  // One guard for Forever, and one each for Parent and the Child it awaits.
  EXPECT_EQ(liveGuards, 3);
  runner->StopRoutine(a);
  EXPECT_EQ(liveGuards, 3) << "a stopped routine's frame lives until the sweep";
  EXPECT_FALSE(runner->IsRoutineRunning(a));
  Step();
  EXPECT_EQ(liveGuards, 2) << "the sweep destroyed the stopped one, the nested pair lives on";
  EXPECT_EQ(runner->counter, 1) << "a stopped routine never resumes";
  // Only the parent was started by id, yet stopping it must free the child's frame as well.
  runner->StopAllRoutines();
  Step();
  EXPECT_EQ(liveGuards, 0);
}

TEST_F(RoutineTest, AmongManyOwnersStopsReachJustTheirRoutinesAndTheRestResumeInStartOrder) {
  Runner* owners[3] = {runner, scene().Create("B")->AddComponent<Runner>(),
                       scene().Create("C")->AddComponent<Runner>()};
  std::vector<int> order;
  std::vector<RoutineId> ids;
  // Owner 0 gets tags 0, 3, 6, 9, owner 1 gets 1, 4, 7, 10 and owner 2 gets 2, 5, 8, 11. With 0,
  // 5, 9 and all of owner 1 stopped, 2, 3, 6, 8, 11 remain.
  for (int i = 0; i < 12; ++i) ids.push_back(owners[i % 3]->StartRoutine(owners[i % 3]->Tags(i, &order)));
  runner->StopRoutine(ids[0]);
  owners[2]->StopRoutine(ids[5]);
  Step();  // the two are swept; later ids are found past the gap
  runner->StopRoutine(ids[9]);
  owners[1]->StopAllRoutines();
  // Drops the tags written by the step above, so that order holds a single frame's resumes.
  order.clear();
  Step();
  EXPECT_EQ(order, (std::vector<int>{2, 3, 6, 8, 11}));
  EXPECT_EQ(engine().routines().RunningCount(owners[0]), 2u);
  EXPECT_EQ(engine().routines().RunningCount(owners[1]), 0u);
  EXPECT_EQ(engine().routines().RunningCount(owners[2]), 3u);
  EXPECT_FALSE(runner->IsRoutineRunning(ids[5]));
  // This id belongs to a routine of owners[2]: the query goes by id, whichever component is asked.
  EXPECT_TRUE(runner->IsRoutineRunning(ids[11]));
  // A routine started after the sweeps goes last, and stops by its id as the others did.
  RoutineId late = owners[1]->StartRoutine(owners[1]->Tags(12, &order));
  order.clear();
  Step();
  EXPECT_EQ(order, (std::vector<int>{2, 3, 6, 8, 11, 12}));
  owners[1]->StopRoutine(late);
  EXPECT_FALSE(owners[1]->IsRoutineRunning(late));
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  runner->StartRoutine(runner->StopsItself());
  Step(3);
  EXPECT_EQ(runner->log, std::vector<std::string>{"after-stop@1"});
  EXPECT_EQ(liveGuards, 0);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
  // Started first, so in frame 1 it resumes before the object is hidden: one bump at the start and
  // one in frame 1 make the 2 expected below.
  runner->StartRoutine(runner->Forever());
  runner->StartRoutine(runner->HidesOwnObject());
  Step(3);
  EXPECT_EQ(runner->log, std::vector<std::string>{"hidden@1"});
  EXPECT_EQ(runner->counter, 2) << "deactivation stopped the other routine too";
  EXPECT_EQ(liveGuards, 0);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
  GameObject* other = scene().Create("Other");
  auto* second = other->AddComponent<Runner>();
  runner->StartRoutine(runner->Forever());
  second->StartRoutine(second->Forever());
  Step();
  runner->gameObject()->SetActive(false);
  Destroy(other);
  Step(3);
  // One bump at the start and one in the first step; the three steps after the deactivation add
  // none.
  EXPECT_EQ(runner->counter, 2);
  EXPECT_EQ(liveGuards, 0);
}

TEST_F(RoutineTest, DisablingTheComponentLeavesItsRoutinesRunning) {
  runner->StartRoutine(runner->Forever());
  runner->SetEnabled(false);
  Step(3);
  // One bump at the start plus one for each of the three frames.
  EXPECT_EQ(runner->counter, 4);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
  runner->gameObject()->SetActive(false);
  RoutineId id = runner->StartRoutine(runner->BumpThenWait());
  EXPECT_FALSE(id);
  // Calling BumpThenWait only creates the routine. Its body begins when StartRoutine accepts it,
  // so a refusal leaves the counter untouched.
  EXPECT_EQ(runner->counter, 0);
}

TEST_F(RoutineTest, AFaultInARoutineReachesTheFrameLoop) {
  runner->StartRoutine(runner->Throws());
  EXPECT_THROW(Step(), std::runtime_error);
  // The exception leaves through Step once; the next frame must run without throwing again, and
  // the faulted routine no longer counts as running.
  Step();
  EXPECT_EQ(engine().routines().RunningCount(runner), 0u);
}

}  // namespace
}  // namespace lumora
