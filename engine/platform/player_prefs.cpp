/*
 * Serves preferences from a hash map and writes changes to an SQLite file in batches. Ready opens
 * the store on first use and loads every row, so the getters read memory alone; setters and
 * deletions change the map and note the key as pending. Save then writes the noted keys in one
 * transaction, and Checkpoint also folds the write-ahead log into the file. When the file cannot
 * be used, the map carries on alone in memory-only mode. The live state is one static Store
 * without a lock, so calls belong on one thread.
 */
#include "engine/platform/player_prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Only the member named by `type` is meaningful. The others may hold leftovers: SetInt followed by
// SetFloat leaves the old `i` in place.
struct Value {
    PlayerPrefs::Type type = PlayerPrefs::Type::Int;
    int32_t i = 0;
    float f = 0.f;
    std::string s;
    bool pending = false;  // its key is in Store::pending
};

// How an attempt to open the file ended. Corrupt means the content is not a store we can trust
// (set it aside); Unavailable means the storage itself refused (keep the file, run from memory).
enum class OpenOutcome { Ok, Corrupt, Unavailable };

struct Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;

    void Finalize() {
        // Finalizing a null statement does nothing, so this also works when preparing stopped
        // halfway, and when called twice.
        for (sqlite3_stmt** st : {&upsert, &remove, &clear, &begin, &commit}) {
            sqlite3_finalize(*st);
            *st = nullptr;
        }
    }
};

struct Store {
    // Stays true after a failed open too, with memoryOnly set, so later accesses neither try again
    // nor log again.
    bool opened = false;
    uint64_t generation = 0;
    bool memoryOnly = false;
    // Limits logging to one error per run of failed saves; it does not stop Save from trying.
    bool writeFailing = false;
    fs::path file;
    sqlite3* db = nullptr;
    Statements st;

    std::unordered_map<std::string, Value> values;
    // Keys written or deleted since the last commit, each once: a written value carries its own
    // flag, so a frame's writes cost no second hash; only keys deleted since then need a set.
    std::vector<std::string> pending;
    // A key stays here even when it is written again before the commit; that is how Touch knows it
    // is already in the pending list.
    std::unordered_set<std::string> deletedPending;
    bool deleteAll = false;  // DeleteAll since the last commit

    // Leaves the `pending` flags inside the values alone, so callers must also clear the map or
    // reset those flags.
    void ForgetPending() {
        pending.clear();
        deletedPending.clear();
        deleteAll = false;
    }
};

Store& S() {
    static Store s;
    return s;
}

std::string Quote(const fs::path& p) { return "\"" + p.string() + "\""; }

bool IsStorageError(int rc) {
    // The low byte is the primary code. With extended codes on, a failed read arrives as
    // SQLITE_IOERR_READ, 266, and 266 & 0xff is 10, SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

// One statement that returns no rows we need; on failure fills `why` and returns the code.
int Exec(sqlite3* db, const char* sql, std::string& why) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        why = err ? err : sqlite3_errstr(rc);
    }
    // The message is allocated by SQLite and must go back to it; when there was no error this
    // frees null, which is allowed.
    sqlite3_free(err);
    return rc;
}

void CloseDb(Store& s) {
    // Statements go first: sqlite3_close_v2 keeps a connection alive while any statement on it is
    // unfinalized, and the file would stay open.
    s.st.Finalize();
    if (s.db) {
        sqlite3_close_v2(s.db);
        s.db = nullptr;
    }
}

// Decides whether the file may be moved aside. An existing file failing with SQLITE_NOTADB is
// Corrupt; the same file failing with SQLITE_FULL is Unavailable and stays where it is. A file
// that did not exist before is never Corrupt here. Callers copy sqlite3_errmsg into `why`
// beforehand, because that text belongs to the connection closed here.
OpenOutcome Fail(Store& s, bool existed, int rc, std::string& why, const std::string& what) {
    if (why.empty()) why = sqlite3_errstr(rc);
    why = what + ": " + why;
    CloseDb(s);
    return (existed && !IsStorageError(rc)) ? OpenOutcome::Corrupt : OpenOutcome::Unavailable;
}

// Loads every row into s.values, checking each value against its type.
OpenOutcome LoadRows(Store& s, bool existed, std::string& why) {
    sqlite3_stmt* q = nullptr;
    int rc = SQLITE_OK;
    rc = sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM prefs", -1, &q, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(s.db);
        return Fail(s, existed, rc, why, "reading");
    }
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        // The explicit length keeps keys with embedded zero bytes whole. The text is fetched
        // first, so the byte count refers to its UTF-8 form.
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(q, 0)));
        const int type = sqlite3_column_int(q, 1);
        // Two types are compared: our own tag in the `type` column and the storage class SQLite
        // reports for the value. A row counts only when they agree.
        const int stored = sqlite3_column_type(q, 2);
        Value v;
        bool ok = false;
        if (type == 0 && stored == SQLITE_INTEGER) {
            const sqlite3_int64 n = sqlite3_column_int64(q, 2);
            // Checked on the 64-bit number, since the cast below would turn 2147483648 into a
            // negative value without complaint.
            ok = n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
            v.type = PlayerPrefs::Type::Int;
            v.i = static_cast<int32_t>(n);
        } else if (type == 1 && (stored == SQLITE_FLOAT || stored == SQLITE_NULL)) {
            // SQLite stores a NaN as NULL.
            v.type = PlayerPrefs::Type::Float;
            v.f = stored == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                        : static_cast<float>(sqlite3_column_double(q, 2));
            ok = true;
        } else if (type == 2 && stored == SQLITE_TEXT) {
            v.type = PlayerPrefs::Type::String;
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
            v.s.assign(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(q, 2)));
            ok = true;
        }
        // One bad row rejects the whole store. The query is finalized before the connection
        // closes, and rows already loaded are dropped so that the replacement store starts empty.
        if (!ok) {
            why = "the value of key \"" + key + "\" does not match its type";
            sqlite3_finalize(q);
            CloseDb(s);
            s.values.clear();
            return OpenOutcome::Corrupt;
        }
        s.values.emplace(std::move(key), std::move(v));
    }
    sqlite3_finalize(q);
    // Anything but SQLITE_DONE means the loop stopped early; the clear prevents a partial set of
    // rows from passing as the full store.
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(s.db);
        s.values.clear();
        return Fail(s, existed, rc, why, "reading");
    }
    return OpenOutcome::Ok;
}

// Opens s.file, checks it and loads every row into s.values.
OpenOutcome TryOpen(Store& s, std::string& why) {
    std::error_code ec;
    // Noted before SQLite gets the chance to create the file, because Fail judges existing and new
    // files differently.
    const bool existed = fs::exists(s.file, ec);
    if (existed && !fs::is_regular_file(s.file, ec)) {
        why = "it is not a file";
        return OpenOutcome::Unavailable;
    }
    int rc = sqlite3_open_v2(s.file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        why = s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc);
        return Fail(s, existed, rc, why, "open");
    }
    sqlite3_extended_result_codes(s.db, 1);
    sqlite3_busy_timeout(s.db, 2000);

    sqlite3_stmt* q = nullptr;
    rc = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &q, nullptr);
    if (rc == SQLITE_OK) {
        // A sound database answers with the single row "ok", otherwise the first row describes a
        // problem, so one step is enough.
        rc = sqlite3_step(q);
        if (rc == SQLITE_ROW) {
            const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            if (!verdict || std::string(verdict) != "ok") {
                why = std::string("integrity check: ") + (verdict ? verdict : "no answer");
                sqlite3_finalize(q);
                CloseDb(s);
                return OpenOutcome::Corrupt;
            }
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) return Fail(s, existed, rc, why, "integrity check");

    // Everything above only read the file. A file holding other tables than ours belongs to
    // somebody else and is not ours to change.
    rc = sqlite3_prepare_v2(s.db, "SELECT count(*), sum(name = 'prefs') FROM sqlite_master WHERE type = 'table'",
                            -1, &q, nullptr);
    bool haveTable = false, foreign = false;
    if (rc == SQLITE_OK && (rc = sqlite3_step(q)) == SQLITE_ROW) {
        const int tables = sqlite3_column_int(q, 0);
        haveTable = sqlite3_column_int(q, 1) > 0;
        // One table named prefs gives 1 > 1, ours; prefs plus another gives 2 > 1, foreign; a
        // single other table gives 1 > 0, foreign. In a new database sum() is NULL, which reads as
        // 0, and 0 > 0 is not foreign.
        foreign = tables > (haveTable ? 1 : 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(s.db);
        return Fail(s, existed, rc, why, "reading the schema");
    }
    if (foreign) {
        why = "it holds tables that are not the preference store's";
        CloseDb(s);
        return OpenOutcome::Corrupt;
    }
    // Rows are checked before the journal mode is switched, so a store with a bad value is
    // rejected before the statements below change anything in it.
    if (haveTable) {
        const OpenOutcome loaded = LoadRows(s, existed, why);
        if (loaded != OpenOutcome::Ok) return loaded;
    }

    // WAL with synchronous=NORMAL: a commit is durable against a killed process (the kernel has
    // the pages) and the file is never torn; only a power cut may drop the last commits.
    if ((rc = Exec(s.db, "PRAGMA journal_mode=WAL", why)) != SQLITE_OK ||
        (rc = Exec(s.db, "PRAGMA synchronous=NORMAL", why)) != SQLITE_OK) {
        return Fail(s, existed, rc, why, "setting the journal");
    }
    // `value` has no declared type, so SQLite keeps the storage class it was bound with, which
    // LoadRows relies on. A REAL column, for instance, would hand integers back as floating point
    // and fail the check there.
    rc = Exec(s.db,
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
              "type INTEGER NOT NULL, value) WITHOUT ROWID",
              why);
    if (rc != SQLITE_OK) return Fail(s, existed, rc, why, "creating the table");

    // Prepared once per open and reused by every commit. This must follow the table's creation,
    // because preparing resolves table names. BEGIN IMMEDIATE takes the write lock at once, so a
    // lock held by another process shows up before any row is written.
    struct {
        sqlite3_stmt** st;
        const char* sql;
    } prepared[] = {
        {&s.st.upsert,
         "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&s.st.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&s.st.clear, "DELETE FROM prefs"},
        {&s.st.begin, "BEGIN IMMEDIATE"},
        {&s.st.commit, "COMMIT"},
    };
    for (auto& p : prepared) {
        rc = sqlite3_prepare_v2(s.db, p.sql, -1, p.st, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(s.db);
            s.values.clear();
            return Fail(s, existed, rc, why, "preparing");
        }
    }
    return OpenOutcome::Ok;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The text is 15 characters and a terminator. It has a resolution of one second, so SetAside
    // handles equal names itself.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames the file (and its WAL, which belongs to it) to a name not in use. Empty on failure.
fs::path SetAside(const fs::path& file, std::string& err) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    fs::path aside = base;
    std::error_code ec;
    // Tries the plain name, then "-2", "-3" and so on. The "-wal" name must be free as well,
    // because SQLite pairs a log with a database by file name.
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    // The main file moves first: if that fails, the log has not been touched and the two still
    // belong together.
    fs::rename(file, aside, ec);
    if (ec) {
        err = ec.message();
        return {};
    }
    const fs::path wal = file.string() + "-wal";
    // Left behind, the old log would sit beside the new store created under the original name.
    if (fs::exists(wal, ec)) fs::rename(wal, aside.string() + "-wal", ec);
    fs::remove(file.string() + "-shm", ec);  // only an index of the WAL; rebuilt on open
    return aside;
}

// Starts from a clean state, then tries at most twice. A corrupt file is moved aside and the
// second attempt creates a new one in its place; an unavailable one is kept and the store runs
// from memory.
void Open(Store& s) {
    s.opened = true;
    s.generation = DataFolder::Generation();
    s.memoryOnly = false;
    s.writeFailing = false;
    s.values.clear();
    s.ForgetPending();
    s.file = DataFolder::Path() / PlayerPrefs::kFileName;

    std::string why;
    OpenOutcome outcome = TryOpen(s, why);
    if (outcome == OpenOutcome::Corrupt) {
        std::string err;
        const fs::path aside = SetAside(s.file, err);
        if (aside.empty()) {
            Log::Error("PlayerPrefs: the store " + Quote(s.file) + " is unreadable (" + why +
                       ") and could not be moved aside (" + err +
                       "); it is left untouched and values are kept in memory only");
            s.memoryOnly = true;
            return;
        }
        Log::Error("PlayerPrefs: the store " + Quote(s.file) + " is unreadable (" + why +
                   "); moved it aside to " + Quote(aside) + " and starting from defaults");
        outcome = TryOpen(s, why);
    }
    if (outcome != OpenOutcome::Ok) {
        Log::Error("PlayerPrefs: cannot open the store " + Quote(s.file) + " (" + why +
                   "); values are kept in memory only");
        s.memoryOnly = true;
    }
}

// Every access that needs the values comes through here. Save, Close, Checkpoint and PendingWrites
// use S() instead, so they never open a store just to find nothing to write, and they keep working
// on the old folder's store until the next access notices the change.
Store& Ready() {
    Store& s = S();
    if (s.opened && s.generation != DataFolder::Generation()) {
        PlayerPrefs::Close();  // commits to the old folder's store first
    }
    if (!s.opened) Open(s);
    return s;
}

// Keeps each key in the list once. Set, delete, set on a new key: the first set adds it, the
// delete finds the flag and only fills deletedPending, and the second set, on a fresh Value
// without the flag, finds the key there and does not add it again.
void Touch(Store& s, const std::string& key, Value& v) {
    if (v.pending) return;
    v.pending = true;
    if (s.deletedPending.empty() || s.deletedPending.count(key) == 0) s.pending.push_back(key);
}

// Must run before the value is erased, since the flag it reads lives in the value.
void TouchDeleted(Store& s, const std::string& key, const Value& v) {
    if (!v.pending && s.deletedPending.count(key) == 0) s.pending.push_back(key);
    s.deletedPending.insert(key);
}

bool Step(sqlite3_stmt* st, int& rc) {
    rc = sqlite3_step(st);
    // Reset straight away, on failure too, so the statement can be bound and run again; `rc` keeps
    // the step's own result.
    sqlite3_reset(st);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// Writes the final state of each pending key, not its history: a key absent from the map is
// deleted, any other is upserted. The pending list is left as it is, so after a failure the next
// Save repeats the same work.
bool Commit(Store& s, std::string& why) {
    int rc = SQLITE_OK;
    auto failed = [&] {
        // Taken before the rollback, which would overwrite the connection's message.
        why = sqlite3_errmsg(s.db);
        if (why.empty()) why = sqlite3_errstr(rc);
        // Autocommit is off only inside a transaction. A failed BEGIN opened none, and SQLite ends
        // some failed transactions by itself; a ROLLBACK would then be an error.
        if (!sqlite3_get_autocommit(s.db)) {
            std::string ignored;
            Exec(s.db, "ROLLBACK", ignored);
        }
        return false;
    };
    if (!Step(s.st.begin, rc)) return failed();
    // Clearing comes before the upserts, so keys set after DeleteAll survive the commit.
    if (s.deleteAll && !Step(s.st.clear, rc)) return failed();
    for (const std::string& key : s.pending) {
        auto it = s.values.find(key);
        sqlite3_stmt* st = it == s.values.end() ? s.st.remove : s.st.upsert;
        // SQLITE_STATIC makes SQLite use the string without copying it. That holds because neither
        // the pending list nor the map changes before Step has run.
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != s.values.end()) {
            const Value& v = it->second;
            sqlite3_bind_int(st, 2, static_cast<int>(v.type));
            switch (v.type) {
                case PlayerPrefs::Type::Int: sqlite3_bind_int(st, 3, v.i); break;
                // Widening a float to double is exact, so the narrowing in LoadRows returns the
                // same value.
                case PlayerPrefs::Type::Float: sqlite3_bind_double(st, 3, v.f); break;
                case PlayerPrefs::Type::String:
                    sqlite3_bind_text(st, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
                    break;
            }
        }
        const bool ok = Step(st, rc);
        if (!ok) return failed();
    }
    if (!Step(s.st.commit, rc)) return failed();
    return true;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    Store& s = Ready();
    // Creates the entry for a new key, and gives an existing one the new type. There is no
    // comparison with the old value, so setting an equal one still causes a write.
    Value& v = s.values[key];
    v.type = Type::Int;
    v.i = value;
    v.s.clear();
    Touch(s, key, v);
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    Store& s = Ready();
    auto it = s.values.find(key);
    // Types are not converted: after SetInt(key, 5), GetFloat(key, 1.5f) returns 1.5, although
    // HasKey is true.
    return it != s.values.end() && it->second.type == Type::Int ? it->second.i : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store& s = Ready();
    Value& v = s.values[key];
    v.type = Type::Float;
    v.f = value;
    v.s.clear();
    Touch(s, key, v);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    Store& s = Ready();
    auto it = s.values.find(key);
    return it != s.values.end() && it->second.type == Type::Float ? it->second.f : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store& s = Ready();
    Value& v = s.values[key];
    v.type = Type::String;
    v.s = value;
    Touch(s, key, v);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    Store& s = Ready();
    auto it = s.values.find(key);
    return it != s.values.end() && it->second.type == Type::String ? it->second.s : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Ready().values.count(key) != 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = Ready();
    auto it = s.values.find(key);
    // Deleting an unknown key marks nothing, so it causes no commit.
    if (it == s.values.end()) return;
    TouchDeleted(s, key, it->second);
    s.values.erase(it);
}

void PlayerPrefs::DeleteAll() {
    Store& s = Ready();
    s.values.clear();
    // Earlier pending writes are void once the table is to be cleared; only keys set from here on
    // are added again.
    s.ForgetPending();
    s.deleteAll = true;
}

// Cheap when nothing changed, which counts as success. In memory-only mode it returns false as
// long as changes are pending.
bool PlayerPrefs::Save() {
    Store& s = S();
    if (!s.opened || (s.pending.empty() && !s.deleteAll)) return true;
    if (s.memoryOnly) return false;  // the open already said why, once
    std::string why;
    if (!Commit(s, why)) {
        if (!s.writeFailing) {
            Log::Error("PlayerPrefs: cannot write the store " + Quote(s.file) + " (" + why +
                       "); values are kept in memory and saving is retried");
            s.writeFailing = true;
        }
        return false;
    }
    if (s.writeFailing) {
        Log::Info("PlayerPrefs: the store " + Quote(s.file) + " is written again");
        s.writeFailing = false;
    }
    // The flags must be reset while the list still names the keys. With a flag left set, Touch
    // would skip that key and its later writes would not reach the file.
    for (const std::string& key : s.pending) {
        auto it = s.values.find(key);
        if (it != s.values.end()) it->second.pending = false;
    }
    s.ForgetPending();
    return true;
}

// The map is emptied whatever Save returned, so values held in memory only end here.
void PlayerPrefs::Close() {
    Store& s = S();
    if (!s.opened) return;
    Save();
    CloseDb(s);
    s.opened = false;
    s.memoryOnly = false;
    s.values.clear();
    s.ForgetPending();
}

void PlayerPrefs::Reopen() {
    Close();
    Open(S());
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::Entries() {
    Store& s = Ready();
    std::vector<Entry> out;
    out.reserve(s.values.size());
    for (const auto& [key, v] : s.values) {
        out.push_back({key, v.type, v.i, v.f, v.s});
    }
    // The hash map has no fixed order; sorting by key makes the listing repeatable.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

// Works on a temporary Store of its own, so the live one is neither opened nor changed. It opens
// the file read-only and never moves it aside. `entries` is filled only at the very end, so it is
// empty on Missing and Unreadable.
PlayerPrefs::Peek PlayerPrefs::ReadOnly(const fs::path& folder, std::vector<Entry>& entries, std::string& why) {
    entries.clear();
    Store tmp;
    tmp.file = folder / kFileName;
    std::error_code ec;
    if (!fs::exists(tmp.file, ec)) return Peek::Missing;
    if (!fs::is_regular_file(tmp.file, ec)) {
        why = "it is not a file";
        return Peek::Unreadable;
    }
    // A reader of a WAL store makes the log's index files when they are missing; those it made
    // are removed again, so looking leaves the folder as it was.
    const fs::path wal = tmp.file.string() + "-wal", shm = tmp.file.string() + "-shm";
    // Looked up before SQLite opens the file, as afterwards its own files could not be told from
    // those already there.
    const bool hadWal = fs::exists(wal, ec), hadShm = fs::exists(shm, ec);
    // Callers pass the message as a std::string, copied before CloseDb ends the connection that
    // owns the text. After a failed LoadRows the database is already closed, and closing again
    // does nothing.
    auto unreadable = [&](const std::string& what) {
        CloseDb(tmp);
        if (!hadWal) fs::remove(wal, ec);
        if (!hadShm) fs::remove(shm, ec);
        why = what;
        return Peek::Unreadable;
    };
    int rc = sqlite3_open_v2(tmp.file.c_str(), &tmp.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) return unreadable(tmp.db ? sqlite3_errmsg(tmp.db) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(tmp.db, 2000);
    sqlite3_stmt* q = nullptr;
    std::string verdict;
    rc = sqlite3_prepare_v2(tmp.db, "PRAGMA quick_check", -1, &q, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW) {
        const char* v = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        verdict = v ? v : "";
    } else {
        verdict = sqlite3_errmsg(tmp.db);
    }
    sqlite3_finalize(q);
    if (verdict != "ok") return unreadable("integrity check: " + verdict);
    rc = sqlite3_prepare_v2(tmp.db, "SELECT count(*), sum(name = 'prefs') FROM sqlite_master WHERE type = 'table'", -1,
                            &q, nullptr);
    // -1 stands for "no answer", as 0 is a valid count: a database without tables gives Ok with no
    // entries.
    int tables = -1, ours = 0;
    if (rc == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW) {
        tables = sqlite3_column_int(q, 0);
        ours = sqlite3_column_int(q, 1);
    }
    sqlite3_finalize(q);
    if (tables < 0) return unreadable(std::string("reading the schema: ") + sqlite3_errmsg(tmp.db));
    if (tables > ours) return unreadable("it holds tables that are not the preference store's");
    if (ours > 0) {
        std::string loadWhy;
        if (LoadRows(tmp, true, loadWhy) != OpenOutcome::Ok) return unreadable(loadWhy);
    }
    CloseDb(tmp);
    if (!hadWal) fs::remove(wal, ec);
    if (!hadShm) fs::remove(shm, ec);
    for (const auto& [key, v] : tmp.values) entries.push_back({key, v.type, v.i, v.f, v.s});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return Peek::Ok;
}

bool PlayerPrefs::Checkpoint() {
    Store& s = S();
    // Without a database there is no log to fold, so Save's answer is all there is to report.
    if (!s.opened || s.memoryOnly || !s.db) return Save();
    // Saving first brings the latest changes into the log. The fold runs even when the save
    // failed, since earlier commits may still be waiting there; the result is true only if both
    // succeed.
    const bool saved = Save();
    // TRUNCATE also empties the log file, so nothing but the store file holds data afterwards.
    const int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Warning("PlayerPrefs: cannot fold the write-ahead log into " + Quote(s.file) + " (" +
                     sqlite3_errmsg(s.db) + "); the values are safe in the log beside it");
        return false;
    }
    return saved;
}

std::filesystem::path PlayerPrefs::FilePath() {
    Store& s = Ready();
    // An empty path tells the caller that no file backs the values.
    return s.memoryOnly ? fs::path{} : s.file;
}

bool PlayerPrefs::InMemoryOnly() { return Ready().memoryOnly; }

size_t PlayerPrefs::PendingWrites() {
    const Store& s = S();
    // A key written ten times since the last commit counts once, and a pending DeleteAll adds one
    // however many keys it removed.
    return s.pending.size() + (s.deleteAll ? 1 : 0);
}

}  // namespace engine
