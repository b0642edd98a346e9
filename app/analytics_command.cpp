/*
 * Turns a data folder's outbox file into a readable report. RunAnalyticsCommand checks the action,
 * finds and parses the file, then prints the pending events, the acknowledged ones and the drop
 * count, with Lines and Utc shaping the event rows. It returns 2 for another action, 0 for a
 * report or an absent file, and 1 for a file that cannot be read or parsed.
 */
#include "app/analytics_command.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "packages/analytics_sdk/outbox.h"

namespace {

std::string Utc(int64_t ms) {
    // Whole seconds: 1500 ms becomes 1 and prints as 1970-01-01T00:00:01Z.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

void Lines(const std::deque<analytics_sdk::OutboxEvent>& events, std::ostream& out) {
    // dump() quotes and escapes the name, so a line break inside it cannot split the row.
    for (const auto& e : events) out << "  " << e.id << "  " << Utc(e.time) << "  " << nlohmann::json(e.name).dump() << "\n";
}

}  // namespace

int RunAnalyticsCommand(const std::string& action, const std::filesystem::path& dataDir, std::ostream& out) {
    if (action != "dump") return 2;
    const auto file = dataDir / "analytics_sdk" / "outbox.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        out << "no analytics outbox at " << file.string() << ": nothing was logged in this data folder\n";
        return 0;
    }
    const auto text = engine::Assets::ReadText(file);
    // A failed read takes the shape of a failed parse, so one branch below reports both.
    auto parsed = text ? analytics_sdk::ParseOutbox(*text) : analytics_sdk::OutboxParse{std::nullopt, "cannot be read"};
    if (!parsed.outbox) {
        out << "analytics outbox " << file.string() << " is not an outbox: " << parsed.error << "\n";
        return 1;
    }
    const auto& box = *parsed.outbox;
    out << "analytics outbox " << file.string() << "\n";
    out << "waiting for the collector: " << box.pending.size() << "\n";
    Lines(box.pending, out);
    out << "acknowledged by the collector (newest kept): " << box.acknowledged.size() << "\n";
    Lines(box.acknowledged, out);
    out << "dropped because the outbox was full: " << box.dropped << "\n";
    return 0;
}
