#pragma once
// An analytics SDK: start it with an application id, then log events by name.
//
//   analytics_sdk::Analytics::Builder()
//       .WithCrashReporting(true)
//       .WithLogEnabled(debug)
//       .WithLogLevel(analytics_sdk::LogLevel::Verbose)
//       .Build(appId);
//   analytics_sdk::Analytics::LogEvent("GameLaunch_com.hallpass.game");
//
// Every event gets an id and goes into the outbox (outbox.h) in the persistent data folder,
// written at the end of the frame (one write per frame at most), so a crash loses at most the
// events of its own frame. Once started, the SDK uploads the outbox in batches to its collector
// (settings.h), oldest first, one batch in flight at a time; a failed batch is retried after a
// back-off that doubles up to a bound. The collector acknowledges events by id and counts each id
// once, so a batch resent after a lost answer is not counted twice. Events logged before the start
// wait in the outbox. A full outbox drops its oldest events and logs how many.
//
// Main thread only; the engine calls the SDK at the end of every frame.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "packages/analytics_sdk/outbox.h"
#include "packages/analytics_sdk/settings.h"

namespace analytics_sdk {

enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert };

class Analytics {
public:
    class Builder {
    public:
        Builder& WithCrashReporting(bool on) { crashReporting_ = on; return *this; }
        Builder& WithLogEnabled(bool on) { logEnabled_ = on; return *this; }
        Builder& WithLogLevel(LogLevel level) { logLevel_ = level; return *this; }
        // Starts the SDK under `applicationId`. A second start in one process is ignored (logged).
        void Build(const std::string& applicationId);

    private:
        bool crashReporting_ = false;
        bool logEnabled_ = false;
        LogLevel logLevel_ = LogLevel::Warn;
    };

    static void LogEvent(std::string_view name);

    // State, for the game's tools, tests and the dump command.
    static bool IsStarted();
    static const std::string& ApplicationId();
    static const Outbox& CurrentOutbox();
    static std::filesystem::path OutboxFile();  // in the current data folder
    static uint64_t DiskWrites();                // outbox writes since the process started
    static bool UploadInFlight();

    // The settings of assets/analytics_sdk.json; tests and the demo change them before the start.
    static Settings& settings();

    // Called by the engine at the end of every frame and when the application pauses or quits.
    static void EndFrame();
    static void Flush();

    // Ends this launch of the SDK: Shutdown writes what is pending first, Abandon does not (as a
    // killed process would). Either way the next use starts from the file again.
    static void Shutdown();
    static void Abandon();
};

}  // namespace analytics_sdk
