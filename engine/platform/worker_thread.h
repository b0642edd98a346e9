#pragma once
// One thread that does jobs in the order they were given and hands each back to the main thread
// whole: what the picture decoder and background work are built on.
//
//   struct Parse : engine::WorkerThread::Job {
//       void Run() override { ... }       // on the worker thread: owns what it reads
//       void HandOver() override { ... }  // on the main thread, from Poll
//   };
//   worker.Submit(std::make_shared<Parse>(...));
//   worker.Poll();                         // each frame
//
// A job is pending from Submit (or Expect) until Poll hands it over; jobs are handed over in the
// order they finished, which with one thread is the order they were queued. A job whose every
// other holder is gone still runs to its end and is then dropped. Chores are work with nothing
// handed back (freeing what the main thread let go of): they wait for Flush (or the next job, or
// a full batch), so the many a frame may post cost it one wake, and then go before the next job.
// The thread starts with the first job or chore; destroying the worker stops it after the job under
// way, drops the jobs not yet run and does the chores left where it is destroyed.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerThread {
public:
    struct Job {
        virtual ~Job() = default;
        virtual void Run() = 0;       // on the worker thread
        virtual void HandOver() = 0;  // on the main thread, in Poll
    };

    // `name` is the thread's, as tools show it (15 characters at most).
    explicit WorkerThread(const char* name) : name_(name) {}
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Any thread. Submit = Expect(1), then Enqueue.
    void Submit(std::shared_ptr<Job> job);
    // Jobs that another thread will queue later (Enqueue) or give up on (Forget) count as pending
    // from now on, so WaitAll waits for them too.
    void Expect(size_t count);
    void Enqueue(std::shared_ptr<Job> job);
    void Forget();
    void Post(std::function<void()> chore);
    // Wakes the thread for the chores posted since the last wake, if any.
    void Flush();

    // Main thread. Hands over at most `most` finished jobs, the earliest first; returns how many.
    size_t Poll(size_t most = SIZE_MAX);
    size_t Pending();
    // Holds the calling thread until every pending job has finished, then hands them all over;
    // returns how many.
    size_t WaitAll();

private:
    void StartLocked();
    void Run();

    const char* name_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::shared_ptr<Job>> todo_;  // a few at a time: taken from the front
    std::vector<std::function<void()>> chores_;
    std::vector<std::shared_ptr<Job>> done_;
    std::vector<std::shared_ptr<Job>> handing_;  // main thread only: the jobs Poll hands over
    size_t pending_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
