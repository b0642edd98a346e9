/*
 * Reaches the HUD, the countdown and the particle effects by type and operation name, so their
 * classes need not be included here. Orders go through Call, which has First search the world each
 * time; nothing is cached, so the cost grows with the number of objects. The strings must match
 * the registered names exactly, because a renamed component or operation is not caught at compile
 * time.
 */
#include "game/missions/hudLinks.h"

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace hud_links {
namespace {

// The walk visits every object even after a match; the `!found` test keeps later matches from
// replacing the first. Components on inactive objects are passed over.
engine::Component* First(std::string_view typeName) {
    engine::World* world = engine::World::TryCurrent();
    if (!world) return nullptr;
    engine::Component* found = nullptr;
    world->ForEachObject([&](engine::GameObject& o) {
        for (const auto& c : o.components())
            if (!found && c->type().name == typeName && o.activeInHierarchy()) found = c.get();
    });
    return found;
}

// An operation the type does not register is dropped silently, just like an absent component.
void Call(std::string_view typeName, std::string_view op, const engine::Value& arg = {}) {
    if (auto* c = First(typeName))
        if (c->type().FindOp(op)) c->type().Call(*c, op, arg);
}

}  // namespace

void Win() { Call("gameUIController", "win"); }
void TimeFail() { Call("gameUIController", "timeFail"); }
void HealthFail() { Call("gameUIController", "healthFail"); }
void DrownFail() { Call("gameUIController", "drownFail"); }
void HideControls() { Call("gameUIController", "hideControls"); }
// `text` must not be null, as a std::string is built from it.
void SetRewardText(const char* text) { Call("gameUIController", "setRewardText", std::string(text)); }
void SetMissionEndText(const char* text) { Call("gameUIController", "setMissionEndText", std::string(text)); }
void CloseTimer() { Call("timeController", "closeTimerLevel"); }
void SetTriggerParticles(engine::Transform& at) { Call("particlesManager", "setTrParticles", engine::ObjectRef(&at.gameObject())); }
void HideTriggerParticles() { Call("particlesManager", "disableTrParticles"); }
void SetMarker(engine::Transform& at) { Call("particlesManager", "setMarker1", engine::ObjectRef(&at.gameObject())); }
void HideMarker() { Call("particlesManager", "hideMarker1"); }
void SetMissionParticles(engine::Transform& at) {
    Call("particlesManager", "setB_MISSION_Particles", engine::ObjectRef(&at.gameObject()));
}
void HideMissionParticles() { Call("particlesManager", "disableB_MISSION_Particles"); }
void DrawLine(engine::Transform&, engine::Transform&, engine::Transform&) {}

}  // namespace hud_links
