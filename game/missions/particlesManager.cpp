/*
 * Shows and hides three scene objects on request, reached through one shared instance. The set
 * calls move an existing object instead of creating one, so each kind marks a single place at a
 * time, and an unassigned reference makes its calls do nothing.
 */
#include "game/missions/particlesManager.h"

#include "engine/core/type_builder.h"
#include "packages/minimap/MapItem.h"

HALLPASS_COMPONENT(particlesManager, "particlesManager") {
    type.Field("tParticles", &particlesManager::tParticles)
        .Field("missionParticles", &particlesManager::missionParticles)
        .Field("miniMarkerIcon1", &particlesManager::miniMarkerIcon1)
        .Op("disableTrParticles", &particlesManager::disableTrParticles)
        .Op("hideMarker1", &particlesManager::hideMarker1)
        .Op("disableB_MISSION_Particles", &particlesManager::disableB_MISSION_Particles);
}

namespace {
// Copies the place once: if `trans` moves later, the object stays until the next set call.
void PlaceAt(engine::GameObject& object, const engine::Transform& trans) {
    object.SetActive(true);
    object.transform().SetPosition(trans.position());
    object.transform().SetRotation(trans.rotation());
}
}  // namespace

void particlesManager::Awake() { instance = this; }

void particlesManager::OnDestroy() {
    // If another manager has registered since, its registration must survive the end of this one.
    if (instance == this) instance = nullptr;
}

void particlesManager::setTrParticles(engine::Transform& trans) {
    if (auto* o = tParticles.get()) PlaceAt(*o, trans);
}
void particlesManager::disableTrParticles() {
    if (auto* o = tParticles.get()) o->SetActive(false);
}

void particlesManager::setMarker1(engine::Transform& trans) {
    minimap::MapItem* marker = miniMarkerIcon1.get();
    if (!marker) return;
    PlaceAt(marker->gameObject(), trans);
    marker->Show();
}
void particlesManager::hideMarker1() {
    minimap::MapItem* marker = miniMarkerIcon1.get();
    if (!marker) return;
    // Mirrors setMarker1 in reverse, so both Show and Hide run while the marker's object is
    // active.
    marker->Hide();
    marker->gameObject().SetActive(false);
}

void particlesManager::setB_MISSION_Particles(engine::Transform& trans) {
    if (auto* o = missionParticles.get()) PlaceAt(*o, trans);
}
void particlesManager::disableB_MISSION_Particles() {
    if (auto* o = missionParticles.get()) o->SetActive(false);
}
