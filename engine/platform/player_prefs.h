#pragma once
// The preference store: int32, float32 and string values by case-sensitive key, kept between
// launches in an SQLite file ("playerprefs.sqlite", WAL journal) in the persistent data folder.
//
// Reads come from memory. Writes change memory at once and are committed together, in one
// transaction, by Save(), which the engine calls at the end of every frame and at application
// pause and quit. So a kill at any moment loses at most the writes of the frame in progress, and
// SQLite's atomic commit means the file is never left half-written.
//
// Bad storage never stops the game:
//   - a store file that cannot be read or is corrupt is moved aside under a new name (an error
//     line names both files) and the game starts from defaults;
//   - a write error (disk full, read-only folder) is logged once; values stay in memory and the
//     next Save tries again.
//
// The store opens lazily on first use, against the data folder current at that moment; it notices
// a change of data folder and reopens. Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    // Values. A key holding another type reads as the default, as an absent key does.
    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Commits the writes made since the last Save in one transaction. Cheap when nothing changed.
    // Returns false when the commit failed (the writes are kept and retried on the next Save).
    static bool Save();

    // Saves, then closes the file; the next use opens it again.
    static void Close();
    // Close(), then open against the current data folder at once.
    static void Reopen();

    // Every entry, sorted by key, for the `prefs dump` command and tests.
    enum class Type { Int, Float, String };
    struct Entry {
        std::string key;
        Type type;
        int32_t intValue = 0;
        float floatValue = 0.f;
        std::string stringValue;
    };
    static std::vector<Entry> Entries();

    // Reads the store in `folder` without changing anything: no folder, file or journal is made,
    // a corrupt store is reported and left where it is, and the open store (if any) is untouched.
    enum class Peek { Ok, Missing, Unreadable };
    static Peek ReadOnly(const std::filesystem::path& folder, std::vector<Entry>& entries, std::string& why);

    // Moves what the write-ahead log holds into the store file itself, so the file alone is the
    // whole store (someone may copy just that file). Done at quit and when the game is paused.
    static bool Checkpoint();

    // Where the store lives (empty while it runs from memory only), and whether it does.
    static std::filesystem::path FilePath();
    static bool InMemoryOnly();
    // Writes made but not yet committed.
    static size_t PendingWrites();

    static constexpr const char* kFileName = "playerprefs.sqlite";
};

}  // namespace engine
