/*
 * Blends a light from how it looks when a round starts to the entry set for that round.
 * OnRoundStart takes the snapshot, picks the target and starts the timer; Update then writes the
 * blend to the light. Until a first entry matches, Update leaves the light alone.
 */
#include "game/rounds/presentation/LightingChangeOnNewRound.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/render/light.h"
#include "game/rounds/Round.h"
#include "game/rounds/RoundManager.h"

namespace RoundManager {

void LightingChangeOnNewRound::Awake() {
    _light = GetComponent<engine::Light>();
    if (!_light) engine::Log::Error("LightingChangeOnNewRound " + transform().Path() + ": needs a Light on its object");
}

void LightingChangeOnNewRound::OnRoundStart(const Events::RoundStartEvent& e) {
    RoundManager* manager = RoundManager::Instance();
    // The manager's index counts from zero and RoundNumber from one, so index 1 looks for the
    // entry numbered 2. Without a manager the number is 0.
    const int number = (manager ? manager->CurrentRoundIndex() : -1) + 1;
    auto entry = std::find_if(Lighting.begin(), Lighting.end(), [&](const RoundLighting& l) { return l.RoundNumber == number; });
    engine::Light* light = _light.get();
    // A round with no entry keeps the earlier target and timer. If two entries share a number, the
    // first in the list is used.
    if (entry == Lighting.end() || !light) return;
    _currentLighting = *entry;
    // The starting look is stored once per round because Update overwrites the light; blending
    // from the live values would compound from frame to frame.
    _previousLightColour = light->color;
    _previousLightIntensity = light->intensity;
    _lerp = LerpOverTime(0, 1, e.Round() ? e.Round()->RoundTotalTime() : 0);
    _lerp.Start();
}

void LightingChangeOnNewRound::Update() {
    engine::Light* light = _light.get();
    if (!_currentLighting || !light) return;
    const float v = _lerp.Value();
    const engine::Color& to = _currentLighting->LightingColour;
    const engine::Color& from = _previousLightColour;
    light->intensity = engine::Lerp(_previousLightIntensity, _currentLighting->LightIntensity, v);
    light->color = {engine::Lerp(from.r, to.r, v), engine::Lerp(from.g, to.g, v), engine::Lerp(from.b, to.b, v),
                    engine::Lerp(from.a, to.a, v)};
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::LightingChangeOnNewRound, "LightingChangeOnNewRound") {
    type.Field("Lighting", &RoundManager::LightingChangeOnNewRound::Lighting);
}
