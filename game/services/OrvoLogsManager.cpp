/*
 * Composes one text line per message and passes it to the engine log. The static logging calls use
 * no component, so they do not depend on a scene. Separately, instance and Awake share _instance:
 * whichever runs first registers the surviving component and has it kept across scene changes.
 */
#include "game/services/OrvoLogsManager.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

HALLPASS_COMPONENT(OrvoLogsManager, "OrvoLogsManager") {}

OrvoLogsManager* OrvoLogsManager::instance() {
    if (auto* registered = Registered()) return registered;
    engine::World* world = engine::World::TryCurrent();
    if (!world) return nullptr;
    auto* found = world->FindObjectOfType<OrvoLogsManager>();
    if (found) {
        _instance = static_cast<engine::Component*>(found);
        world->DontDestroyOnLoad(&found->gameObject());
    }
    return found;
}

void OrvoLogsManager::Awake() {
    // One logger per process: a second one (the loader scene loaded again) removes itself.
    if (auto* registered = Registered(); registered && registered != this) {
        // instance may have registered this very object before its Awake, which is why the test
        // compares with this and not just with null.
        engine::Destroy(&gameObject());
        return;
    }
    _instance = static_cast<engine::Component*>(this);
    engine::DontDestroyOnLoad(&gameObject());
}

std::string OrvoLogsManager::Line(std::string_view source, std::string_view text, std::string_view more) {
    constexpr std::string_view prefix = "OrvoLogsManager: ";
    std::string line;
    // The exact final size, with 2 for the colon and space: source "GameObject" and a five-letter
    // text reserve 17 + 10 + 2 + 5 = 34.
    line.reserve(prefix.size() + source.size() + 2 + text.size() + more.size());
    line += prefix;
    line += source;
    line += ": ";
    line += text;
    line += more;
    return line;
}

void OrvoLogsManager::DebugLog(std::string_view source, std::string_view text) { engine::Log::Info(Line(source, text)); }
void OrvoLogsManager::DebugLog(std::string_view source, std::string_view text, std::string_view more) {
    engine::Log::Info(Line(source, text, more));
}
void OrvoLogsManager::DebugLogError(std::string_view source, std::string_view text) {
    engine::Log::Error(Line(source, text));
}
