#pragma once
// What the player's side of a mission (HUD, character bridge, the player's triggers) asks of the
// mission side (the gameplay controller, the mission offer and the stage sequencer). Every call
// is a no-op, or answers "no", when the component it needs is not in the scene.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace gameplay_links {

// --- the gameplay controller ------------------------------------------------------------------
// True from a pass or failure until the next mission is under way.
bool MissionOver();
void FailOpenWorldMission();
// LevelFailed with the reason's number (4: drowned).
void FailLevel(int reason);
void ResumeAfterMission();
void ResumeAfterMissionFailed();
bool VehicleControlActive();
// The controller's selected player character.
engine::GameObject* ControllerPlayer();
void ShowDirectionLine(bool visible);
void AimDirectionLine();
void DoorOpen();
void DoorClose();
// True from the start of a get-in until the get-out's door has shut: the player is not on foot.
bool PlayerWithVehicle();
// True while the player drives `car`.
bool PlayerDrives(const engine::GameObject& car);
// Starts getting out of the vehicle (nothing unless the player drives).
void GetOutOfVehicle();

// --- the mission offer -------------------------------------------------------------------------
bool OfferExists();
void MissionDirectPlay(int levelNumber);
void OfferTriggered(engine::GameObject& volume);
void OfferUntriggered(engine::GameObject& volume);
// The offer's banner layouts: pause hides the banner for the rectangle one, resume and continue
// bring the banner back.
void AdsPause();
void AdsResume();
void AdsContinue();

// --- the stage sequencer ----------------------------------------------------------------------
void StageTriggered(engine::GameObject& volume, bool forVehicle);
// True when the current mission has a chunk at its current index.
bool CurrentChunkExists();
// The single-stage completer's scripted pass, when there is one.
void PassClassicLevel();

}  // namespace gameplay_links
