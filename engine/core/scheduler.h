#pragma once
// The routine scheduler of a World: owns the frames of started routines and the queues they wait
// in. Timed waits are kept in time-ordered heaps, so a frame costs nothing per waiting routine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // Takes the routine's frame without running it; `Resume` then runs it to its first wait. Split
    // in two so the owner can list the routine before its first step (which may stop it).
    RoutineId Adopt(Routine routine, SlotId owner);
    void Resume(RoutineId id);
    // Adopt and run the first step; an empty id when the routine finished in that first step.
    RoutineId Start(Routine routine, SlotId owner);
    // Stops a routine; a routine that is running right now is stopped when it next waits.
    void Stop(RoutineId id);
    bool Running(RoutineId id) const;
    size_t RunningCount() const { return running_; }

    // Waits, called by the awaitables with the innermost suspended coroutine.
    void WaitScaled(Routine::Handle leaf, double seconds);
    void WaitReal(Routine::Handle leaf, double seconds);
    void WaitNextFrame(Routine::Handle leaf);
    void WaitEndOfFrame(Routine::Handle leaf);
    void WaitCondition(Routine::Handle leaf, std::function<bool()> condition, bool resumeWhen);
    void WaitRoutine(Routine::Handle leaf, RoutineId target);
    void WaitSignal(Routine::Handle leaf, std::vector<RoutineId>& waiters);
    // Signal fired: these waiters resume in the next routine phase.
    void MakeReady(const std::vector<RoutineId>& ids);
    // Nesting: the coroutine to resume next for this routine.
    void SetLeaf(RoutineId id, std::coroutine_handle<> leaf);
    void MarkFinished(RoutineId id);

    // The clock that new waits count from; set at the start of every frame.
    void SetClock(double time, double realTime, uint64_t frame) {
        time_ = time;
        realTime_ = realTime;
        frame_ = frame;
        nextFrame_.frame = frame;
    }
    detail::NextFrameQueue& nextFrameQueue() { return nextFrame_; }

    // Frame phases. `time` is the scaled game time, `realTime` the real time, both in seconds.
    void RunRoutinePhase(double time, double realTime, uint64_t frame);
    void RunEndOfFramePhase();
    void StopAll();

private:
    // Kept small (24 bytes): a frame resumes every waiting routine's slot, so slots must stay in
    // cache. Routines awaiting another's end are rare and live in `waiters_`.
    struct Slot {
        Routine::Handle root{};
        std::coroutine_handle<> leaf{};
        uint32_t generation = 1;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;  // the outermost routine reached its end
    };
    struct Timer {
        double due;
        uint64_t seq;
        uint64_t frame;  // frame the wait began in; a wait never ends in the frame it began
        RoutineId id;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct Condition {
        RoutineId id;
        std::function<bool()> test;
        bool resumeWhen;
        uint64_t frame;
    };
    using TimerHeap = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

    Slot* Find(RoutineId id);
    const Slot* Find(RoutineId id) const;
    RoutineId IdOf(Routine::Handle leaf) const { return leaf.promise().id; }
    void Finish(uint32_t index);
    void Step(RoutineId id);
    void Settle(uint32_t index);  // after a step that finished or was stopped
    void RunTimers(TimerHeap& heap, double now, uint64_t frame);
    void RunConditions(uint64_t frame);

    std::vector<Slot> slots_;
    std::unordered_map<uint32_t, std::vector<RoutineId>> waiters_;  // by slot index
    std::vector<uint32_t> free_;
    size_t running_ = 0;
    uint64_t seq_ = 0;
    uint64_t frame_ = 0;
    double time_ = 0, realTime_ = 0;
    TimerHeap scaled_, real_;
    detail::NextFrameQueue nextFrame_;
    std::vector<detail::NextFrameQueue::Waiting> nextFrameRunning_;
    std::vector<RoutineId> endOfFrame_;
    std::vector<Condition> conditions_;
    std::vector<Condition> arrived_;  // waits begun while conditions_ is being tested
    bool testingConditions_ = false;
    std::vector<RoutineId> ready_;
    std::vector<RoutineId> readyRunning_;  // the ready routines being resumed
};

}  // namespace engine
