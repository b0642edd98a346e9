// Any bytes as the analytics configuration document a server sends: applying it never crashes,
// and analytics end up on only when the document says true in so many words.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "game/services/OrvoAnalyticsServerController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World world;
    static OrvoAnalyticsManager* manager = [] {
        auto* m = world.CreateObject("OrvoAnalyticsManager")->AddComponent<OrvoAnalyticsManager>();
        m->SetEnabled(false);  // no SDK start: only the document's reading is under test
        return m;
    }();
    engine::Log::Clear();  // the lines of earlier inputs
    const std::string text(reinterpret_cast<const char*>(data), size);
    manager->_AnalyticsEnabled = false;
    manager->_adAnalyticsIDS = {"BEFORE", "BEFORE"};
    OrvoAnalyticsServerController::Instance().populateOrvoAnalyticsParamsFromFile(text, *manager);

    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const bool saysOn = doc.is_object() && doc.contains("AnalyticsEnabled") && doc["AnalyticsEnabled"].is_boolean() &&
                        doc["AnalyticsEnabled"].get<bool>();
    if (manager->_AnalyticsEnabled != saysOn) std::abort();
    if (!saysOn && doc.is_object() && manager->_adAnalyticsIDS._AnalyticsAppID != "BEFORE") std::abort();
    return 0;
}
