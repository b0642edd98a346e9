/*
 * Forwards questions and orders from the player's side to four singletons: the gameplay
 * controller, the mission offer, the multi-stage sequencer and the single-stage completer. Apart
 * from MissionOver, which reads a static flag, the functions fetch the instance again on each call
 * and keep no pointer, so a scene reload that replaces a component needs no reset here. Callers
 * depend on plain functions and not on the controller's types, which is why a failure reason
 * crosses as a number.
 */
#include "game/missions/gameplayLinks.h"

#include "engine/core/game_object.h"
#include "game/missions/gameController.h"
#include "game/missions/level_completer.h"
#include "game/missions/level_completer_multi.h"
#include "game/missions/missionSelect.h"

namespace gameplay_links {

// The flag belongs to the class and not to an instance, so it can be read with no controller in
// the scene.
bool MissionOver() { return gameController::GamePlayOver; }

void FailOpenWorldMission() {
    if (auto* c = gameController::instance.get()) c->LevelFailed_openWorld();
}
// `reason` must be the number of a `failiures` enumerator, since the cast takes it as it stands.
void FailLevel(int reason) {
    if (auto* c = gameController::instance.get()) c->LevelFailed(static_cast<gameController::failiures>(reason));
}
void ResumeAfterMission() {
    if (auto* c = gameController::instance.get()) c->resumeGameAfterMission();
}
void ResumeAfterMissionFailed() {
    if (auto* c = gameController::instance.get()) c->resumeGameAfterMissionFailed();
}
bool VehicleControlActive() {
    const gameController* c = gameController::instance.get();
    return c && c->vehicleCheck;
}
engine::GameObject* ControllerPlayer() {
    const gameController* c = gameController::instance.get();
    return c ? c->currentPlayer.get() : nullptr;
}
void ShowDirectionLine(bool visible) {
    if (auto* c = gameController::instance.get()) c->ShowDirectionLine(visible);
}
void AimDirectionLine() {
    if (auto* c = gameController::instance.get()) c->RefforDirectionLine();
}
void DoorOpen() {
    if (auto* c = gameController::instance.get()) c->DoorOpen();
}
void DoorClose() {
    if (auto* c = gameController::instance.get()) c->DoorClose();
}
// Any stage but OnFoot counts, so while the player is still getting in this is true and
// PlayerDrives is false.
bool PlayerWithVehicle() {
    const gameController* c = gameController::instance.get();
    return c && c->vehicleStage() != gameController::VehicleStage::OnFoot;
}
// Compares object addresses, so another car of the same kind gives false, and so does the right
// car before the stage reaches InVehicle.
bool PlayerDrives(const engine::GameObject& car) {
    const gameController* c = gameController::instance.get();
    return c && c->vehicleStage() == gameController::VehicleStage::InVehicle && c->currentVehicle.get() == &car;
}
void GetOutOfVehicle() {
    if (auto* c = gameController::instance.get()) c->CloseDoorAnimation();
}

bool OfferExists() { return missionSelect::instance.get() != nullptr; }
void MissionDirectPlay(int levelNumber) {
    if (auto* offer = missionSelect::instance.get()) offer->Mission_Direct_Play(levelNumber);
}
void OfferTriggered(engine::GameObject& volume) {
    if (auto* offer = missionSelect::instance.get()) offer->Triggered(&volume);
}
void OfferUntriggered(engine::GameObject& volume) {
    if (auto* offer = missionSelect::instance.get()) offer->Untriggered(&volume);
}
void AdsPause() {
    if (auto* offer = missionSelect::instance.get()) offer->GamePlayAdsPause();
}
void AdsResume() {
    if (auto* offer = missionSelect::instance.get()) offer->GamePlayAdsResume();
}
void AdsContinue() {
    if (auto* offer = missionSelect::instance.get()) offer->GamePlayAdsContinue();
}

void StageTriggered(engine::GameObject& volume, bool forVehicle) {
    auto* completer = level_completer_multi::instance.get();
    if (!completer) return;
    if (forVehicle) completer->TriggeredForVehicle(&volume);
    else completer->Triggered(&volume);
}
// The sequencer, its current mission and that mission's active chunk are tested in turn; the first
// one that is absent makes the answer false.
bool CurrentChunkExists() {
    const level_completer_multi* completer = level_completer_multi::instance.get();
    const levelTransitions* mission = completer ? completer->currentMissionObject.get() : nullptr;
    return mission && mission->ActiveChunk();
}
void PassClassicLevel() {
    if (auto* completer = level_completer::instance.get()) completer->pass();
}

}  // namespace gameplay_links
