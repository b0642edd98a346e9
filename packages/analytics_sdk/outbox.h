#pragma once
// The analytics SDK's outbox: the events not yet acknowledged by the collector, and a bounded
// history of those that were, kept in one file of the persistent data folder.
//
//   {"format": 1, "dropped": 0,
//    "pending":      [{"id": "9f2c41d07a3e5b11-4", "name": "GameLaunch_com.hallpass.game", "time": 1767052800000}],
//    "acknowledged": [{"id": "...", "name": "...", "time": ...}]}
//
// The file is replaced whole through a temporary file and a rename, so a kill at any moment leaves
// either the old or the new outbox, never a mix.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace analytics_sdk {

struct OutboxEvent {
    std::string id;    // unique across launches, so the collector counts a resent event once
    std::string name;
    int64_t time = 0;  // milliseconds since the epoch
    bool operator==(const OutboxEvent&) const = default;
};

struct Outbox {
    std::deque<OutboxEvent> pending;
    std::deque<OutboxEvent> acknowledged;
    uint64_t dropped = 0;  // events dropped, oldest first, because the outbox was full
    bool operator==(const Outbox&) const = default;
};

// The outbox in `text`, or the reason it is not one.
struct OutboxParse {
    std::optional<Outbox> outbox;
    std::string error;
};
OutboxParse ParseOutbox(std::string_view text);
std::string SerializeOutbox(const Outbox& outbox);

// Writes `text` to `file` atomically (temporary file, flush to disk, rename). False with `error`.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, std::string& error);

}  // namespace analytics_sdk
