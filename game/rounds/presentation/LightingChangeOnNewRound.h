#pragma once
// A light that drifts, over each round's planned time, from where it stands toward the colour and
// intensity set for that round, and stays there.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/rounds/Events/RoundStartEvent.h"
#include "game/rounds/LerpOverTime.h"
#include "game/rounds/RoundEventRegistration.h"

namespace engine {
class Light;
}

namespace RoundManager {

struct RoundLighting {
    int RoundNumber = 0;  // 1 for the first round
    engine::Color LightingColour;
    float LightIntensity = 1;

    static void Describe(engine::RecordFields<RoundLighting>& f) {
        f("RoundNumber", &RoundLighting::RoundNumber)("LightingColour", &RoundLighting::LightingColour)(
            "LightIntensity", &RoundLighting::LightIntensity);
    }
};

class LightingChangeOnNewRound : public engine::Component {
public:
    std::vector<RoundLighting> Lighting;

    void Awake() override;
    void OnEnable() override { registration_.Register(*this); }
    void OnDisable() override { registration_.Unregister(); }
    void Update() override;
    void OnRoundStart(const Events::RoundStartEvent& e);

private:
    engine::Ref<engine::Light> _light;
    std::optional<RoundLighting> _currentLighting;
    engine::Color _previousLightColour;
    float _previousLightIntensity = 0;
    LerpOverTime _lerp{0, 1, 0};
    RoundEventRegistration<&LightingChangeOnNewRound::OnRoundStart> registration_;
};

}  // namespace RoundManager
