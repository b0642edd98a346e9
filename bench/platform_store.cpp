// The preference store's frame commit: 1,000 writes made during a frame and committed at its end,
// as the game commits them, against the same 1,000 upserts in one raw SQLite transaction with the
// same journal (WAL), sync mode (NORMAL) and table, followed by the same (empty) frame. Both are
// timed in alternation inside one benchmark; the ratio is store / raw (goal ≤ 1.2).
// The older figure (raw upserts each in its own transaction) is kept for what batching buys.
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/alternation.h"
#include "bench/raw_prefs_table.h"
#include "engine/core/world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/scratch_data_folder.h"

namespace {

constexpr int kWrites = 1000;

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kWrites; ++i) k.push_back("ITEMS" + std::to_string(i));
        return k;
    }();
    return keys;
}

// The 1,000 upserts, in one transaction as the store's commit makes them or each in its own.
void WriteAll(bench::RawPrefsTable& raw, int value) {
    for (const std::string& key : Keys()) raw.Upsert(key, value);
}
void WriteAllInOneTransaction(bench::RawPrefsTable& raw, int value) {
    raw.Begin();
    WriteAll(raw, value);
    raw.Commit();
}

void FrameOfWrites(int value) {
    for (const std::string& key : Keys()) engine::PlayerPrefs::SetInt(key, value);
    engine::PlayerPrefs::Save();
}

void BM_Store_FrameOf1000Writes(benchmark::State& state) {
    engine::ScratchDataFolder folder("bench-store");
    if (!folder.error().empty()) return state.SkipWithError(folder.error().c_str());
    int value = 0;
    for (auto _ : state) FrameOfWrites(++value);
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_Store_FrameOf1000Writes)->Unit(benchmark::kMillisecond);

void BM_RawSqlite_1000UpsertsOwnTransactions(benchmark::State& state) {
    engine::ScratchDataFolder folder("bench-store");
    if (!folder.error().empty()) return state.SkipWithError(folder.error().c_str());
    bench::RawPrefsTable raw(folder.path() / "raw.sqlite");
    int value = 0;
    for (auto _ : state) WriteAll(raw, ++value);
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_RawSqlite_1000UpsertsOwnTransactions)->Unit(benchmark::kMillisecond);

// Both, interleaved in one run, so the ratio compares like with like.
void BM_Store_RatioRawOverFrame(benchmark::State& state) {
    engine::ScratchDataFolder folder("bench-store");
    if (!folder.error().empty()) return state.SkipWithError(folder.error().c_str());
    bench::RawPrefsTable raw(folder.path() / "raw.sqlite");
    // The ratio here is raw ÷ frame: what one frame's commit saves over a transaction per write.
    bench::Alternation timed;
    int value = 0;
    for (auto _ : state) {
        ++value;
        timed.Baseline([&] { FrameOfWrites(value); });
        timed.Case([&] { WriteAll(raw, value); });
    }
    timed.Report<std::milli>(state, "raw_ms", "frame_ms");
}
BENCHMARK(BM_Store_RatioRawOverFrame)->Unit(benchmark::kMillisecond);

// The game's way: writes during the frame, one commit at its end (the store's frame-end hook).
void BM_Store_FrameEndCommitVsOneRawTransaction(benchmark::State& state) {
    engine::ScratchDataFolder folder("bench-store");
    if (!folder.error().empty()) return state.SkipWithError(folder.error().c_str());
    bench::RawPrefsTable raw(folder.path() / "raw.sqlite");
    engine::World world;
    bench::Alternation timed;
    int value = 0;
    for (auto _ : state) {
        ++value;
        timed.Case([&] {
            for (const std::string& key : Keys()) engine::PlayerPrefs::SetInt(key, value);
            world.Frame();
        });
        timed.Baseline([&] {
            WriteAllInOneTransaction(raw, value);
            world.Frame();
        });
    }
    timed.Report<std::milli>(state, "store_ms", "raw_ms");
}
BENCHMARK(BM_Store_FrameEndCommitVsOneRawTransaction)->Unit(benchmark::kMillisecond);

}  // namespace
