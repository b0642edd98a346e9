// The round event bus: one Raise to 1, 8 and 64 listeners against direct std::function calls to the
// same handlers, timed in alternating batches inside one benchmark so both see the same machine
// state. The bus also holds one listener on each of the other fifteen event classes, registered
// first, so the class lookup walks past all of them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "game/rounds/Events/BossCountdownBegunEvent.h"
#include "game/rounds/Events/BossKilledEvent.h"
#include "game/rounds/Events/BossSpawnRequestEvent.h"
#include "game/rounds/Events/BossSpawnedEvent.h"
#include "game/rounds/Events/CheckpointEndEvent.h"
#include "game/rounds/Events/CheckpointStartEvent.h"
#include "game/rounds/Events/DestroyCurrentEnemiesRequestEvent.h"
#include "game/rounds/Events/EnemySpawnRequestEvent.h"
#include "game/rounds/Events/FinishedRoundsEvent.h"
#include "game/rounds/Events/FirstRoundEvent.h"
#include "game/rounds/Events/LastRoundEvent.h"
#include "game/rounds/Events/ObjectSpawnRequestEvent.h"
#include "game/rounds/Events/PreperationEndEvent.h"
#include "game/rounds/Events/PreperationStartEvent.h"
#include "game/rounds/Events/RoundEndEvent.h"
#include "game/rounds/Events/RoundEvents.h"
#include "game/rounds/Events/RoundStartEvent.h"

using namespace RoundManager;
using namespace RoundManager::Events;

namespace {

// One counter serves all the handlers, so each does as little work as possible and the timings
// show mostly the cost of reaching it. The count is a plain long, so raises must stay on one
// thread.
struct Handler {
    long hits = 0;
    // Reads the event's round, so the argument is really used. Both benchmarks pass the address of
    // a live Round, so the comparison adds 1; a null round would add 0.
    void OnRoundStart(const RoundStartEvent& e) { hits += e.Round() != nullptr; }
    void OnRoundEnd(const RoundEndEvent&) { ++hits; }
    void OnFirstRound(const FirstRoundEvent&) { ++hits; }
    void OnLastRound(const LastRoundEvent&) { ++hits; }
    void OnFinishedRounds(const FinishedRoundsEvent&) { ++hits; }
    void OnPreperationStart(const PreperationStartEvent&) { ++hits; }
    void OnPreperationEnd(const PreperationEndEvent&) { ++hits; }
    void OnCheckpointStart(const CheckpointStartEvent&) { ++hits; }
    void OnCheckpointEnd(const CheckpointEndEvent&) { ++hits; }
    void OnBossCountdownBegun(const BossCountdownBegunEvent&) { ++hits; }
    void OnBossSpawnRequest(const BossSpawnRequestEvent&) { ++hits; }
    void OnBossSpawned(const BossSpawnedEvent&) { ++hits; }
    void OnBossKilled(const BossKilledEvent&) { ++hits; }
    void OnEnemySpawnRequest(const EnemySpawnRequestEvent&) { ++hits; }
    void OnObjectSpawnRequest(const ObjectSpawnRequestEvent&) { ++hits; }
    void OnDestroyCurrentEnemiesRequest(const DestroyCurrentEnemiesRequestEvent&) { ++hits; }
};

// Every class but RoundStartEvent gets one listener on `h`.
void AddOtherClasses(RoundEvents& bus, Handler& h) {
    // All fifteen share one Handler. The benchmarks raise only RoundStartEvent, which is absent
    // here, so these registrations lengthen the lookup without adding handler calls.
    bus.AddListener(MakeListener<&Handler::OnRoundEnd>(h));
    bus.AddListener(MakeListener<&Handler::OnFirstRound>(h));
    bus.AddListener(MakeListener<&Handler::OnLastRound>(h));
    bus.AddListener(MakeListener<&Handler::OnFinishedRounds>(h));
    bus.AddListener(MakeListener<&Handler::OnPreperationStart>(h));
    bus.AddListener(MakeListener<&Handler::OnPreperationEnd>(h));
    bus.AddListener(MakeListener<&Handler::OnCheckpointStart>(h));
    bus.AddListener(MakeListener<&Handler::OnCheckpointEnd>(h));
    bus.AddListener(MakeListener<&Handler::OnBossCountdownBegun>(h));
    bus.AddListener(MakeListener<&Handler::OnBossSpawnRequest>(h));
    bus.AddListener(MakeListener<&Handler::OnBossSpawned>(h));
    bus.AddListener(MakeListener<&Handler::OnBossKilled>(h));
    bus.AddListener(MakeListener<&Handler::OnEnemySpawnRequest>(h));
    bus.AddListener(MakeListener<&Handler::OnObjectSpawnRequest>(h));
    bus.AddListener(MakeListener<&Handler::OnDestroyCurrentEnemiesRequest>(h));
}

using Clock = std::chrono::steady_clock;
// Raises between two clock reads, enough to spread the cost of reading the clock. Both divisors
// below use it too, so changing it keeps the results per call.
constexpr int kBatch = 256;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The library's own time per iteration covers both halves together, so the counters set at the end
// are the figures to compare.
void BM_RaiseVsDirectCalls(benchmark::State& state) {
    const auto listeners = static_cast<size_t>(state.range(0));
    RoundEvents bus;
    Handler other;
    AddOtherClasses(bus, other);
    // Each Handler has its own allocation because the lambdas below keep its raw address; stored
    // by value, the handlers would move when the vector grows.
    std::vector<std::unique_ptr<Handler>> handlers;
    std::vector<std::function<void(const RoundStartEvent&)>> direct;
    for (size_t i = 0; i < listeners; ++i) {
        handlers.push_back(std::make_unique<Handler>());
        Handler* h = handlers.back().get();
        bus.AddListener(MakeListener<&Handler::OnRoundStart>(*h));
        // Captures the pointer by value, since `h` itself ends with each pass of the loop. The bus
        // listener and this function share one Handler, so both sides touch the same counter.
        direct.emplace_back([h](const RoundStartEvent& e) { h->OnRoundStart(e); });
    }
    Round round;
    // Built once, outside the timed part, so neither side pays for making the event.
    const RoundStartEvent event(&round);
    // The braces matter: a duration declared without them starts with an indeterminate value, and
    // these are summed into.
    Clock::duration busTime{}, directTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) bus.Raise(event);
        // Ends the bus half and starts the direct half, so no time falls between them.
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            for (const auto& f : direct) f(event);
        const auto t2 = Clock::now();
        busTime += t1 - t0;
        directTime += t2 - t1;
    }
    // Handler calls per side: 1000 iterations with 8 listeners give 1000 * 256 * 8 = 2,048,000.
    // Converting to double first keeps the product out of integer arithmetic.
    const double calls = static_cast<double>(state.iterations()) * kBatch * static_cast<double>(listeners);
    const double busNs = Seconds(busTime) * 1e9 / calls;
    const double directNs = Seconds(directTime) * 1e9 / calls;
    state.counters["bus_ns_per_listener"] = busNs;
    state.counters["direct_ns_per_listener"] = directNs;
    // Above 1 means the bus costs more per listener than a direct call.
    state.counters["ratio"] = busNs / directNs;
    // Gives the counts a visible use, so the compiler cannot drop the handlers' increments as dead
    // work.
    long total = 0;
    for (const auto& h : handlers) total += h->hits;
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_RaiseVsDirectCalls)->Arg(1)->Arg(8)->Arg(64);

// A Raise of a class nobody listens to, against one direct std::function call. `others` is how
// many other classes have listeners (the lookup walks them all before giving up).
void BM_RaiseWithNoListener(benchmark::State& state) {
    RoundEvents bus;
    Handler other;
    // The argument is only a switch: any value above 0 registers all fifteen, so it must be 15 to
    // label the run truthfully.
    if (state.range(0) > 0) AddOtherClasses(bus, other);
    // Never added to the bus; only the direct function reaches it.
    Handler target;
    const std::function<void(const RoundStartEvent&)> one = [&target](const RoundStartEvent& e) {
        target.OnRoundStart(e);
    };
    Round round;
    const RoundStartEvent event(&round);
    Clock::duration busTime{}, directTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) bus.Raise(event);
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) one(event);
        const auto t2 = Clock::now();
        busTime += t1 - t0;
        directTime += t2 - t1;
    }
    // No listener factor here: one raise is set against one call.
    const double raises = static_cast<double>(state.iterations()) * kBatch;
    state.counters["bus_ns_per_raise"] = Seconds(busTime) * 1e9 / raises;
    state.counters["one_direct_call_ns"] = Seconds(directTime) * 1e9 / raises;
    // Both sides share the same divisor, so the plain quotient of the totals equals the ratio of
    // the two counters above.
    state.counters["ratio"] = Seconds(busTime) / Seconds(directTime);
    benchmark::DoNotOptimize(target.hits);
}
// The gap in bus_ns_per_raise between the 0 and 15 runs is what the other classes add to a raise.
BENCHMARK(BM_RaiseWithNoListener)->Arg(0)->Arg(15);

}  // namespace
