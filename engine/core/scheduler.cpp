#include "engine/core/scheduler.h"

#include <cassert>
#include <string>

#include "engine/core/log.h"

namespace engine {

Scheduler::Scheduler() { slots_.emplace_back(); }
Scheduler::~Scheduler() { StopAll(); }

Scheduler::Slot* Scheduler::Find(RoutineId id) {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.live && s.generation == id.generation ? &s : nullptr;
}

const Scheduler::Slot* Scheduler::Find(RoutineId id) const {
    return const_cast<Scheduler*>(this)->Find(id);
}

RoutineId Scheduler::Start(Routine routine, SlotId owner) {
    const RoutineId id = Adopt(std::move(routine), owner);
    Resume(id);
    return Find(id) ? id : RoutineId{};
}

RoutineId Scheduler::Adopt(Routine routine, SlotId owner) {
    if (!routine) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.root = routine.Release();
    s.leaf = s.root;
    (void)owner;  // the owner keeps the routine's id; the scheduler needs nothing of it
    s.live = true;
    s.running = false;
    s.stopRequested = false;
    s.finished = false;
    const RoutineId id{index, s.generation};
    s.root.promise().id = id;
    ++running_;
    return id;
}

void Scheduler::Stop(RoutineId id) {
    Slot* s = Find(id);
    if (!s) return;
    if (s->running) {
        s->stopRequested = true;  // destroyed when it next suspends
        return;
    }
    Finish(id.index);
}

bool Scheduler::Running(RoutineId id) const {
    const Slot* s = Find(id);
    return s && !s->stopRequested;
}

// Resume's body, inlined into the per-frame loop: a thousand routines a frame pay no call each.
[[gnu::always_inline]] inline void Scheduler::Step(RoutineId id) {
    if (id.index >= slots_.size()) return;
    Slot* s = &slots_[id.index];
    if (!s->live || s->generation != id.generation || s->stopRequested || s->running) return;
    s->running = true;
    s->leaf.resume();
    s = &slots_[id.index];  // the resumed routine may have started others: slots_ can have grown
    s->running = false;
    if (s->finished || s->stopRequested) [[unlikely]] Settle(id.index);
}

void Scheduler::Resume(RoutineId id) { Step(id); }

// Apart from Resume, so that the common step (the routine waits again) stays a short call.
[[gnu::noinline]] void Scheduler::Settle(uint32_t index) {
    Slot& s = slots_[index];
    if (s.finished && s.root.promise().error) {
        try {
            std::rethrow_exception(s.root.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine stopped by an error: ") + e.what());
        } catch (...) {
            Log::Error("routine stopped by an unknown error");
        }
    }
    Finish(index);
}

void Scheduler::Finish(uint32_t index) {
    Slot& s = slots_[index];
    if (!s.live) return;
    Routine::Handle root = s.root;
    std::vector<RoutineId> waiters;
    if (auto it = waiters_.find(index); it != waiters_.end()) {
        waiters = std::move(it->second);
        waiters_.erase(it);
    }
    s.root = {};
    s.leaf = {};
    s.live = false;
    s.stopRequested = false;
    ++s.generation;
    free_.push_back(index);
    --running_;
    root.destroy();  // destroys nested routine frames with it
    for (RoutineId w : waiters) Resume(w);
}

void Scheduler::SetLeaf(RoutineId id, std::coroutine_handle<> leaf) {
    if (Slot* s = Find(id)) s->leaf = leaf;
}

void Scheduler::MarkFinished(RoutineId id) {
    if (Slot* s = Find(id)) s->finished = true;
}

void Scheduler::WaitScaled(Routine::Handle leaf, double seconds) {
    SetLeaf(IdOf(leaf), leaf);
    scaled_.push({time_ + seconds, seq_++, frame_, IdOf(leaf)});
}

void Scheduler::WaitReal(Routine::Handle leaf, double seconds) {
    SetLeaf(IdOf(leaf), leaf);
    real_.push({realTime_ + seconds, seq_++, frame_, IdOf(leaf)});
}

void Scheduler::WaitNextFrame(Routine::Handle leaf) {
    const RoutineId id = IdOf(leaf);
    slots_[id.index].leaf = leaf;  // the routine is running, so its slot is live
    nextFrame_.waiting.push_back({id, frame_});
}

void Scheduler::WaitEndOfFrame(Routine::Handle leaf) {
    SetLeaf(IdOf(leaf), leaf);
    endOfFrame_.push_back(IdOf(leaf));
}

void Scheduler::WaitCondition(Routine::Handle leaf, std::function<bool()> condition, bool resumeWhen) {
    SetLeaf(IdOf(leaf), leaf);
    (testingConditions_ ? arrived_ : conditions_).push_back({IdOf(leaf), std::move(condition), resumeWhen, frame_});
}

// The waiting list stays where it is: a frame in which no condition comes true moves nothing. A
// routine that resumes leaves a hole, and the waits it (or what it starts) begins take that place,
// so the list keeps the order in which the waits began, as the routines see them next frame.
void Scheduler::RunConditions(uint64_t frame) {
    testingConditions_ = true;
    size_t n = conditions_.size(), w = 0;
    for (size_t i = 0; i < n; ++i) {
        Condition& c = conditions_[i];
        const bool live = Find(c.id) != nullptr;
        if (live && !(c.frame < frame && c.test() == c.resumeWhen)) {
            if (w != i) conditions_[w] = std::move(c);
            ++w;
            continue;
        }
        if (!live) continue;
        Resume(c.id);
        if (arrived_.empty()) continue;
        // Holes [w, i] are free; more new waits than that shift the untested rest back (rare).
        const size_t room = i + 1 - w, m = arrived_.size();
        if (m > room) {
            const auto at = conditions_.begin() + static_cast<std::ptrdiff_t>(i + 1);
            conditions_.insert(at, m - room, Condition{});
            n += m - room;
            i += m - room;
        }
        for (Condition& a : arrived_) conditions_[w++] = std::move(a);
        arrived_.clear();
    }
    conditions_.resize(w);
    // Begun by a condition's own test, with no hole to take: after the rest.
    for (Condition& a : arrived_) conditions_.push_back(std::move(a));
    arrived_.clear();
    testingConditions_ = false;
}

void Scheduler::WaitRoutine(Routine::Handle leaf, RoutineId target) {
    SetLeaf(IdOf(leaf), leaf);
    if (Find(target)) {
        waiters_[target.index].push_back(IdOf(leaf));
    } else {
        ready_.push_back(IdOf(leaf));
    }
}

void Scheduler::WaitSignal(Routine::Handle leaf, std::vector<RoutineId>& waiters) {
    SetLeaf(IdOf(leaf), leaf);
    waiters.push_back(IdOf(leaf));
}

void Scheduler::MakeReady(const std::vector<RoutineId>& ids) { ready_.insert(ready_.end(), ids.begin(), ids.end()); }

void Scheduler::RunTimers(TimerHeap& heap, double now, uint64_t frame) {
    std::vector<Timer> later;  // due, but begun in this very frame
    while (!heap.empty() && heap.top().due <= now + 1e-9) {
        Timer t = heap.top();
        heap.pop();
        if (!Find(t.id)) continue;  // stopped while waiting
        if (t.frame >= frame) {
            later.push_back(t);
            continue;
        }
        Resume(t.id);
    }
    for (const Timer& t : later) heap.push(t);
}

void Scheduler::RunRoutinePhase(double time, double realTime, uint64_t frame) {
    time_ = time;
    realTime_ = realTime;
    frame_ = frame;
    nextFrame_.frame = frame;
    RunTimers(scaled_, time, frame);
    RunTimers(real_, realTime, frame);

    // Two buffers swapped each frame: no allocation once they have grown.
    nextFrameRunning_.swap(nextFrame_.waiting);
    for (const auto& w : nextFrameRunning_) {
        if (w.frame < frame) {
            Step(w.id);
        } else {
            nextFrame_.waiting.push_back(w);
        }
    }
    nextFrameRunning_.clear();

    if (!conditions_.empty()) RunConditions(frame);

    if (!ready_.empty()) {
        // Swapped, not moved out, so both keep their capacity: a signal that fires (a request
        // or picture handed over) then queues its waiters without an allocation.
        readyRunning_.swap(ready_);
        for (RoutineId id : readyRunning_) Resume(id);
        readyRunning_.clear();
    }
}

void Scheduler::RunEndOfFramePhase() {
    std::vector<RoutineId> due;
    due.swap(endOfFrame_);
    for (RoutineId id : due) Resume(id);
}

void Scheduler::StopAll() {
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].live && !slots_[i].running) Finish(i);
    }
}

// --- Routine and the awaitables -------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        CurrentScheduler().SetLeaf(p.id, p.continuation);
        return p.continuation;
    }
    CurrentScheduler().MarkFinished(p.id);
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    promise_type& child = handle_.promise();
    child.id = parent.promise().id;
    child.continuation = parent;
    CurrentScheduler().SetLeaf(child.id, handle_);
    return handle_;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

bool Coroutine::running() const { return CurrentScheduler().Running(id_); }
bool Coroutine::await_ready() const noexcept { return !CurrentScheduler().Running(id_); }
void Coroutine::await_suspend(Routine::Handle h) { CurrentScheduler().WaitRoutine(h, id_); }

void WaitForSeconds::await_suspend(Routine::Handle h) const { CurrentScheduler().WaitScaled(h, seconds); }
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const { CurrentScheduler().WaitReal(h, seconds); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { CurrentScheduler().WaitEndOfFrame(h); }
void WaitUntil::await_suspend(Routine::Handle h) { CurrentScheduler().WaitCondition(h, std::move(condition), true); }
void WaitWhile::await_suspend(Routine::Handle h) { CurrentScheduler().WaitCondition(h, std::move(condition), false); }

void Signal::Fire() {
    fired_ = true;
    if (!waiters_.empty()) {
        // A request can end after its World is gone (aborted at shutdown): its waiters went with it.
        if (detail::currentScheduler) CurrentScheduler().MakeReady(waiters_);
        waiters_.clear();
    }
}

void Signal::await_suspend(Routine::Handle h) { CurrentScheduler().WaitSignal(h, waiters_); }

}  // namespace engine
