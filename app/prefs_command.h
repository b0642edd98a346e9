#pragma once
// `hallpass prefs dump|reset`: look into or empty the preference store of a data folder.
#include <filesystem>
#include <ostream>
#include <string>

// dump: every key, sorted, one line each: the key as a JSON string, its type, its value (strings
// as JSON strings), or "(empty)"; it only reads, and says what is wrong with a store it cannot
// read. reset: deletes every key and commits. An empty `dataDir` is the user's data folder.
// Returns the process exit code.
int RunPrefsCommand(const std::string& action, const std::filesystem::path& dataDir, std::ostream& out);
