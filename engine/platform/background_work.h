#pragma once
// Work that would hold a frame for milliseconds (reading a large downloaded document), done on the
// engine's worker thread and handed over whole.
//
//   auto reading = engine::BackgroundWork<Parsed>::Run([text = request.TakeBody()] { return Parse(text); });
//   co_await reading;                          // inside a Routine
//   const Parsed& parsed = reading.Result();
//
// The work runs on a thread of its own, so it must own what it reads (capture by value) and touch
// nothing of the main thread's: no objects, no components, no log. Its result is handed to the main
// thread in the first frame that begins after it ended (Poll, from the web subsystem's BeginFrame),
// so a routine awaiting it resumes in that frame's routine phase. Work whose every handle is gone
// still runs to its end and is then dropped. Work that throws ends with Failed() and a default result.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/routine.h"

namespace engine {

// The untyped part: one piece of work and its hand-over.
class BackgroundTask {
public:
    BackgroundTask() = default;  // an empty handle
    static BackgroundTask Start(std::function<void()> work);

    bool IsDone() const;
    // The exception's text when the work threw; empty otherwise.
    const std::string& Error() const;

    bool await_ready() const;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

    explicit operator bool() const { return static_cast<bool>(state_); }
    struct State;

private:
    explicit BackgroundTask(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

template <class T>
class BackgroundWork {
public:
    BackgroundWork() = default;
    static BackgroundWork Run(std::function<T()> work) {
        auto result = std::make_shared<T>();
        BackgroundTask task = BackgroundTask::Start([result, work = std::move(work)] { *result = work(); });
        return BackgroundWork(std::move(task), std::move(result));
    }

    bool IsDone() const { return task_.IsDone(); }
    bool Failed() const { return IsDone() && !task_.Error().empty(); }
    const std::string& Error() const { return task_.Error(); }
    // The work's result once done; a default T before (and when the work threw).
    const T& Result() const {
        static const T nothing{};
        return IsDone() && result_ ? *result_ : nothing;
    }

    bool await_ready() const { return task_.await_ready(); }
    void await_suspend(Routine::Handle h) { task_.await_suspend(h); }
    void await_resume() const noexcept {}

private:
    BackgroundWork(BackgroundTask task, std::shared_ptr<T> result) : task_(std::move(task)), result_(std::move(result)) {}
    BackgroundTask task_;
    std::shared_ptr<T> result_;  // written by the worker until done, then read on the main thread
};

namespace BackgroundWorker {

// Hands finished work to its handles (their signals fire). Main thread.
void Poll();
// Work started and not yet handed over.
size_t Pending();
// Holds the calling thread until all started work has finished and been handed over.
void WaitAll();

}  // namespace BackgroundWorker

}  // namespace engine
