#pragma once
// What the mission side (gameplay controller, offer, stage sequencer) asks of the HUD, the level
// countdown and the goal effects. Every call does nothing when the component it needs is not in
// the scene.
namespace engine {
class Transform;
}

namespace hud_links {

// --- the HUD ----------------------------------------------------------------------------------
void Win();
void TimeFail();
void HealthFail();
void DrownFail();
void HideControls();
void SetRewardText(const char* text);
void SetMissionEndText(const char* text);

// --- the mission countdown --------------------------------------------------------------------
void CloseTimer();

// --- goal effects and the direction line ------------------------------------------------------
void SetTriggerParticles(engine::Transform& at);
void HideTriggerParticles();
void SetMarker(engine::Transform& at);
void HideMarker();
void SetMissionParticles(engine::Transform& at);
void HideMissionParticles();
// The direction line of `drawer`'s object from `from` to `to`.
void DrawLine(engine::Transform& drawerObject, engine::Transform& from, engine::Transform& to);

}  // namespace hud_links
