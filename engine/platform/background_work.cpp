#include "engine/platform/background_work.h"

#include <cassert>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

struct BackgroundTask::State {
    std::function<void()> work;  // run and then dropped by the worker
    std::string error;           // written by the worker, read on the main thread after hand-over
    bool done = false;           // main thread only
    Signal finished;
};

namespace {

using State = BackgroundTask::State;

// One worker thread, in the shape of the picture decoder's: work is rare and large, and one
// thread keeps the hand-over order the order it was asked for.
class Worker {
public:
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Submit(std::shared_ptr<State> state) {
        {
            std::lock_guard lock(mutex_);
            todo_.push_back(std::move(state));
            ++pending_;
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }

    void Poll() {
        {
            std::lock_guard lock(mutex_);
            if (done_.empty()) return;
            handing_.swap(done_);
            pending_ -= handing_.size();
        }
        for (auto& s : handing_) {
            s->done = true;
            s->finished.Fire();
        }
        handing_.clear();
    }

    size_t Pending() {
        std::lock_guard lock(mutex_);
        return pending_;
    }

    void WaitAll() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return todo_.empty() && !busy_; });
        lock.unlock();
        Poll();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return stopping_ || !todo_.empty(); });
            if (stopping_) return;
            std::shared_ptr<State> s = std::move(todo_.front());
            todo_.pop_front();
            busy_ = true;
            lock.unlock();
            try {
                s->work();
            } catch (const std::exception& e) {
                s->error = e.what()[0] ? e.what() : "an error";
            } catch (...) {
                s->error = "an unknown error";
            }
            s->work = nullptr;  // what it captured is freed here, not on the main thread
            lock.lock();
            busy_ = false;
            done_.push_back(std::move(s));
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::shared_ptr<State>> todo_;
    std::vector<std::shared_ptr<State>> done_;
    std::vector<std::shared_ptr<State>> handing_;  // main thread only
    size_t pending_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

Worker& W() {
    static Worker worker;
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
