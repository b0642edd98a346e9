// Work done on the engine's worker thread: a routine that awaits it resumes in a later frame with
// the whole result, handed over at the start of that frame, in the order the work was asked for;
// work that throws ends failed with its text; work whose world is gone is dropped quietly.
#include "engine/platform/background_work.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

struct Answer {
    std::vector<int> values;
    std::thread::id thread;
};

class Asking : public engine::Component {
public:
    engine::Routine Ask(int n, bool fail) {
        auto work = engine::BackgroundWork<Answer>::Run([n, fail] {
            if (fail) throw std::runtime_error("the document is not JSON");
            Answer a;
            for (int i = 0; i < n; ++i) a.values.push_back(i % 7);
            a.thread = std::this_thread::get_id();
            return a;
        });
        asked.push_back(n);
        co_await work;
        results.push_back({n, work.Result().values.size(), work.Result().thread, work.Error(), work.Failed(),
                           engine::Time::frameCount()});
    }
    struct Result {
        int n;
        size_t size;
        std::thread::id thread;
        std::string error;
        bool failed;
        uint64_t frame;
    };
    std::vector<int> asked;
    std::vector<Result> results;
};

TEST(BackgroundWorkTest, RoutinesResumeInAskedOrderWithWholeResultsFromAnotherThread) {
    engine::World world;
    auto* a = world.CreateObject("Asking")->AddComponent<Asking>();
    const uint64_t asked = engine::Time::frameCount();
    a->StartCoroutine(a->Ask(100000, false));
    a->StartCoroutine(a->Ask(3, true));
    a->StartCoroutine(a->Ask(5, false));
    EXPECT_EQ(a->asked, (std::vector<int>{100000, 3, 5})) << "each routine ran up to its wait";
    EXPECT_TRUE(a->results.empty()) << "nothing is handed over inside the call";
    for (int i = 0; i < 2000 && a->results.size() < 3; ++i) {
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(a->results.size(), 3u);
    EXPECT_EQ(a->results[0].n, 100000);
    EXPECT_EQ(a->results[0].size, 100000u) << "whole";
    EXPECT_NE(a->results[0].thread, std::this_thread::get_id()) << "off the main thread";
    EXPECT_FALSE(a->results[0].failed);
    EXPECT_EQ(a->results[1].n, 3);
    EXPECT_TRUE(a->results[1].failed);
    EXPECT_EQ(a->results[1].error, "the document is not JSON");
    EXPECT_EQ(a->results[1].size, 0u) << "a failed work's result is the default";
    EXPECT_EQ(a->results[2].n, 5);
    EXPECT_EQ(a->results[2].size, 5u);
    for (const auto& r : a->results) EXPECT_GT(r.frame, asked);
    EXPECT_EQ(engine::BackgroundWorker::Pending(), 0u);
}

TEST(BackgroundWorkTest, WorkWhoseWorldIsGoneIsDroppedQuietly) {
    {
        engine::World world;
        auto* a = world.CreateObject("Asking")->AddComponent<Asking>();
        a->StartCoroutine(a->Ask(1000, false));
    }
    engine::BackgroundWorker::WaitAll();  // handed over with no World: its waiter went with it
    EXPECT_EQ(engine::BackgroundWorker::Pending(), 0u);
}

}  // namespace
