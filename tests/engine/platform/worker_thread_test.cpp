// The worker thread the picture decoder and background work stand on: jobs run off the calling
// thread in the order given and come back only through Poll, no more than asked for; jobs another
// thread will bring count as pending from the start; chores are all done, at the latest when the
// worker ends.
#include "engine/platform/worker_thread.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Recorded : engine::WorkerThread::Job {
    Recorded(std::string n, std::vector<std::string>& handed, std::atomic<int>& ran) : name(std::move(n)), handed(handed), ran(ran) {}
    void Run() override {
        offThread = std::this_thread::get_id() != mainThread;
        ++ran;
    }
    void HandOver() override { handed.push_back(name + (offThread ? "" : " (ran on the caller)")); }
    std::string name;
    std::vector<std::string>& handed;
    std::atomic<int>& ran;
    bool offThread = false;
    static inline std::thread::id mainThread = std::this_thread::get_id();
};

void WaitFor(const std::atomic<int>& count, int target) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (count < target && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(WorkerThreadTest, JobsRunOffTheCallerInOrderAndComeBackOnlyThroughPoll) {
    engine::WorkerThread worker("test worker");
    std::vector<std::string> handed;
    std::atomic<int> ran{0};
    for (const char* name : {"a", "b", "c"}) worker.Submit(std::make_shared<Recorded>(name, handed, ran));
    EXPECT_EQ(worker.Pending(), 3u);
    WaitFor(ran, 3);
    EXPECT_TRUE(handed.empty()) << "nothing is handed over outside Poll";
    EXPECT_EQ(worker.Poll(2), 2u);
    EXPECT_EQ(handed, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(worker.Pending(), 1u);
    EXPECT_EQ(worker.Poll(), 1u);
    EXPECT_EQ(worker.Poll(), 0u);
    EXPECT_EQ(handed, (std::vector<std::string>{"a", "b", "c"}));

    // Two expected from another thread: one brought, one given up; WaitAll waits for both.
    worker.Expect(2);
    EXPECT_EQ(worker.Pending(), 2u);
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        worker.Enqueue(std::make_shared<Recorded>("d", handed, ran));
        worker.Forget();
    });
    EXPECT_EQ(worker.WaitAll(), 1u);
    other.join();
    EXPECT_EQ(handed.back(), "d");
    EXPECT_EQ(worker.Pending(), 0u);
}

// Chores wait for a flush and are then done on the thread; what no flush reached is done when the
// worker ends.
TEST(WorkerThreadTest, ChoresAreDoneOnTheThreadOnceFlushedAndAllByTheTimeTheWorkerEnds) {
    std::atomic<int> done{0}, onThread{0};
    const std::thread::id caller = std::this_thread::get_id();
    auto chore = [&] {
        ++done;
        if (std::this_thread::get_id() != caller) ++onThread;
    };
    {
        engine::WorkerThread worker("test chores");
        for (int i = 0; i < 10; ++i) worker.Post(chore);
        worker.Flush();
        WaitFor(done, 10);
        EXPECT_EQ(onThread, 10);
        for (int i = 0; i < 1000; ++i) worker.Post(chore);
    }
    EXPECT_EQ(done, 1010);
}

}  // namespace
