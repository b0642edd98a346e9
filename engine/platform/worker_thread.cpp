#include "engine/platform/worker_thread.h"

#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace engine {

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    for (auto& chore : chores_) chore();
}

void WorkerThread::StartLocked() {
    if (thread_.joinable() || stopping_) return;
    thread_ = std::thread([this] { Run(); });
    pthread_setname_np(thread_.native_handle(), name_);
}

void WorkerThread::Submit(std::shared_ptr<Job> job) {
    // Counting comes first: a job that finished before it was counted could make done_ larger than
    // pending_, and Poll's subtraction would wrap around.
    Expect(1);
    Enqueue(std::move(job));
}

void WorkerThread::Expect(size_t count) {
    std::lock_guard lock(mutex_);
    pending_ += count;
}

void WorkerThread::Enqueue(std::shared_ptr<Job> job) {
    {
        std::lock_guard lock(mutex_);
        todo_.push_back(std::move(job));
        StartLocked();
    }
    wake_.notify_one();
}

void WorkerThread::Forget() {
    {
        std::lock_guard lock(mutex_);
        --pending_;
    }
    idle_.notify_all();
}

// No wake here: the thread, quick to free a picture, would be asleep again by the next one, and a
// frame that lets go of a list of pictures paid a wake, a system call, for each.
void WorkerThread::Post(std::function<void()> chore) {
    constexpr size_t kBatch = 64;  // a bound on what waits when nothing flushes
    bool full = false;
    {
        std::lock_guard lock(mutex_);
        chores_.push_back(std::move(chore));
        full = chores_.size() >= kBatch;
        StartLocked();
    }
    if (full) wake_.notify_one();
}

void WorkerThread::Flush() {
    bool waiting = false;
    {
        std::lock_guard lock(mutex_);
        waiting = !chores_.empty();
    }
    if (waiting) wake_.notify_one();
}

size_t WorkerThread::Poll(size_t most) {
    {
        std::lock_guard lock(mutex_);
        if (done_.empty()) return 0;
        if (done_.size() <= most) {
            handing_.swap(done_);  // both keep their capacity: no allocation on either thread
        } else {
            // With 5 finished and `most` 2, the first two move out, three stay in done_, and
            // pending_ falls from 5 to 3.
            const auto end = done_.begin() + static_cast<std::ptrdiff_t>(most);
            std::move(done_.begin(), end, std::back_inserter(handing_));
            done_.erase(done_.begin(), end);
        }
        pending_ -= handing_.size();
    }
    const size_t count = handing_.size();
    // The lock is released by now, so a HandOver may submit further jobs.
    for (auto& job : handing_) job->HandOver();
    handing_.clear();
    return count;
}

size_t WorkerThread::Pending() {
    std::lock_guard lock(mutex_);
    return pending_;
}

size_t WorkerThread::WaitAll() {
    {
        std::unique_lock lock(mutex_);
        // Unequal counts mean a job is expected, queued or running. Forget can make them equal
        // too, which is why it notifies idle_.
        idle_.wait(lock, [&] { return pending_ == done_.size(); });
    }
    return Poll();
}

void WorkerThread::Run() {
    std::unique_lock lock(mutex_);
    std::vector<std::function<void()>> chores;
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !todo_.empty() || !chores_.empty(); });
        if (stopping_) return;
        if (!chores_.empty()) {
            // Swapping the list out lets other threads post while these chores run unlocked.
            chores.swap(chores_);
            lock.unlock();
            for (auto& chore : chores) chore();
            chores.clear();
            lock.lock();
            continue;
        }
        std::shared_ptr<Job> job = std::move(todo_.front());
        todo_.erase(todo_.begin());
        lock.unlock();
        job->Run();
        lock.lock();
        done_.push_back(std::move(job));
        idle_.notify_all();
    }
}

}  // namespace engine
