#pragma once
// Sends named events to the analytics SDK. It starts the SDK only when the remote configuration
// switches analytics on and supplies the SDK's application id, and drops every event (with a log
// line) while that is not the case. At launch it fetches the configuration and reports three
// launch events; on request it measures the frame rate and reports it as one event.
//
// Reached through Instance(), which is empty when no manager is loaded; an analytics call without
// a manager does nothing. Calls return at once and never fail towards the caller. One manager
// lives in the process: a second one (the loader scene loaded again) removes its own object.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/platform/web_request.h"
#include "game/services/OrvoAdAnalyticsIDS.h"
#include "game/services/OrvoAnalyticsEvent.h"

class OrvoAnalyticsManager : public engine::Component {
public:
    // The registered manager, or one found in the loaded scenes (then registered and kept across
    // scene changes); nullptr when there is none.
    static OrvoAnalyticsManager* Instance();

    // Registers this manager, keeps its object across scene changes and marks it created.
    void Awake() override;
    void OnEnable() override;   // subscribes to the configuration notification
    void OnDisable() override;
    // Downloads the configuration (holding the main thread, at most its 10 s time-out), then
    // sends the three launch events.
    void Start() override;
    void OnApplicationQuit() override;

    // The name as given.
    void LogEvent(const std::string& EventName);
    // The member's event string; a numbered member gets 0.
    void LogEvent(OrvoAnalyticsEvent event);
    // The member's event string with |num|.
    void LogEvent(OrvoAnalyticsEvent event, int32_t num);
    // Measures the frame rate over 10 s of game time and sends one "FPS_" event.
    void LogFPSEvent();

    // Sets the request's 10 s time-out, sends it and waits for its end.
    engine::WebRequest GetAdsJson(engine::WebRequest request);
    // Applies the built-in "AnalyticsData" document.
    void ReadJsonAdsDataFromFile();

    // The event string of `event` with `num`, by the vocabulary's table.
    static std::string getStringFromEventType(OrvoAnalyticsEvent event, int32_t num);
    // "FPS_" and the rate rounded to the nearest whole number, halves to the even neighbour.
    static std::string FrameRateEventName(double fps);

    bool isFromAwake = false;
    bool _AnalyticsEnabled = false;
    bool _DebugMode = false;
    OrvoAdAnalyticsIDS _adAnalyticsIDS;
    bool isCalculatingDeltaTime = false;
    float deltaTime = 0;  // running average of the unscaled frame time, seconds

    static constexpr float kConfigurationTimeout = 10;

private:
    bool ShouldProceedForAnalytics();
    bool ShouldProceedForAnalyticsSdk();
    void IntializeAnalyticsSdk();
    void OnPopulateOrvoAdsParms();
    engine::Routine FrameRateRoutine();
    engine::Routine CalculateDeltaTime();

    void LogEventName(std::string EventName);  // scene bindings: one string argument
    // Held as a plain component handle and checked by type on use: a handle kept from an earlier
    // World must never be read as this type.
    static inline engine::Ref<engine::Component> _instance;
    static OrvoAnalyticsManager* Registered() { return dynamic_cast<OrvoAnalyticsManager*>(_instance.get()); }
    friend struct OrvoAnalyticsManagerRegistration;
};
