#include "packages/analytics_sdk/settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace analytics_sdk {

Settings Settings::Load() {
    Settings s;
    const auto path = engine::Assets::PathOf("analytics_sdk.json");
    const auto text = engine::Assets::ReadText(path);
    const std::string where = "analytics_sdk: " + path.string();
    if (!text) {
        engine::Log::Error(where + " cannot be read; using the built-in settings");
        return s;
    }
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(where + " is not a JSON object; using the built-in settings");
        return s;
    }
    auto wrong = [&](const char* key, const char* expected) {
        engine::Log::Error(where + ": \"" + key + "\" must be " + expected + "; using the built-in value");
    };
    if (doc.contains("collector")) {
        if (doc["collector"].is_string()) s.collector = doc["collector"].get<std::string>();
        else wrong("collector", "a string");
    }
    auto count = [&](const char* key, size_t& into) {
        if (!doc.contains(key)) return;
        if (doc[key].is_number_unsigned() && doc[key].get<uint64_t>() > 0) into = doc[key].get<size_t>();
        else wrong(key, "a whole number above 0");
    };
    auto seconds = [&](const char* key, auto& into) {
        if (!doc.contains(key)) return;
        if (doc[key].is_number() && doc[key].get<double>() > 0) into = doc[key].get<std::remove_reference_t<decltype(into)>>();
        else wrong(key, "a number of seconds above 0");
    };
    count("batchSize", s.batchSize);
    count("outboxCap", s.outboxCap);
    count("acknowledgedKept", s.acknowledgedKept);
    seconds("firstRetrySeconds", s.firstRetrySeconds);
    seconds("maxRetrySeconds", s.maxRetrySeconds);
    seconds("requestTimeoutSeconds", s.requestTimeoutSeconds);
    return s;
}

}  // namespace analytics_sdk
