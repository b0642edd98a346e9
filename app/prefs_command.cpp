#include "app/prefs_command.h"

#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"

namespace {

std::string Quoted(const std::string& text) {
    // Keys and values may hold blanks, quotes or control characters; JSON quoting keeps one
    // entry per line and is easy to read back. Bytes that are not UTF-8 are replaced.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void PrintEntries(const std::vector<engine::PlayerPrefs::Entry>& entries, std::ostream& out) {
    if (entries.empty()) out << "(empty)\n";
    for (const auto& e : entries) {
        out << Quoted(e.key) << ' ';
        switch (e.type) {
            case engine::PlayerPrefs::Type::Int: out << "int " << e.intValue; break;
            case engine::PlayerPrefs::Type::Float: {
                std::ostringstream f;
                f << std::setprecision(9) << e.floatValue;  // enough digits to read back exactly
                out << "float " << f.str();
                break;
            }
            case engine::PlayerPrefs::Type::String: out << "string " << Quoted(e.stringValue); break;
        }
        out << '\n';
    }
}

}  // namespace

int RunPrefsCommand(const std::string& action, const std::filesystem::path& dataDir, std::ostream& out) {
    if (action != "dump" && action != "reset") {
        out << "prefs: unknown action \"" << action << "\" (use dump or reset)\n";
        return 2;
    }
    if (!dataDir.empty()) engine::DataFolder::Set(dataDir);
    if (action == "dump") {
        // Looking must not change what is looked at: no folder or store is made, nothing set aside.
        const auto folder = engine::DataFolder::Locate();
        std::vector<engine::PlayerPrefs::Entry> entries;
        std::string why;
        switch (engine::PlayerPrefs::ReadOnly(folder, entries, why)) {
            case engine::PlayerPrefs::Peek::Missing:
                out << "(empty)\n";
                return 0;
            case engine::PlayerPrefs::Peek::Unreadable:
                out << "prefs: the store \"" << (folder / engine::PlayerPrefs::kFileName).string()
                    << "\" is unreadable (" << why << "); it was left as it is\n";
                return 1;
            case engine::PlayerPrefs::Peek::Ok:
                PrintEntries(entries, out);
                return 0;
        }
        return 1;
    }
    const size_t linesBefore = engine::Log::Lines().size();
    engine::PlayerPrefs::Reopen();
    // Opening may have set a corrupt store aside; the person at the command line must see that.
    const auto& lines = engine::Log::Lines();
    for (size_t i = linesBefore; i < lines.size(); ++i) {
        if (lines[i].level >= engine::LogLevel::Warning) out << lines[i].text << '\n';
    }
    if (engine::PlayerPrefs::InMemoryOnly()) {
        out << "prefs: the store in \"" << engine::DataFolder::Path().string() << "\" cannot be opened\n";
        return 1;
    }
    const auto entries = engine::PlayerPrefs::Entries();
    engine::PlayerPrefs::DeleteAll();
    const bool saved = engine::PlayerPrefs::Checkpoint();
    engine::PlayerPrefs::Close();
    if (!saved) {
        out << "prefs: could not write the store \"" << engine::DataFolder::Path().string() << "\"\n";
        return 1;
    }
    out << "prefs: deleted " << entries.size() << " keys from \"" << engine::DataFolder::Path().string() << "\"\n";
    return 0;
}
