/*
 * Appends each line to one in-memory list, which the queries scan from the oldest on. Nothing here
 * takes a lock, so callers must not write from several threads at once.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
std::vector<LogLine>& Store() {
    static std::vector<LogLine> lines;
    return lines;
}
bool echo = false;
}  // namespace

void Log::Write(LogLevel level, std::string text) {
    if (echo) {
        // Printing data() with %s relies on LevelName returning string literals, which end in a
        // null character.
        std::fprintf(stderr, "[%s] %s\n", LevelName(level).data(), text.c_str());
    }
    // Comes after the echo because the text is moved away here.
    Store().push_back({level, std::move(text)});
}

// This is the live list: a later Write may reallocate it and invalidate references to its lines.
const std::vector<LogLine>& Log::Lines() { return Store(); }
void Log::Clear() { Store().clear(); }

bool Log::Contains(std::string_view fragment) {
    for (const auto& line : Store())
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Log::Contains(LogLevel level, std::string_view fragment) {
    for (const auto& line : Store())
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences within a line.
size_t Log::Count(std::string_view fragment) {
    size_t n = 0;
    for (const auto& line : Store())
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void Log::SetEcho(bool on) { echo = on; }

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace engine
