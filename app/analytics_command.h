#pragma once
// `hallpass analytics dump`: the analytics SDK's outbox of a data folder, as a person reads it.
#include <filesystem>
#include <ostream>
#include <string>

// dump: the events still waiting for the collector and those it acknowledged (the newest kept),
// oldest first, one line each: id, time (UTC), name as a JSON string. Never changes the file.
// Returns the process exit code (1 for a file that is not an outbox).
int RunAnalyticsCommand(const std::string& action, const std::filesystem::path& dataDir, std::ostream& out);
