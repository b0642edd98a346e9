/*
 * Keeps analytics events in an outbox on disk until a collector acknowledges them. LogEvent
 * changes the outbox in memory and marks it dirty; EndFrame takes a finished upload's answer,
 * sends the next batch and then writes the file if anything changed. An event stays pending while
 * it is being uploaded and leaves on acknowledgement by id or when the cap pushes it out. One
 * static Agent holds this state, and Ready ties it to the current data folder.
 */
#include "packages/analytics_sdk/analytics.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/subsystem.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/web_request.h"

namespace analytics_sdk {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return "Verbose";
        case LogLevel::Debug: return "Debug";
        case LogLevel::Info: return "Info";
        case LogLevel::Warn: return "Warn";
        case LogLevel::Error: return "Error";
        case LogLevel::Assert: return "Assert";
    }
    return "?";
}

struct Agent {
    bool settingsLoaded = false;
    Settings settings;

    // Set by Ready once the outbox has been read. While false, EndFrame and Flush do nothing, so a
    // game that logs nothing gets no folder or file.
    bool loaded = false;
    uint64_t folderGeneration = 0;
    // Where box was read from. It stays with the old folder until Ready notices a change, so Write
    // puts the events back where they belong.
    fs::path file;
    Outbox box;
    bool dirty = false;
    uint64_t droppedThisFrame = 0;
    uint64_t writes = 0;

    bool started = false;
    std::string appId;
    bool logEnabled = false;

    std::string idPrefix;  // random per launch: ids never repeat across launches
    uint64_t sequence = 0;

    engine::WebRequest upload;
    size_t uploadCount = 0;
    // On the steady clock, so a change of the device's date neither delays nor hurries a retry.
    Clock::time_point nextAttempt{};
    // Current wait in seconds between failed uploads; 0 when the last answer was good.
    double backoff = 0;
};

Agent& A() {
    static Agent agent;
    return agent;
}

Settings& LoadedSettings() {
    Agent& a = A();
    if (!a.settingsLoaded) {
        a.settingsLoaded = true;
        a.settings = Settings::Load();
    }
    return a.settings;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Clears dirty only on success; a failed write leaves it set, and that alone brings the retry.
void Write(Agent& a) {
    std::string error;
    if (WriteFileAtomically(a.file, SerializeOutbox(a.box), error)) {
        ++a.writes;
        a.dirty = false;
    } else {
        // Kept in memory and tried again at the next frame's end.
        engine::Log::Error("analytics_sdk: " + error);
    }
}

// Reads the outbox of the current data folder (again, when the folder changed).
Agent& Ready() {
    Agent& a = A();
    if (a.loaded && a.folderGeneration == engine::DataFolder::Generation()) return a;
    if (a.loaded && a.dirty) Write(a);  // the old folder gets what it was owed
    a.loaded = true;
    a.folderGeneration = engine::DataFolder::Generation();
    a.box = Outbox{};
    a.dirty = false;
    const fs::path dir = engine::DataFolder::Path() / "analytics_sdk";
    std::error_code ec;
    fs::create_directories(dir, ec);
    a.file = dir / "outbox.json";
    // Made once per launch. The 17 characters hold 16 hex digits and the terminator; a value of
    // 255 would give 00000000000000ff.
    if (a.idPrefix.empty()) {
        std::random_device rd;
        std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd() ^
                            static_cast<uint64_t>(Clock::now().time_since_epoch().count()));
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(gen()));
        a.idPrefix = buf;
    }
    if (!fs::exists(a.file, ec)) return a;
    auto text = engine::Assets::ReadText(a.file);
    // A file that cannot be read is treated like one that does not parse: it is set aside as well.
    OutboxParse parsed = text ? ParseOutbox(*text) : OutboxParse{std::nullopt, "cannot be read"};
    if (parsed.outbox) {
        a.box = std::move(*parsed.outbox);
        return a;
    }
    // Never overwritten: the bad file is set aside for a person to look at.
    fs::path aside = a.file.string() + ".corrupt-" + Timestamp();
    // The timestamp has a resolution of one second, so a second bad file within it gets the ending
    // -2, the next -3.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = a.file.string() + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    fs::rename(a.file, aside, ec);
    engine::Log::Error("analytics_sdk: " + a.file.string() + " is not an outbox (" + parsed.error + "); " +
                       (ec ? "could not set it aside (" + ec.message() + ")" : "set aside as " + aside.string()) +
                       "; starting with an empty outbox");
    return a;
}

// The launch ends; the settings a test or the demo chose stay.
void Forget(Agent& a) {
    // The aborted events are still in pending, so whatever was written to disk is sent again by a
    // later launch.
    if (a.upload) a.upload.Abort();
    Agent next;
    next.settingsLoaded = a.settingsLoaded;
    next.settings = a.settings;
    // Carried over so that DiskWrites goes on counting; idPrefix is not, so the next use draws a
    // new one and can restart the sequence at 0.
    next.writes = a.writes;
    a = std::move(next);
}

// Handles a finished upload. A transport failure and an answer without an acknowledged array are
// treated alike: nothing is removed, and the batch waits for the backoff.
void TakeAnswer(Agent& a) {
    engine::WebRequest done = std::move(a.upload);
    // Emptied at once, because a set upload is what keeps EndFrame from sending another batch.
    a.upload = {};
    std::unordered_set<std::string> acknowledged;
    std::string failure;
    if (done.Result() != engine::WebResult::Success) {
        failure = done.Error();
    } else {
        nlohmann::json answer = nlohmann::json::parse(done.Text(), nullptr, false);
        auto ids = answer.is_object() ? answer.find("acknowledged") : answer.end();
        if (answer.is_discarded() || !answer.is_object() || ids == answer.end() || !ids->is_array()) {
            failure = "the collector's answer has no \"acknowledged\" list";
        } else {
            for (const auto& id : *ids)
                if (id.is_string()) acknowledged.insert(id.get<std::string>());
        }
    }
    const auto now = Clock::now();
    if (!failure.empty()) {
        // Doubles up to the maximum. With a first retry of 2 s and a maximum of 30 s, failures in
        // a row wait 2, 4, 8, 16, 30 and then 30 again.
        a.backoff = a.backoff <= 0 ? a.settings.firstRetrySeconds : std::min(a.backoff * 2, a.settings.maxRetrySeconds);
        a.nextAttempt = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(a.backoff));
        engine::Log::Warning("analytics_sdk: upload of " + std::to_string(a.uploadCount) + " events failed (" + failure +
                             "); trying again in " + std::to_string(static_cast<int>(a.backoff + 0.5)) + " s");
        return;
    }
    a.backoff = 0;
    a.nextAttempt = now;
    size_t moved = 0;
    // Matched by id over the whole list, not by taking the first uploadCount: the cap may have
    // dropped events from the front while the upload ran. An acknowledged id that is no longer
    // pending is passed over.
    for (auto it = a.box.pending.begin(); it != a.box.pending.end();) {
        if (acknowledged.count(it->id)) {
            a.box.acknowledged.push_back(std::move(*it));
            it = a.box.pending.erase(it);
            ++moved;
        } else {
            ++it;
        }
    }
    while (a.box.acknowledged.size() > a.settings.acknowledgedKept) a.box.acknowledged.pop_front();
    // EndFrame writes after this, so the move reaches the disk in the same frame if the write
    // succeeds.
    if (moved) a.dirty = true;
    if (a.logEnabled) engine::Log::Debug("analytics_sdk: collector acknowledged " + std::to_string(moved) + " events");
}

// Copies the oldest events into one request and leaves them in pending. With 70 waiting and a
// batch size of 50, 50 go now and the other 20 once those are acknowledged.
void SendBatch(Agent& a) {
    nlohmann::json events = nlohmann::json::array();
    const size_t n = std::min(a.box.pending.size(), a.settings.batchSize);
    for (size_t i = 0; i < n; ++i) {
        const auto& e = a.box.pending[i];
        events.push_back({{"id", e.id}, {"name", e.name}, {"time", e.time}});
    }
    nlohmann::json batch = {{"app", a.appId}, {"events", std::move(events)}};
    // Kept for the failure message, since pending may have changed by the time the answer comes.
    a.uploadCount = n;
    a.upload = engine::WebRequest::Post(a.settings.collector, batch.dump());
    a.upload.SetTimeout(a.settings.requestTimeoutSeconds).Send();
}

class AnalyticsSubsystem final : public engine::Subsystem {
public:
    void EndFrame() override { Analytics::EndFrame(); }
    void ApplicationPause(bool paused) override {
        // A paused app can be ended by the system without another frame, so unsaved events are
        // written here.
        if (paused) Analytics::Flush();
    }
    void ApplicationQuit() override { Analytics::Flush(); }
};

// Before the preference store's commit (1000), after the game's own end-of-frame work.
engine::SubsystemRegistrar registrar{"analytics_sdk", 900, [](engine::World&) { return std::make_unique<AnalyticsSubsystem>(); }};

}  // namespace

void Analytics::Builder::Build(const std::string& applicationId) {
    // Reads the outbox first, so events left by earlier launches are counted in the log line and
    // go out with this start.
    Agent& a = Ready();
    LoadedSettings();
    if (a.started) {
        engine::Log::Warning("analytics_sdk: already started for " + a.appId + "; a second start is ignored");
        return;
    }
    a.started = true;
    a.appId = applicationId;
    a.logEnabled = logEnabled_;
    // Makes the first batch due at the next EndFrame.
    a.nextAttempt = Clock::now();
    if (a.logEnabled) {
        engine::Log::Info("analytics_sdk: started for " + applicationId + " (crash reporting " +
                          (crashReporting_ ? "on" : "off") + ", log level " + LevelName(logLevel_) + ", " +
                          std::to_string(a.box.pending.size()) + " events waiting)");
    }
}

// Works before Build too: the event is stored and waits, as sending needs a started agent. It
// costs no disk access once the outbox is loaded.
void Analytics::LogEvent(std::string_view name) {
    Agent& a = Ready();
    const Settings& s = LoadedSettings();
    // Wall-clock milliseconds since the epoch, unlike the steady clock used for retries, because
    // the collector needs a time that has meaning outside this process.
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    a.box.pending.push_back({a.idPrefix + "-" + std::to_string(++a.sequence), std::string(name), ms});
    // The oldest go first: with a cap of 1000 and 1000 waiting, the new event makes 1001 and the
    // front one is dropped.
    while (a.box.pending.size() > s.outboxCap) {
        a.box.pending.pop_front();
        ++a.box.dropped;
        // Counted here and reported once by EndFrame, so a burst over the cap gives one warning
        // and not one per event.
        ++a.droppedThisFrame;
    }
    a.dirty = true;
    if (a.logEnabled) engine::Log::Debug("analytics_sdk: event " + std::string(name));
}

// The order matters: taking the answer first frees the upload so the next batch can leave in the
// same frame, and writing last puts the frame's events and acknowledgements into one write.
void Analytics::EndFrame() {
    Agent& a = A();
    if (!a.loaded) return;  // never used in this process: nothing to write or send
    Ready();
    if (a.upload && a.upload.IsDone()) TakeAnswer(a);
    if (a.started && !a.upload && !a.box.pending.empty() && Clock::now() >= a.nextAttempt) SendBatch(a);
    if (a.droppedThisFrame) {
        engine::Log::Warning("analytics_sdk: the outbox is full (" + std::to_string(a.settings.outboxCap) +
                             " events); dropped the " + std::to_string(a.droppedThisFrame) + " oldest");
        a.droppedThisFrame = 0;
    }
    if (a.dirty) Write(a);
}

void Analytics::Flush() {
    Agent& a = A();
    // Does not go through Ready, so the events go to the file they were loaded from even if the
    // data folder has changed since.
    if (a.loaded && a.dirty) Write(a);
}

bool Analytics::IsStarted() { return A().started; }
const std::string& Analytics::ApplicationId() { return A().appId; }
const Outbox& Analytics::CurrentOutbox() { return Ready().box; }
// Worked out from the current data folder without loading anything, so asking for the path does
// not create the folder.
std::filesystem::path Analytics::OutboxFile() { return engine::DataFolder::Path() / "analytics_sdk" / "outbox.json"; }
uint64_t Analytics::DiskWrites() { return A().writes; }
bool Analytics::UploadInFlight() { return static_cast<bool>(A().upload); }
Settings& Analytics::settings() { return LoadedSettings(); }

void Analytics::Shutdown() {
    // Has to come before Forget, which discards the box together with its dirty flag.
    Flush();
    Forget(A());
}

// Drops unwritten changes, as a killed process would; the file stays as last written.
void Analytics::Abandon() { Forget(A()); }

}  // namespace analytics_sdk
