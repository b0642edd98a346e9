// The preference store against a real SQLite file in a temporary folder.
#include "engine/platform/player_prefs.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "temp_folder.h"

namespace {

namespace DataFolder = engine::DataFolder;
using engine::Log;
using engine::LogLevel;
using engine::PlayerPrefs;
using platform_test::TempFolder;
namespace fs = std::filesystem;

// Gives each test a store of its own. PlayerPrefs is shared by the whole process, so the fixture
// points it at a fresh temporary folder and lets go of it again before that folder is destroyed.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is set before Reopen, so that the store is looked for there. The log is
        // cleared last, so tests that count or search its lines see only what they caused
        // themselves.
        DataFolder::Set(folder.Path());
        PlayerPrefs::Reopen();
        Log::Clear();
    }
    void TearDown() override {
        // Closed while the data folder still points at the temporary one. Members are destroyed
        // after TearDown, so the folder outlives the open store.
        PlayerPrefs::Close();
        DataFolder::Reset();
    }
    fs::path StoreFile() const { return folder / PlayerPrefs::kFileName; }

    TempFolder folder;
};

// Returns the bytes unchanged, NULs included; a file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole content. The stream is a temporary, so it is flushed and closed by the end of
// the statement and the bytes are there for the next reader.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file through a connection of its own, as another program would.
void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // On success err is still null, which sqlite3_free takes as a no-op.
    sqlite3_free(err);
    sqlite3_close(db);
}

// Counts the rows through a second, read-only connection, so writes that PlayerPrefs still holds
// in memory do not show. Returns -1 if the file cannot be opened or the query fails, which keeps a
// missing table apart from an empty one.
int RawCount(const fs::path& file) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT count(*) FROM prefs",
            [](void* out, int, char** v, char**) {
                *static_cast<int*>(out) = std::atoi(v[0]);
                // Zero lets sqlite3_exec go on; another value would abort the query.
                return 0;
            },
            &count, nullptr);
    }
    // Called after a failed open as well, since SQLite usually hands out a handle then too, and
    // closing a null one does nothing.
    sqlite3_close(db);
    return count;
}

// Pins down the type rule: a key that holds another type reads as the caller's default and is not
// converted. CASH is stored as the int 250, so reading it as a float with default 9 gives 9, not
// 250.
TEST_F(PlayerPrefsTest, ReadsDefaultsForAbsentKeysAndForOtherTypes) {
    PlayerPrefs::SetInt("CASH", 250);
    PlayerPrefs::SetFloat("locSave1", 2.5f);
    PlayerPrefs::SetString("Language", "Deutsch");

    struct Case {
        const char* what;
        // Results are compared as text, so one table can hold int, float and string reads; the
        // numbers go through the str helper below.
        std::function<std::string()> read;
        std::string expected;
    };
    auto str = [](auto v) {
        std::ostringstream o;
        o << v;
        return o.str();
    };
    const Case cases[] = {
        {"absent int", [&] { return str(PlayerPrefs::GetInt("OPENLEVELS")); }, "0"},
        {"absent int, own default", [&] { return str(PlayerPrefs::GetInt("Quality", 1)); }, "1"},
        {"absent float", [&] { return str(PlayerPrefs::GetFloat("locSave2")); }, "0"},
        {"absent float, own default", [&] { return str(PlayerPrefs::GetFloat("x", -1.5f)); }, "-1.5"},
        {"absent string", [&] { return PlayerPrefs::GetString("sysString"); }, ""},
        {"absent string, own default", [&] { return PlayerPrefs::GetString("L", "English"); }, "English"},
        {"keys are case-sensitive", [&] { return str(PlayerPrefs::GetInt("cash", -1)); }, "-1"},
        {"int read as float", [&] { return str(PlayerPrefs::GetFloat("CASH", 9.f)); }, "9"},
        {"float read as int", [&] { return str(PlayerPrefs::GetInt("locSave1", 7)); }, "7"},
        {"string read as int", [&] { return str(PlayerPrefs::GetInt("Language", 3)); }, "3"},
        {"int read as string", [&] { return PlayerPrefs::GetString("CASH", "d"); }, "d"},
        {"stored int", [&] { return str(PlayerPrefs::GetInt("CASH", 1)); }, "250"},
        {"stored float", [&] { return str(PlayerPrefs::GetFloat("locSave1", 1.f)); }, "2.5"},
        {"stored string", [&] { return PlayerPrefs::GetString("Language", "English"); }, "Deutsch"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;

    EXPECT_TRUE(PlayerPrefs::HasKey("CASH"));
    EXPECT_FALSE(PlayerPrefs::HasKey("cash"));
}

TEST_F(PlayerPrefsTest, ValuesSurviveAReopenExactly) {
    const std::string big(200 * 1024, 'q');
    // The explicit length keeps the NUL and the "b"; built from the literal alone, the string
    // would end after "a".
    const std::string withNul("a\0b", 3);
    const std::string pauseKey = "PausePanel (ui_new_pause)firstTym";
    PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
    PlayerPrefs::SetInt(pauseKey, 10);
    // The smallest positive float and one third compare equal after the reopen only if no bits are
    // lost on the way through the file.
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("third", 1.f / 3.f);
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("utf8", "Größe ✓");
    PlayerPrefs::SetString("nul", withNul);
    PlayerPrefs::SetString("big", big);
    PlayerPrefs::SetString("retyped", "was a string");
    PlayerPrefs::SetInt("retyped", 5);  // the last write decides the type
    PlayerPrefs::SetInt("deleted", 1);
    // Puts "deleted" into the file first, so the DeleteKey after it has to remove a committed row
    // and not merely cancel a pending write.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("deleted");

    PlayerPrefs::Reopen();  // Close commits the pending delete

    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetInt(pauseKey), 10);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetFloat("third"), 1.f / 3.f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // A NaN equals nothing, itself included, hence isnan; if the value were lost, the default 1
    // would come back and fail the check.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.f)));
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The default "x" tells a stored empty string from an absent key.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    EXPECT_EQ(PlayerPrefs::GetString("utf8"), "Größe ✓");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
    EXPECT_EQ(PlayerPrefs::GetString("big"), big);
    EXPECT_EQ(PlayerPrefs::GetInt("retyped"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("retyped", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
    // Thirteen keys were written, with "retyped" counted once, and one was deleted, which leaves
    // 12.
    EXPECT_EQ(PlayerPrefs::Entries().size(), 12u);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "PlayerPrefs"));
}

TEST_F(PlayerPrefsTest, WritesOfAFrameReachTheFileOnlyTogetherAtSave) {
    PlayerPrefs::SetInt("seed", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // One committed row gives the outside reader a known starting count. The 100 keys below must
    // leave it at 1 until Save, which then takes it to 101 in one go.
    ASSERT_EQ(RawCount(StoreFile()), 1);

    for (int i = 0; i < 100; ++i) PlayerPrefs::SetInt("GUNS" + std::to_string(i), 10);
    PlayerPrefs::SetInt("GUNS0", 0);  // a key written twice in a frame is one write
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 100u);
    EXPECT_EQ(PlayerPrefs::GetInt("GUNS5"), 10);  // reads see memory at once
    EXPECT_EQ(RawCount(StoreFile()), 1);          // the file does not, yet

    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 0u);
    EXPECT_EQ(RawCount(StoreFile()), 101);
}

// Writes and deletes of one key in a frame are one pending write, and the commit stores what the
// frame ended with.
TEST_F(PlayerPrefsTest, AKeyWrittenAndDeletedInAFrameIsCommittedOnceAsItEnds) {
    struct Case {
        const char* ops;  // s: set to the next number, d: delete
        bool storedBefore;
        // Empty when the key must be gone at the end. In "sds" the second set wins and leaves 2;
        // in "ds" the only set leaves 1.
        std::optional<int> after;
    };
    const Case cases[] = {
        {"sd", true, std::nullopt}, {"ds", true, 1},  {"dsd", true, std::nullopt},
        {"sd", false, std::nullopt}, {"sds", true, 2}, {"dd", true, std::nullopt},
    };
    for (const Case& c : cases) {
        // The wipe and the starting rows are committed before the operations run, so the pending
        // count below covers those operations alone.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("other", 7);
        if (c.storedBefore) PlayerPrefs::SetInt("CASH", 100);
        ASSERT_TRUE(PlayerPrefs::Save());

        int next = 1;
        for (const char* op = c.ops; *op; ++op) {
            if (*op == 's') PlayerPrefs::SetInt("CASH", next++);
            else PlayerPrefs::DeleteKey("CASH");
        }
        // The count is per key and not per call: "dsd" makes three calls and "dd" two, yet each is
        // one pending write. So is "sd" on a key the file never held.
        EXPECT_EQ(PlayerPrefs::PendingWrites(), 1u) << c.ops;
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(PlayerPrefs::PendingWrites(), 0u) << c.ops;

        // The checks after this must see what was committed, not the values the operations left in
        // memory.
        PlayerPrefs::Reopen();
        EXPECT_EQ(PlayerPrefs::HasKey("CASH"), c.after.has_value()) << c.ops;
        if (c.after) {
            EXPECT_EQ(PlayerPrefs::GetInt("CASH"), *c.after) << c.ops;
        }
        EXPECT_EQ(PlayerPrefs::GetInt("other"), 7) << c.ops;
        // "other" accounts for one row and CASH, if it survives, for the second.
        EXPECT_EQ(RawCount(StoreFile()), c.after ? 2 : 1) << c.ops;
    }
    // A key committed once is pending again at its next write.
    PlayerPrefs::SetInt("other", 8);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("other", 9);
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 1u);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 9);
}

// The engine commits at the end of each frame and when the application pauses or quits.
TEST_F(PlayerPrefsTest, TheFrameEndPauseAndQuitCommitTheStore) {
    engine::World world;
    struct Step {
        const char* what;
        std::function<void()> commitPoint;
    };
    const Step steps[] = {
        {"end of frame", [&] { world.Frame(); }},
        {"pause", [&] { world.NotifyPause(true); }},
        {"quit", [&] { world.NotifyQuit(); }},
    };
    int expected = 0;
    for (const Step& step : steps) {
        // Each step writes a key of its own, so a commit adds exactly one row. The count before
        // the commit point shows that the write was still only in memory, and the count after it
        // that this very step committed it.
        PlayerPrefs::SetInt(std::string("written before ") + step.what, 1);
        ++expected;
        EXPECT_EQ(RawCount(StoreFile()), expected - 1) << step.what;
        step.commitPoint();
        EXPECT_EQ(RawCount(StoreFile()), expected) << step.what;
        EXPECT_EQ(PlayerPrefs::PendingWrites(), 0u) << step.what;
    }
}

TEST_F(PlayerPrefsTest, DeleteAllEmptiesTheStoreAndKeepsLaterWritesOfTheFrame) {
    for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("ITEMS" + std::to_string(i), i);
    PlayerPrefs::SetString("Language", "Français");
    ASSERT_TRUE(PlayerPrefs::Save());

    // One Save commits both the wipe and the write that follows it. Their order counts: a wipe
    // applied last would take "initOnce" with it.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("ITEMS3"));
    PlayerPrefs::SetInt("initOnce", 100);  // first-run setup right after the wipe
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();

    const auto entries = PlayerPrefs::Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "initOnce");
    EXPECT_EQ(entries[0].intValue, 100);
    EXPECT_EQ(RawCount(StoreFile()), 1);
}

TEST_F(PlayerPrefsTest, FollowsAChangeOfDataFolder) {
    PlayerPrefs::SetInt("CASH", 5);
    TempFolder other;
    // No Save comes before this switch, so the 5 read back further down can be there only if
    // leaving a folder commits what was pending for it.
    DataFolder::Set(other.Path());
    EXPECT_FALSE(PlayerPrefs::HasKey("CASH"));  // a fresh store in the new folder
    PlayerPrefs::SetInt("CASH", 7);
    DataFolder::Set(folder.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("CASH"), 5);  // the first folder's write was committed
    EXPECT_EQ(PlayerPrefs::FilePath(), StoreFile());
    PlayerPrefs::Close();
    // The 7 was never saved explicitly either; it was still pending when the data folder changed
    // back.
    EXPECT_EQ(RawCount(other / PlayerPrefs::kFileName), 1);
}

// A writer killed with SIGKILL at random moments: every reopen must succeed, every frame's keys
// must agree with each other, no committed frame may be lost and no uncommitted one may appear.
TEST_F(PlayerPrefsTest, AKilledWriterNeverLeavesATornOrUnreadableStore) {
    // Length and letter both follow from the frame number, so a blob left from a neighbouring
    // frame does not match. Frame 30 gives 31 times 'e'; lengths run from 1 to 3000, which also
    // varies the size of the commits.
    auto blob = [](int n) { return std::string(static_cast<size_t>(n % 3000 + 1), char('a' + n % 26)); };
    // The fixed seed repeats the same delays in every run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 rng(20240611);
    int stored = 0;
    int roundsWithProgress = 0;
    int waitedRounds = 0;
    constexpr int kRounds = 200;

    for (int round = 0; round < kRounds; ++round) {
        PlayerPrefs::Close();  // a connection must not cross fork
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            // Opens the store in the child and goes on from the last committed frame, so the
            // numbers keep rising from round to round.
            int n = PlayerPrefs::GetInt("frame");
            for (;;) {
                ++n;
                if (n % 7 == 0) PlayerPrefs::DeleteAll();  // a wipe must not tear either
                PlayerPrefs::SetInt("frame", n);
                PlayerPrefs::SetString("mirror", "frame " + std::to_string(n));
                PlayerPrefs::SetFloat("half", static_cast<float>(n) * 0.5f);
                PlayerPrefs::SetString("blob", blob(n));
                if (!PlayerPrefs::Save()) _exit(3);
                // Sent only after Save has returned true, so each number the parent reads stands
                // for a committed frame. An int is small enough for a pipe to take it whole or not
                // at all.
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(4);
            }
        }
        // The parent must give up its own write end, or the loop that drains the pipe after the
        // kill would wait forever for an end of file.
        close(fds[1]);
        // Most rounds let the writer commit once first, so the kill lands among frames; every
        // fourth kills it at once, during start-up and the store's opening and recovery.
        int reported = stored;
        int n = 0;
        const bool waitForACommit = round % 4 != 0;
        if (waitForACommit && read(fds[0], &n, sizeof n) == sizeof n) reported = n;
        usleep(std::uniform_int_distribution<unsigned>(0, 1000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        // Once the child has ended, its write end is closed too, so the draining loop gets the
        // numbers still in the pipe and then stops.
        waitpid(pid, &status, 0);
        // The writer's loop has no normal end; exit status 3 would mean a failed Save and 4 a
        // failed write to the pipe.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own, status " << status;
        while (read(fds[0], &n, sizeof n) == sizeof n) reported = n;
        close(fds[0]);

        Log::Clear();
        PlayerPrefs::Reopen();
        // Recovery after a kill has to be silent, so a line of any level that mentions PlayerPrefs
        // fails the round.
        ASSERT_FALSE(Log::Contains("PlayerPrefs")) << "round " << round << ": " << Log::Lines().front().text;
        const int now = PlayerPrefs::GetInt("frame");
        ASSERT_GE(now, reported) << "round " << round << ": a committed frame was lost";
        // One frame more than reported is allowed, since the kill can land between a commit and
        // its message to the parent. With 41 reported, 41 and 42 pass, while 40 is a lost frame
        // and 43 cannot have been committed.
        ASSERT_LE(now, reported + 1) << "round " << round;
        // Frame 0 means that nothing was ever committed, so there are no keys to compare.
        // Otherwise all four must be present and agree, also for a seventh frame that began with a
        // wipe.
        if (now > 0) {
            ASSERT_EQ(PlayerPrefs::GetString("mirror"), "frame " + std::to_string(now)) << round;
            ASSERT_EQ(PlayerPrefs::GetFloat("half"), static_cast<float>(now) * 0.5f) << round;
            ASSERT_EQ(PlayerPrefs::GetString("blob"), blob(now)) << round;
            ASSERT_EQ(PlayerPrefs::Entries().size(), 4u) << round;
        }
        if (waitForACommit) ++waitedRounds;
        if (now > stored) ++roundsWithProgress;
        stored = now;
    }
    // Every round that waited for a commit must show it.
    EXPECT_GE(roundsWithProgress, waitedRounds);
}

// Files that are not a readable store: each is set aside under a new name, never overwritten,
// with an error line naming both files; the game then starts from defaults in a fresh store.
TEST_F(PlayerPrefsTest, SetsAsideUnreadableStoresAndStartsFromDefaults) {
    struct Case {
        const char* what;
        // Puts a bad file at the given path. It runs with the store closed and no file there, so
        // what it writes is all that the next open finds.
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path& f) {
             // 9300 bytes, well past SQLite's 100-byte header, and without the text that begins
             // every database file.
             std::string junk;
             for (int i = 0; i < 300; ++i) junk += "this is not a preference store\n";
             WriteFile(f, junk);
         }},
        {"another program's table",
         [](const fs::path& f) { RawExec(f, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);"); }},
        {"a value of the wrong type",
         [](const fs::path& f) {
             // The file is a valid database and its table can be queried; only the row's value
             // does not fit its type. Checking that the file opens is therefore not enough, the
             // rows have to be checked as well.
             RawExec(f,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                     "WITHOUT ROWID; INSERT INTO prefs VALUES('CASH', 0, 'lots');");
         }},
        {"damaged pages",
         [](const fs::path& f) {
             // A real store is built first and damaged afterwards. The 400 values of 40 bytes come
             // to 16000 bytes, more than the 12288 required below, so there are several pages to
             // damage.
             DataFolder::Set(f.parent_path());
             for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("k" + std::to_string(i), std::string(40, 'v'));
             PlayerPrefs::Close();
             std::string bytes = ReadFile(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // The first 4096 bytes stay as they are, so the file still has a valid SQLite header
             // and the damage shows only once later content is read.
             for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
             WriteFile(f, bytes);
         }},
    };

    int aside = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a store, but the files set aside by earlier cases stay in the
        // folder. That is why the expected number grows by one per case.
        PlayerPrefs::Close();
        fs::remove(StoreFile());
        c.make(StoreFile());
        // Kept from before the open, to prove later that the file was moved aside unchanged.
        const std::string original = ReadFile(StoreFile());
        Log::Clear();

        EXPECT_FALSE(PlayerPrefs::HasKey("CASH"));  // opens the store
        ++aside;

        std::vector<fs::path> asideFiles;
        for (const auto& e : fs::directory_iterator(folder.Path())) {
            const std::string name = e.path().filename().string();
            // rfind with position 0 is a starts-with test. A write-ahead log set aside along with
            // its store is not counted as a store of its own.
            if (name.rfind("playerprefs.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) {
                asideFiles.push_back(e.path());
            }
        }
        ASSERT_EQ(asideFiles.size(), static_cast<size_t>(aside)) << "an earlier file was overwritten";
        bool namedBoth = false;
        for (const auto& p : asideFiles) {
            for (const auto& line : Log::Lines()) {
                // The quotes are part of the search: without them the store's path would also be
                // found inside a longer path that begins with it.
                if (line.level == LogLevel::Error && line.text.find("\"" + StoreFile().string() + "\"") != std::string::npos &&
                    line.text.find("\"" + p.string() + "\"") != std::string::npos) {
                    namedBoth = true;
                    // Only this case's file is compared, because the log was cleared before the
                    // open and earlier set-aside names are gone from it.
                    EXPECT_TRUE(ReadFile(p) == original) << "the set-aside file must keep its bytes";
                }
            }
        }
        EXPECT_TRUE(namedBoth) << (Log::Lines().empty() ? "no log line" : Log::Lines().back().text);

        EXPECT_FALSE(PlayerPrefs::InMemoryOnly());
        EXPECT_TRUE(PlayerPrefs::Entries().empty());
        PlayerPrefs::SetInt("CASH", 42);
        PlayerPrefs::Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("CASH"), 42);
        // The one line is the error about the set-aside file; neither the new write nor the Reopen
        // may add another.
        EXPECT_EQ(Log::Count("PlayerPrefs"), 1u);
    }
}

// Writes that fail must not stop the game. Tests run as root, where a read-only mode does not stop
// writes, so two real failures stand in for it: the data folder path is a plain file (the store
// cannot be created at all), and a file-size limit (RLIMIT_FSIZE) makes the kernel refuse to grow
// the store mid-run, which is what a full disk looks like to SQLite.
TEST_F(PlayerPrefsTest, WriteFailuresAreLoggedOnceAndValuesStayInMemory) {
    {
        SCOPED_TRACE("the data folder is a file");
        const fs::path notAFolder = folder / "plain-file";
        WriteFile(notAFolder, "x");
        DataFolder::Set(notAFolder);
        Log::Clear();
        PlayerPrefs::SetInt("CASH", 300);
        // Five saves stand for five frames. Each reports its failure to the caller, while the log
        // gets the error only once.
        for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(PlayerPrefs::GetInt("CASH"), 300);
        EXPECT_TRUE(PlayerPrefs::InMemoryOnly());
        EXPECT_EQ(Log::Count("PlayerPrefs: cannot open the store"), 1u);
        EXPECT_EQ(ReadFile(notAFolder), "x");
        // Leaves the unusable folder again, since the next block needs a store that can be saved.
        DataFolder::Set(folder.Path());
    }
    {
        SCOPED_TRACE("the disk fills up");
        PlayerPrefs::SetString("seed", "s");
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        // The limit applies to a whole process, so it is set in a child and cannot hit the test
        // runner. Failed expectations in the child would not reach the parent, which is why each
        // check there has its own exit code.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            signal(SIGXFSZ, SIG_IGN);  // make the kernel answer EFBIG instead of killing us
            Log::Clear();
            const std::string big(512 * 1024, 'z');
            // The read opens the store while files may still grow, so what fails later is the
            // writing and not the opening.
            PlayerPrefs::GetInt("open now, before the limit");
            // The soft limit of 256 KiB is half the size of the string, so no frame's commit can
            // fit. The hard limit stays unlimited, because an ordinary process can raise its soft
            // limit only up to the hard one.
            rlimit limit{256 * 1024, RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
            for (int frame = 0; frame < 5; ++frame) {
                PlayerPrefs::SetString("big", big);
                PlayerPrefs::SetInt("frame", frame);
                if (PlayerPrefs::Save()) _exit(11);
            }
            if (Log::Count("PlayerPrefs: cannot write the store") != 1) _exit(12);
            // Memory must hold the values of the last frame, number 4, although none of the five
            // saves went through.
            if (PlayerPrefs::GetString("big") != big || PlayerPrefs::GetInt("frame") != 4) _exit(13);
            limit.rlim_cur = RLIM_INFINITY;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(14);
            // Nothing is set again before this Save, so it can store the values only if the failed
            // writes were kept as pending.
            if (!PlayerPrefs::Save()) _exit(15);
            if (!Log::Contains("is written again")) _exit(16);
            PlayerPrefs::Reopen();
            if (PlayerPrefs::GetString("big") != big || PlayerPrefs::GetString("seed") != "s") _exit(17);
            PlayerPrefs::Close();
            // Ends the child without running destructors or exit handlers, so it does not clean up
            // objects that the parent still uses.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // The exit status has a meaning only if the child ended normally and was not killed by a
        // signal.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << "10/14 setrlimit, 11 a save succeeded past the limit, 12 not exactly one error line, "
               "13 values lost from memory, 15/16 no recovery, 17 not persisted after recovery";
    }
}

}  // namespace

namespace {

// A copy of the store file alone, as a user backing up their progress would make it.
int RowsInACopyOfTheFileAlone(const fs::path& store, const fs::path& into) {
    fs::create_directories(into);
    // Only the main file is copied. Rows that so far exist only in the write-ahead log beside it
    // are missing from the copy and so from the count.
    fs::copy_file(store, into / PlayerPrefs::kFileName, fs::copy_options::overwrite_existing);
    return RawCount(into / PlayerPrefs::kFileName);
}

// Sorted, because directory_iterator promises no order and the listings are compared with each
// other. A folder that cannot be opened gives an empty list, since the error code keeps the
// iterator's constructor from throwing.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(PlayerPrefsTest, AfterPauseAndQuitTheStoreFileAloneHoldsEveryValue) {
    TempFolder copies;
    engine::World world;
    struct Step {
        const char* what;
        std::function<void()> moment;
    };
    const Step steps[] = {
        {"pause", [&] { world.NotifyPause(true); }},
        {"quit", [&] { world.NotifyQuit(); }},
    };
    int written = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (int i = 0; i < 50; ++i) PlayerPrefs::SetInt(std::string(step.what) + std::to_string(i), i);
        // The keys of the pause step stay in the store, so the copy must hold 50 rows after the
        // pause and 100 after the quit.
        written += 50;
        world.Frame();  // committed, into the write-ahead log
        // The rows are already committed here; what is left for the pause or quit is to bring them
        // from the log into the main file.
        step.moment();
        EXPECT_EQ(RowsInACopyOfTheFileAlone(StoreFile(), copies / step.what), written);
    }
}

TEST_F(PlayerPrefsTest, ReadOnlyLooksWithoutChangingAnything) {
    PlayerPrefs::SetInt("CASH", 7);
    PlayerPrefs::SetString("NAME", "Ann");
    ASSERT_TRUE(PlayerPrefs::Save());  // the game keeps the store open, its log not folded in

    std::vector<PlayerPrefs::Entry> entries;
    std::string why;
    // Taken while the store is open, so the files that SQLite keeps beside it appear in both
    // listings and only a change made by the reader would show.
    const auto before = Listing(folder.Path());
    ASSERT_EQ(PlayerPrefs::ReadOnly(folder.Path(), entries, why), PlayerPrefs::Peek::Ok) << why;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "CASH");
    EXPECT_EQ(entries[0].intValue, 7);
    EXPECT_EQ(entries[1].stringValue, "Ann");
    EXPECT_EQ(Listing(folder.Path()), before);
    PlayerPrefs::Close();

    // A closed store: the reader must not leave log files behind it.
    const auto closed = Listing(folder.Path());
    ASSERT_EQ(PlayerPrefs::ReadOnly(folder.Path(), entries, why), PlayerPrefs::Peek::Ok) << why;
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_EQ(Listing(folder.Path()), closed);

    // Two levels are missing, so checking the outer one catches a folder made anywhere along the
    // path.
    const fs::path missing = folder / "never" / "made";
    EXPECT_EQ(PlayerPrefs::ReadOnly(missing, entries, why), PlayerPrefs::Peek::Missing);
    EXPECT_FALSE(fs::exists(folder / "never")) << "looking made the folder";

    std::string junk;
    for (int i = 0; i < 300; ++i) junk += "this is not a preference store\n";
    WriteFile(StoreFile(), junk);
    // A log left beside the file would belong to the store that the junk has replaced. Removing a
    // file that does not exist is not an error, so these lines work whether or not Close left any.
    fs::remove(StoreFile().string() + "-wal");
    fs::remove(StoreFile().string() + "-shm");
    const auto corrupt = Listing(folder.Path());
    // A normal open would set this file aside and start a fresh store; the read-only look has to
    // report the reason and leave the file under its name with its bytes unchanged.
    EXPECT_EQ(PlayerPrefs::ReadOnly(folder.Path(), entries, why), PlayerPrefs::Peek::Unreadable);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(Listing(folder.Path()), corrupt) << "nothing set aside, nothing made";
    EXPECT_EQ(ReadFile(StoreFile()), junk);
}
