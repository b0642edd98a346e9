#include "engine/platform/background_work.h"

#include <exception>

#include "engine/platform/worker_thread.h"

namespace engine {

struct BackgroundTask::State : WorkerThread::Job {
    std::function<void()> work;  // run and then dropped by the worker
    std::string error;           // written by the worker, read on the main thread after hand-over
    bool done = false;           // main thread only
    Signal finished;

    void Run() override {
        try {
            work();
        } catch (const std::exception& e) {
            error = e.what()[0] ? e.what() : "an error";
        } catch (...) {
            error = "an unknown error";
        }
        work = nullptr;  // what it captured is freed here, not on the main thread
    }
    void HandOver() override {
        done = true;
        finished.Fire();
    }
};

namespace {

using State = BackgroundTask::State;

// One worker thread: work is rare and large, and one thread keeps the hand-over order the order
// it was asked for.
WorkerThread& W() {
    static WorkerThread worker("work");
    return worker;
}

const std::string& NoError() {
    static const std::string none;
    return none;
}

}  // namespace

BackgroundTask BackgroundTask::Start(std::function<void()> work) {
    auto s = std::make_shared<State>();
    s->work = std::move(work);
    W().Submit(s);
    return BackgroundTask(std::move(s));
}

bool BackgroundTask::IsDone() const { return state_ && state_->done; }
const std::string& BackgroundTask::Error() const { return state_ && state_->done ? state_->error : NoError(); }

bool BackgroundTask::await_ready() const { return !state_ || state_->finished.Fired(); }
void BackgroundTask::await_suspend(Routine::Handle h) { state_->finished.await_suspend(h); }

namespace BackgroundWorker {
void Poll() { W().Poll(); }
size_t Pending() { return W().Pending(); }
void WaitAll() { W().WaitAll(); }
}  // namespace BackgroundWorker

}  // namespace engine
