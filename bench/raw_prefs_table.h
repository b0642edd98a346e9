#pragma once
// The preference store's table opened straight through SQLite, with the store's journal (WAL) and
// sync mode (NORMAL): the baseline the store benchmarks set the game's commits against, and a
// second connection that reads back what the game committed.
#include <sqlite3.h>

#include <filesystem>
#include <string_view>

namespace bench {

class RawPrefsTable {
public:
    explicit RawPrefsTable(const std::filesystem::path& file) {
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
        sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &select_, nullptr);
    }
    ~RawPrefsTable() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(select_);
        sqlite3_close(db_);
    }
    RawPrefsTable(const RawPrefsTable&) = delete;
    RawPrefsTable& operator=(const RawPrefsTable&) = delete;

    void Begin() { sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }
    void Commit() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

    // Outside Begin/Commit every upsert is its own transaction.
    void Upsert(std::string_view key, int value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
    }

    // The integer stored under `key`, or -1 when there is none.
    int Read(std::string_view key) {
        sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int value = sqlite3_step(select_) == SQLITE_ROW ? sqlite3_column_int(select_, 0) : -1;
        sqlite3_reset(select_);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

}  // namespace bench
