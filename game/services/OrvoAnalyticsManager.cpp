#include "game/services/OrvoAnalyticsManager.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/services/OrvoServicesRecorder.h"

struct OrvoAnalyticsManagerRegistration {
    static void Describe(engine::TypeBuilder<OrvoAnalyticsManager>& type) {
        type.Op("LogEvent", &OrvoAnalyticsManager::LogEventName).Op("LogFPSEvent", &OrvoAnalyticsManager::LogFPSEvent);
    }
};

HALLPASS_COMPONENT(OrvoAnalyticsManager, "OrvoAnalyticsManager") { OrvoAnalyticsManagerRegistration::Describe(type); }

namespace {
constexpr const char* kService = "OrvoAnalyticsManager";
}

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
    _instance = static_cast<engine::Component*>(this);
    engine::DontDestroyOnLoad(&gameObject());
    isFromAwake = true;
}

std::string OrvoAnalyticsManager::getStringFromEventType(OrvoAnalyticsEvent event, int32_t num) {
    return OrvoAnalyticsEventString(event, num);
}

void OrvoAnalyticsManager::LogEvent(const std::string& EventName) { OrvoServicesRecorder::Record(kService, "LogEvent", EventName); }
void OrvoAnalyticsManager::LogEvent(OrvoAnalyticsEvent event) { LogEvent(getStringFromEventType(event, 0)); }
void OrvoAnalyticsManager::LogEvent(OrvoAnalyticsEvent event, int32_t num) { LogEvent(getStringFromEventType(event, num)); }
void OrvoAnalyticsManager::LogEventName(std::string EventName) { LogEvent(EventName); }
void OrvoAnalyticsManager::LogFPSEvent() { OrvoServicesRecorder::Record(kService, "LogFPSEvent"); }
