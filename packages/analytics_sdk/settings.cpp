/*
 * Starts from the built-in settings and overlays the values of the shipped file, one key at a
 * time.
 */
#include "packages/analytics_sdk/settings.h"

#include "engine/platform/settings_file.h"

namespace analytics_sdk {

Settings Settings::Load() {
    Settings s;
    const auto file = engine::SettingsFile::Open("analytics_sdk", "analytics_sdk.json");
    if (!file) return s;
    // Each call gets a member that already holds its built-in value, so a setting left alone keeps
    // it.
    file->Text("collector", s.collector);
    file->Count("batchSize", s.batchSize);
    file->Count("outboxCap", s.outboxCap);
    file->Count("acknowledgedKept", s.acknowledgedKept);
    file->Seconds("firstRetrySeconds", s.firstRetrySeconds, 0, std::nullopt);
    file->Seconds("maxRetrySeconds", s.maxRetrySeconds, 0, std::nullopt);
    file->Seconds("requestTimeoutSeconds", s.requestTimeoutSeconds, 0, std::nullopt);
    return s;
}

}  // namespace analytics_sdk
