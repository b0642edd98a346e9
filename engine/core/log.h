#pragma once
// The engine log: every line is kept with its level so tests can read what happened, and is
// echoed to stderr when echo is on (the executable turns it on; tests leave it off).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string text);

    static void Debug(std::string text) { Write(LogLevel::Debug, std::move(text)); }
    static void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    static void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    static void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

    // Everything written since start or the last Clear, oldest first.
    static const std::vector<LogLine>& Lines();
    static void Clear();
    // True when some line contains `fragment` (at `level`, or at any level).
    static bool Contains(std::string_view fragment);
    static bool Contains(LogLevel level, std::string_view fragment);
    static size_t Count(std::string_view fragment);

    static void SetEcho(bool on);
    static std::string_view LevelName(LogLevel level);
};

}  // namespace engine
