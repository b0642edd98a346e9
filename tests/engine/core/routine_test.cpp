// Timed routines: when they run, what stops them, and how they see scaled and real time.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "recorder.h"

using namespace engine;
using testing_fixtures::Joined;
using testing_fixtures::Recorder;

namespace {

// The coroutine frame keeps r as a reference and copies the other two, so the Recorder has to be
// alive whenever the routine resumes. "begin" is noted before the wait and "end" after it, which
// lets a test see both sides.
Routine Waits(Recorder& r, float seconds, bool realTime) {
    r.Note("begin");
    if (realTime) {
        co_await WaitForSecondsRealtime(seconds);
    } else {
        co_await WaitForSeconds(seconds);
    }
    r.Note("end");
}

Routine Inner(Recorder& r) {
    r.Note("inner-begin");
    co_await NextFrame{};
    r.Note("inner-end");
}

Routine Outer(Recorder& r) {
    r.Note("outer-begin");
    co_await Inner(r);
    r.Note("outer-end");
}

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        // The call list is shared by all tests in the process, so entries left by an earlier one
        // are thrown away here.
        Joined();
        object = GameObject::Create("R");
        rec = object->AddComponent<Recorder>();
        // A frame of zero length lets Start run without using up time that the waits below would
        // count. The Joined after it drops the startup hooks.
        world.Frame(0.0f);  // past Start
        Joined();
    }
    // Returns the number of the frame, counted from 1, after which the entry is in the list, or -1
    // after limit frames. It does not clear the list, so an entry already there would give 1 at
    // once; callers empty it with Joined first.
    int FramesUntil(const std::string& entry, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            world.Frame(0.1f);
            for (const auto& c : testing_fixtures::Calls())
                if (c == entry) return i;
        }
        return -1;
    }
    World world;
    GameObject* object = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    // No frame is run before the check, so "begin" can only have come from StartCoroutine itself.
    rec->StartCoroutine(Waits(*rec, 1, false));
    EXPECT_EQ(Joined(), "R:begin");
}

TEST_F(Routines, ScaledWaitStandsStillAtTimeScaleZeroRealWaitDoesNot) {
    struct Case {
        bool realTime;
        int framesAtZero;  // frames at time scale 0 after 0.5 s at 1
        bool endsWhilePaused;
    };
    for (Case c : {Case{false, 20, false}, Case{true, 20, true}}) {
        // A World for each case, so that elapsed time and routines of the first do not reach the
        // second. Objects created now belong to it and not to the fixture's world.
        World w;
        GameObject* o = GameObject::Create("R");
        auto* r = o->AddComponent<Recorder>();
        r->StartCoroutine(Waits(*r, 1.0f, c.realTime));
        // Half of the one-second wait is used up at normal speed, which leaves 0.5 s for both
        // kinds of wait.
        for (int i = 0; i < 5; ++i) w.Frame(0.1f);  // 0.5 s
        Time::SetTimeScale(0);
        Joined();
        for (int i = 0; i < c.framesAtZero; ++i) w.Frame(0.1f);  // 2 s of real time
        EXPECT_EQ(Joined() == "R:end", c.endsWhilePaused) << (c.realTime ? "real-time wait" : "scaled wait");
        // The scale is static state, so it must be back at 1 before the next case and the
        // following tests.
        Time::SetTimeScale(1);
        int frames = 0;
        // Skipped when the wait already ended during the pause. The bound of 20 frames keeps a
        // wait that never ends from hanging the test.
        while (!c.endsWhilePaused && frames < 20) {
            w.Frame(0.1f);
            ++frames;
            if (!testing_fixtures::Calls().empty()) break;
        }
        if (!c.endsWhilePaused) {
            EXPECT_EQ(Joined(), "R:end");
            EXPECT_EQ(frames, 5) << "the remaining 0.5 s of scaled time";
        }
    }
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    rec->StartCoroutine(Outer(*rec));
    EXPECT_EQ(Joined(), "R:outer-begin,R:inner-begin");
    world.Frame();
    // One frame is enough for both entries: the outer routine goes on in the same frame in which
    // the inner one ends.
    EXPECT_EQ(Joined(), "R:inner-end,R:outer-end");
}

TEST_F(Routines, AwaitingAStartedRoutine) {
    Coroutine inner = rec->StartCoroutine(Waits(*rec, 0.25f, false));
    // The lambda captures nothing and gets its state as parameters, which live in the coroutine
    // frame. Captures would live in the lambda object, which must then outlast the routine.
    auto waiter = [](Recorder& r, Coroutine c) -> Routine {
        co_await c;
        r.Note("after");
    };
    rec->StartCoroutine(waiter(*rec, inner));
    EXPECT_EQ(Joined(), "R:begin");
    // 0.25 s is not reached after frames of 0.1 and 0.2 s, so the wait ends in the third, and the
    // waiter follows in that same frame.
    EXPECT_EQ(FramesUntil("R:after"), 3);
    EXPECT_EQ(Joined(), "R:end,R:after");
}

TEST_F(Routines, DeactivationAndDestructionStopRoutinesDisablingDoesNot) {
    rec->StartCoroutine(Waits(*rec, 0.2f, false));
    rec->SetEnabled(false);
    Joined();
    EXPECT_EQ(FramesUntil("R:end", 5), 2) << "a disabled component's routine goes on";

    rec->SetEnabled(true);
    rec->StartCoroutine(Waits(*rec, 0.2f, false));
    // Switching the object straight back on, with no frame between, shows that the stop takes
    // effect at once and that activation does not revive the routine.
    object->SetActive(false);
    object->SetActive(true);
    Joined();
    EXPECT_EQ(FramesUntil("R:end", 10), -1) << "deactivation stopped it for good";

    rec->StartCoroutine(Waits(*rec, 0.2f, false));
    Destroy(object);
    Joined();
    EXPECT_EQ(FramesUntil("R:end", 10), -1);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    object->SetActive(false);
    Log::Clear();
    Coroutine c = rec->StartCoroutine(Waits(*rec, 1, false));
    EXPECT_FALSE(c);
    // There is no "R:begin": calling Waits only creates the routine, and its body does not run
    // until a start is accepted.
    EXPECT_EQ(Joined(), "R:OnDisable");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "inactive"));
}

TEST_F(Routines, ConditionsEndOfFrameAndStop) {
    bool flag = false;
    auto until = [](Recorder& r, bool& f) -> Routine {
        // The condition holds a reference to the test's flag, so setting it between frames is seen
        // at the next check.
        co_await WaitUntil([&f] { return f; });
        r.Note("until");
        co_await WaitForEndOfFrame{};
        r.Note("eof");
    };
    rec->StartCoroutine(until(*rec, flag));
    world.Frame();
    world.Frame();
    EXPECT_EQ(Joined(), "");
    flag = true;
    world.Frame();
    EXPECT_EQ(Joined(), "R:until,R:eof") << "end of frame comes in the same frame";

    Coroutine c = rec->StartCoroutine(Waits(*rec, 0.1f, false));
    rec->StopCoroutine(c);
    EXPECT_FALSE(c.running());
    Joined();
    EXPECT_EQ(FramesUntil("R:end", 5), -1);
}

TEST_F(Routines, ARoutineStoppingItselfEndsAtItsNextWait) {
    auto selfStop = [](Recorder& r) -> Routine {
        r.Note("a");
        r.gameObject().SetActive(false);  // stops every routine of the object, this one included
        r.Note("b");
        co_await NextFrame{};
        r.Note("never");
    };
    rec->StartCoroutine(selfStop(*rec));
    // The object is active again before the first frame, so the missing "never" is due to the
    // earlier stop and not to an inactive object.
    object->SetActive(true);
    for (int i = 0; i < 3; ++i) world.Frame();
    EXPECT_EQ(Joined(), "R:a,R:OnDisable,R:b,R:OnEnable");
}

TEST_F(Routines, SignalResumesItsWaitersInTheNextRoutinePhase) {
    Signal signal;
    auto awaiting = [](Recorder& r, Signal& s) -> Routine {
        co_await s;
        r.Note("signalled");
    };
    rec->StartCoroutine(awaiting(*rec, signal));
    world.Frame();
    EXPECT_EQ(Joined(), "");
    signal.Fire();
    // Fire only marks the signal. The waiter runs in the next frame and not inside the call to
    // Fire.
    EXPECT_EQ(Joined(), "");
    world.Frame();
    EXPECT_EQ(Joined(), "R:signalled");
    rec->StartCoroutine(awaiting(*rec, signal));
    EXPECT_EQ(Joined(), "R:signalled") << "a fired signal does not suspend";
}

TEST_F(Routines, ManyWaitersResumeInTimeOrder) {
    auto timed = [](Recorder& r, float s, std::string tag) -> Routine {
        co_await WaitForSeconds(s);
        r.Note(tag);
    };
    // Started out of order on purpose. With steps of 0.1 s, a is due in frame 2, b in frame 3 and
    // c in frame 4, so five frames cover them all.
    rec->StartCoroutine(timed(*rec, 0.35f, "c"));
    rec->StartCoroutine(timed(*rec, 0.15f, "a"));
    rec->StartCoroutine(timed(*rec, 0.25f, "b"));
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);
    EXPECT_EQ(Joined(), "R:a,R:b,R:c");
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

// Routines whose conditions hold in the same frame resume in the order their waits began, also
// when one resumes, waits again and starts others that wait: as they would from a fresh list.
TEST_F(Routines, ConditionWaitsResumeInTheOrderTheyBegan) {
    bool first = false, second = false;
    auto waiter = [](Recorder& r, bool& a, bool& b, std::string tag) -> Routine {
        co_await WaitUntil([&a] { return a; });
        r.Note(tag + "1");
        co_await WaitWhile([&b] { return !b; });
        r.Note(tag + "2");
    };
    // This routine uses its captures after it has resumed, so the lambda object itself must stay
    // alive until the routine ends; as a local of the test it does.
    auto starter = [&](Recorder& r) -> Routine {
        co_await WaitUntil([&first] { return first; });
        r.Note("s1");
        r.StartCoroutine(waiter(r, second, second, "x"));  // waits at once, on `second`
        r.StartCoroutine(waiter(r, second, second, "y"));
        co_await WaitUntil([&second] { return second; });
        r.Note("s2");
    };
    rec->StartCoroutine(waiter(*rec, first, second, "a"));
    rec->StartCoroutine(starter(*rec));
    rec->StartCoroutine(waiter(*rec, first, second, "b"));
    world.Frame();
    EXPECT_EQ(Joined(), "");
    first = true;
    world.Frame();
    // While s resumes, x and y begin their waits before s begins its second one, and b begins its
    // second wait last. That leaves the order a, x, y, s, b for the next condition.
    EXPECT_EQ(Joined(), "R:a1,R:s1,R:b1") << "in the order they began, nothing twice";
    rec->StartCoroutine(waiter(*rec, second, second, "c"));  // begins after all of them
    second = true;
    world.Frame();
    EXPECT_EQ(Joined(), "R:a2,R:x1,R:y1,R:s2,R:b2,R:c1") << "each in the place its wait began";
    world.Frame();
    // The second condition of x, y and c already held when they reached it, yet each waited for
    // the next frame: a condition wait does not go straight through.
    EXPECT_EQ(Joined(), "R:x2,R:y2,R:c2");
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);

    // A stopped routine's wait never resumes, and the others keep their order around it.
    bool third = false;
    rec->StartCoroutine(waiter(*rec, third, third, "p"));
    Coroutine q = rec->StartCoroutine(waiter(*rec, third, third, "q"));
    rec->StartCoroutine(waiter(*rec, third, third, "r"));
    world.Frame();
    rec->StopCoroutine(q);
    third = true;
    world.Frame();
    // Both waits of a routine depend on the same flag, so the first frame gives p1 and r1 and this
    // second one p2 and r2.
    world.Frame();
    EXPECT_EQ(Joined(), "R:p1,R:r1,R:p2,R:r2");
}

}  // namespace
