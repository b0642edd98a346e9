// The preference store's frame commit: 1,000 writes made during a frame and committed at its end,
// as the game commits them, against the same 1,000 upserts in one raw SQLite transaction with the
// same journal (WAL), sync mode (NORMAL) and table, followed by the same (empty) frame. Both are
// timed in alternation inside one benchmark; the ratio is store / raw (goal ≤ 1.2).
// The older figure (raw upserts each in its own transaction) is kept for what batching buys.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWrites = 1000;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("hallpass-bench-store-" + std::to_string(getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kWrites; ++i) k.push_back("ITEMS" + std::to_string(i));
        return k;
    }();
    return keys;
}

class RawStore {
public:
    explicit RawStore(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                     "WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, 0, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert_, nullptr);
    }
    ~RawStore() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    // One transaction for all of them, as the store's commit does.
    void WriteAllInOneTransaction(int value) {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        WriteAll(value);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Autocommit: every statement is its own transaction.
    void WriteAll(int value) {
        for (const std::string& key : Keys()) {
            sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 2, value);
            sqlite3_step(upsert_);
            sqlite3_reset(upsert_);
        }
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

void FrameOfWrites(int value) {
    for (const std::string& key : Keys()) engine::PlayerPrefs::SetInt(key, value);
    engine::PlayerPrefs::Save();
}

void BM_Store_FrameOf1000Writes(benchmark::State& state) {
    Folder folder;
    engine::DataFolder::Set(folder.path);
    engine::PlayerPrefs::Reopen();
    int value = 0;
    for (auto _ : state) FrameOfWrites(++value);
    engine::PlayerPrefs::Close();
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_Store_FrameOf1000Writes)->Unit(benchmark::kMillisecond);

void BM_RawSqlite_1000UpsertsOwnTransactions(benchmark::State& state) {
    Folder folder;
    RawStore raw(folder.path / "raw.sqlite");
    int value = 0;
    for (auto _ : state) raw.WriteAll(++value);
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_RawSqlite_1000UpsertsOwnTransactions)->Unit(benchmark::kMillisecond);

// Both, interleaved in one run, so the ratio compares like with like.
void BM_Store_RatioRawOverFrame(benchmark::State& state) {
    Folder folder;
    engine::DataFolder::Set(folder.path);
    engine::PlayerPrefs::Reopen();
    RawStore raw(folder.path / "raw.sqlite");
    using Clock = std::chrono::steady_clock;
    Clock::duration frame{}, single{};
    int value = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        FrameOfWrites(++value);
        const auto t1 = Clock::now();
        raw.WriteAll(value);
        const auto t2 = Clock::now();
        frame += t1 - t0;
        single += t2 - t1;
    }
    engine::PlayerPrefs::Close();
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = std::chrono::duration<double, std::milli>(frame).count() / n;
    state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(single).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(single).count() / std::chrono::duration<double>(frame).count();
}
BENCHMARK(BM_Store_RatioRawOverFrame)->Unit(benchmark::kMillisecond);

// The game's way: writes during the frame, one commit at its end (the store's frame-end hook).
void BM_Store_FrameEndCommitVsOneRawTransaction(benchmark::State& state) {
    Folder folder;
    engine::DataFolder::Set(folder.path);
    engine::PlayerPrefs::Reopen();
    RawStore raw(folder.path / "raw.sqlite");
    engine::World world;
    using Clock = std::chrono::steady_clock;
    Clock::duration store{}, rawTime{};
    int value = 0;
    for (auto _ : state) {
        ++value;
        const auto t0 = Clock::now();
        for (const std::string& key : Keys()) engine::PlayerPrefs::SetInt(key, value);
        world.Frame();
        const auto t1 = Clock::now();
        raw.WriteAllInOneTransaction(value);
        world.Frame();
        const auto t2 = Clock::now();
        store += t1 - t0;
        rawTime += t2 - t1;
    }
    engine::PlayerPrefs::Close();
    const double n = static_cast<double>(state.iterations());
    state.counters["store_ms"] = std::chrono::duration<double, std::milli>(store).count() / n;
    state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(rawTime).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(store).count() / std::chrono::duration<double>(rawTime).count();
}
BENCHMARK(BM_Store_FrameEndCommitVsOneRawTransaction)->Unit(benchmark::kMillisecond);

}  // namespace
