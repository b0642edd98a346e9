#include "game/missions/gameplayLinks.h"

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace gameplay_links {
namespace {

engine::Component* First(std::string_view typeName) {
    engine::World* world = engine::World::TryCurrent();
    if (!world) return nullptr;
    engine::Component* found = nullptr;
    world->ForEachObject([&](engine::GameObject& o) {
        for (const auto& c : o.components())
            if (!found && c->type().name == typeName) found = c.get();
    });
    return found;
}

void Call(std::string_view typeName, std::string_view op, const engine::Value& arg = {}) {
    if (auto* c = First(typeName))
        if (c->type().FindOp(op)) c->type().Call(*c, op, arg);
}

}  // namespace

bool MissionOver() { return false; }
void FailOpenWorldMission() { Call("gameController", "LevelFailed_openWorld"); }
void FailLevel(int reason) { Call("gameController", "LevelFailed", reason); }
void ResumeAfterMission() { Call("gameController", "resumeGameAfterMission"); }
void ResumeAfterMissionFailed() { Call("gameController", "resumeGameAfterMissionFailed"); }
bool VehicleControlActive() { return false; }
engine::GameObject* ControllerPlayer() { return nullptr; }
void ShowDirectionLine(bool) {}
void AimDirectionLine() { Call("gameController", "RefforDirectionLine"); }
void DoorOpen() { Call("gameController", "DoorOpen"); }
void DoorClose() { Call("gameController", "DoorClose"); }

bool OfferExists() { return First("missionSelect") != nullptr; }
void MissionDirectPlay(int levelNumber) { Call("missionSelect", "Mission_Direct_Play", levelNumber); }
void OfferTriggered(engine::GameObject& volume) { Call("missionSelect", "Triggered", engine::ObjectRef(&volume)); }
void OfferUntriggered(engine::GameObject& volume) { Call("missionSelect", "Untriggered", engine::ObjectRef(&volume)); }

void StageTriggered(engine::GameObject& volume, bool forVehicle) {
    Call("level_completer_multi", forVehicle ? "TriggeredForVehicle" : "Triggered", engine::ObjectRef(&volume));
}
bool CurrentChunkExists() { return false; }
void PassClassicLevel() { Call("level_completer", "pass"); }

}  // namespace gameplay_links
