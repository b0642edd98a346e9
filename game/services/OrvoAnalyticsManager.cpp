/*
 * Gates named events on the configuration and passes them to the analytics SDK. Awake registers
 * the manager and opens it for logging, OnEnable subscribes to the configuration notification, and
 * Start requests the configuration before it logs the launch events. The notification starts the
 * SDK if analytics are enabled and an application id is present. Every LogEvent overload ends in
 * the string one, which checks the same two settings, while the frame rate measurement runs as a
 * pair of coroutines sharing deltaTime and a stop flag.
 */
#include "game/services/OrvoAnalyticsManager.h"

#include <cfenv>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "engine/platform/resources.h"
#include "game/services/OrvoAllPluginsDonotDestroy.h"
#include "game/services/OrvoAnalyticConstants.h"
#include "game/services/OrvoAnalyticsServerController.h"
#include "game/services/OrvoLogsManager.h"
#include "packages/analytics_sdk/analytics.h"

// Describes the component from inside a friend struct because LogEventName is private. The
// "LogEvent" operation is bound to that wrapper, whose single signature avoids choosing among the
// LogEvent overloads.
struct OrvoAnalyticsManagerRegistration {
    static void Describe(engine::TypeBuilder<OrvoAnalyticsManager>& type) {
        type.Field("_AnalyticsEnabled", &OrvoAnalyticsManager::_AnalyticsEnabled)
            .Field("_DebugMode", &OrvoAnalyticsManager::_DebugMode)
            .Field("_adAnalyticsIDS", &OrvoAnalyticsManager::_adAnalyticsIDS)
            .Op("LogEvent", &OrvoAnalyticsManager::LogEventName)
            .Op("LogFPSEvent", &OrvoAnalyticsManager::LogFPSEvent);
    }
};

HALLPASS_COMPONENT(OrvoAnalyticsManager, "OrvoAnalyticsManager") { OrvoAnalyticsManagerRegistration::Describe(type); }

namespace {
constexpr const char* kSelf = "OrvoAnalyticsManager";
using Server = OrvoAnalyticsServerController;
}  // namespace

OrvoAnalyticsManager* OrvoAnalyticsManager::Instance() {
    if (auto* registered = Registered()) return registered;
    engine::World* world = engine::World::TryCurrent();
    if (!world) return nullptr;
    OrvoAnalyticsManager* found = world->FindObjectOfType<OrvoAnalyticsManager>();
    if (found) {
        _instance = static_cast<engine::Component*>(found);
        world->DontDestroyOnLoad(&found->gameObject());
    }
    return found;
}

void OrvoAnalyticsManager::Awake() {
    if (auto* registered = Registered(); registered && registered != this) {
        // The loader scene came again: the first manager keeps the launch; this one never starts.
        engine::Destroy(&gameObject());
        return;
    }
    _instance = static_cast<engine::Component*>(this);
    engine::DontDestroyOnLoad(&gameObject());
    // Set only on the registered manager. A duplicate returns earlier and keeps false, so LogEvent
    // refuses even its quit event.
    isFromAwake = true;
}

void OrvoAnalyticsManager::OnEnable() {
    // A duplicate whose removal is pending must not subscribe, or one notification could start the
    // SDK from two managers.
    if (Registered() != this) return;
    Server::onPopulateOrvoAdsParmsCallback::Subscribe(this, [this] { OnPopulateOrvoAdsParms(); });
}

void OrvoAnalyticsManager::OnDisable() { Server::onPopulateOrvoAdsParmsCallback::Unsubscribe(this); }

void OrvoAnalyticsManager::Start() {
    if (Registered() != this) return;
    // Has to precede the launch events: _AnalyticsEnabled starts as false, and LogEvent drops
    // names until it is switched on.
    Server::Instance().DownloadAllJsonData(*this);
    LogEvent(OrvoAnalyticsEventName(OrvoAnalyticsEvent::GameLaunch) + "_" + engine::AppInfo::Identifier());
    LogEvent(OrvoAnalyticsEventName(OrvoAnalyticsEvent::VersionNo) + "_" + engine::AppInfo::Version());
    auto* root = OrvoAllPluginsDonotDestroy::instance();
    // Without a services root the event still goes out, carrying the text for DomainName::NONE.
    LogEvent(OrvoAnalyticsEventName(OrvoAnalyticsEvent::DomainName) + "_" +
             DomainNameText(root ? root->_domianNameURL : DomainName::NONE));
}

void OrvoAnalyticsManager::OnApplicationQuit() { LogEvent(OrvoAnalyticsEvent::OnApplicationQuit); }

void OrvoAnalyticsManager::OnPopulateOrvoAdsParms() {
    if (ShouldProceedForAnalytics()) IntializeAnalyticsSdk();
}

engine::WebRequest OrvoAnalyticsManager::GetAdsJson(engine::WebRequest request) {
    // The time-out is set before sending because the wait below holds the calling thread until the
    // request ends. The request is returned whatever its outcome, so the caller has to inspect it.
    request.SetTimeout(kConfigurationTimeout);
    request.Send();
    request.WaitBlocking();
    return request;
}

void OrvoAnalyticsManager::ReadJsonAdsDataFromFile() {
    auto text = engine::Resources::LoadText(OrvoAnalyticConstants::FILE_PATH_AnalyticData);
    // A missing document is logged and leaves the current settings untouched.
    if (!text) {
        OrvoLogsManager::DebugLogError(kSelf, "ReadJsonAdsDataFromFile() Analytics Json Data Not Found");
        return;
    }
    OrvoLogsManager::DebugLog(kSelf, "jsonString: " + *text);
    Server::Instance().populateOrvoAnalyticsParamsFromFile(*text, *this);
}

bool OrvoAnalyticsManager::ShouldProceedForAnalytics() {
    if (_AnalyticsEnabled) return true;
    OrvoLogsManager::DebugLog(kSelf, "Analytics are disabled From Server");
    return false;
}

// Stricter than ShouldProceedForAnalytics: the application id must be present as well. Each
// refusal logs its own reason.
bool OrvoAnalyticsManager::ShouldProceedForAnalyticsSdk() {
    if (!ShouldProceedForAnalytics()) return false;
    if (!_adAnalyticsIDS._AnalyticsAppID.empty()) return true;
    OrvoLogsManager::DebugLog(kSelf, "Flurry Id empty");
    return false;
}

// Reads the id and _DebugMode at the moment of the call, so both must be filled in before the
// notification arrives.
void OrvoAnalyticsManager::IntializeAnalyticsSdk() {
    if (_adAnalyticsIDS._AnalyticsAppID.empty()) {
        OrvoLogsManager::DebugLog(kSelf, "Flurry Id empty");
        return;
    }
    analytics_sdk::Analytics::Builder()
        .WithCrashReporting(true)
        .WithLogEnabled(_DebugMode)
        .WithLogLevel(analytics_sdk::LogLevel::Verbose)
        .Build(_adAnalyticsIDS._AnalyticsAppID);
}

std::string OrvoAnalyticsManager::getStringFromEventType(OrvoAnalyticsEvent event, int32_t num) {
    return OrvoAnalyticsEventString(event, num);
}

void OrvoAnalyticsManager::LogEvent(const std::string& EventName) {
    // Awake has not registered this manager yet, so the name is dropped with an error line and is
    // not queued for later.
    if (!isFromAwake) {
        OrvoLogsManager::DebugLogError(kSelf, "LOAD SPLASH SCREEN ANALYTICS NOT WORKING...");
        return;
    }
    if (!ShouldProceedForAnalytics()) return;
    if (_DebugMode) OrvoLogsManager::DebugLog(kSelf, "OrvoAnalytics EVENT: " + EventName);
    // With analytics enabled but no id, the debug line above is still written and only the sending
    // is skipped.
    if (ShouldProceedForAnalyticsSdk()) analytics_sdk::Analytics::LogEvent(EventName);
}

void OrvoAnalyticsManager::LogEvent(OrvoAnalyticsEvent event) { LogEvent(getStringFromEventType(event, 0)); }
void OrvoAnalyticsManager::LogEvent(OrvoAnalyticsEvent event, int32_t num) { LogEvent(getStringFromEventType(event, num)); }
void OrvoAnalyticsManager::LogEventName(std::string EventName) { LogEvent(EventName); }

void OrvoAnalyticsManager::LogFPSEvent() {
    if (!isFromAwake) {
        OrvoLogsManager::DebugLogError(kSelf, "LOAD SPLASH SCREEN ANALYTICS NOT WORKING...");
        return;
    }
    if (!ShouldProceedForAnalytics()) return;
    StartCoroutine(FrameRateRoutine());
}

engine::Routine OrvoAnalyticsManager::FrameRateRoutine() {
    // The averaging coroutine runs alongside this one while it waits, and clearing the flag
    // afterwards ends it.
    StartCoroutine(CalculateDeltaTime());
    co_await engine::WaitForSeconds(10);
    isCalculatingDeltaTime = false;
    // The average is in seconds per frame, so its inverse is the rate: 0.02 gives 50 and the event
    // "FPS_50".
    const double rate = deltaTime > 0 ? 1.0 / static_cast<double>(deltaTime) : 0.0;
    // The negated comparison also catches NaN, and the upper limit keeps the later conversion to
    // long long in range.
    if (!(deltaTime > 0) || !std::isfinite(rate) || rate > 1e9) {
        // No frame was averaged (nothing rendered meanwhile): there is no rate to report.
        OrvoLogsManager::DebugLogError(kSelf, "FPS not measured: no frame time was averaged");
        co_return;
    }
    const std::string name = FrameRateEventName(rate);
    if (_DebugMode) OrvoLogsManager::DebugLog(kSelf, "OrvoAnalytics EVENT: " + name);
    if (ShouldProceedForAnalyticsSdk()) analytics_sdk::Analytics::LogEvent(name);
}

// Both 59.5 and 60.5 give "FPS_60".
std::string OrvoAnalyticsManager::FrameRateEventName(double fps) {
    // Halves go to the even neighbour, as the default rounding mode does.
    return "FPS_" + std::to_string(static_cast<long long>(std::nearbyint(fps)));
}

engine::Routine OrvoAnalyticsManager::CalculateDeltaTime() {
    isCalculatingDeltaTime = true;
    while (isCalculatingDeltaTime) {
        co_await engine::WaitForEndOfFrame();
        // The flag can be cleared while this coroutine is suspended, so it is tested again to keep
        // a late frame out of the average.
        if (!isCalculatingDeltaTime) break;
        // Moves the average a tenth of the way towards the newest frame: from 0.020 s, a 0.030 s
        // frame gives 0.021 s. A single slow frame therefore shifts the result only slightly.
        // Unscaled time keeps slow motion from distorting the measurement.
        deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    }
}
