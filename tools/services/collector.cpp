/*
 * Checks a JSON batch in full, then counts its events under one mutex, once for each app and id
 * pair. Take parses and validates into local data, so a batch refused with 400 leaves the shared
 * state alone. The readers return copies made under the same mutex.
 */
#include "tools/services/collector.h"

#include <nlohmann/json.hpp>

namespace tools {

Collector::Answer Collector::Take(std::string_view body) {
    using nlohmann::json;
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // test turns into a 400.
    json batch = json::parse(body.begin(), body.end(), nullptr, false);
    if (batch.is_discarded() || !batch.is_object() || !batch.contains("app") || !batch["app"].is_string() ||
        !batch.contains("events") || !batch["events"].is_array()) {
        return {400, R"({"error": "a batch is an object with \"app\" and \"events\""})"};
    }
    const std::string app = batch["app"].get<std::string>();
    std::vector<CollectedEvent> incoming;
    for (const json& e : batch["events"]) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || !e.contains("name") ||
            !e["name"].is_string() || e["id"].get_ref<const std::string&>().empty()) {
            return {400, R"({"error": "every event needs a string \"id\" and \"name\""})"};
        }
        incoming.push_back({app, e["id"].get<std::string>(), e["name"].get<std::string>()});
    }
    json acknowledged = json::array();
    size_t accepted = 0;
    {
        std::lock_guard lock(mutex_);
        // Resent batches raise this too, even when they bring no new event.
        ++batches_;
        for (CollectedEvent& e : incoming) {
            // The id is copied out before the event is moved into events_.
            acknowledged.push_back(e.id);
            // The same id under two apps makes two keys, so both count.
            if (seen_.insert(app + '\n' + e.id).second) {
                events_.push_back(std::move(e));
                ++accepted;
            }
        }
    }
    return {200, json{{"accepted", accepted}, {"acknowledged", std::move(acknowledged)}}.dump()};
}

std::vector<CollectedEvent> Collector::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> Collector::Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : events_) out.push_back(e.name);
    return out;
}

size_t Collector::Batches() const {
    std::lock_guard lock(mutex_);
    return batches_;
}

void Collector::Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
    seen_.clear();
    batches_ = 0;
}

}  // namespace tools
