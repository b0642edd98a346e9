#pragma once
// Sends named events to the analytics service. Reached through Instance(), which is empty when no
// manager is loaded; an analytics call without a manager does nothing. Calls return at once and
// never fail towards the caller.
//
// No analytics SDK is attached yet: every event string is recorded (OrvoServicesRecorder).
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/OrvoAnalyticsEvent.h"

class OrvoAnalyticsManager : public engine::Component {
public:
    // The registered manager, or one found in the loaded scenes (then registered and kept across
    // scene changes); nullptr when there is none.
    static OrvoAnalyticsManager* Instance();

    // Registers this manager (the newest wins), keeps its object across scene changes and marks
    // it created.
    void Awake() override;

    // The name as given.
    void LogEvent(const std::string& EventName);
    // The member's event string; a numbered member gets 0.
    void LogEvent(OrvoAnalyticsEvent event);
    // The member's event string with |num|.
    void LogEvent(OrvoAnalyticsEvent event, int32_t num);
    // Measures the frame rate and sends one "FPS_" event later.
    void LogFPSEvent();

    // The event string of `event` with `num`, by the vocabulary's table.
    static std::string getStringFromEventType(OrvoAnalyticsEvent event, int32_t num);

    bool isFromAwake = false;

private:
    void LogEventName(std::string EventName);  // scene bindings: one string argument
    // Held as a plain component handle and checked by type on use: a handle kept from an earlier
    // World must never be read as this type.
    static inline engine::Ref<engine::Component> _instance;
    static OrvoAnalyticsManager* Registered() { return dynamic_cast<OrvoAnalyticsManager*>(_instance.get()); }
    friend struct OrvoAnalyticsManagerRegistration;
};
