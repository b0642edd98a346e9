#pragma once
// The goal feedback of the mission stages and the offer: particles on the active trigger, the
// particles of the next mission's marker, and a minimap marker on the target.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/SingletonRef.h"

namespace minimap {
class MapItem;
}

class particlesManager : public engine::Component {
public:
    static inline SingletonRef<particlesManager> instance;

    engine::Ref<engine::GameObject> tParticles;        // on the trigger to reach
    engine::Ref<engine::GameObject> missionParticles;  // on the next mission's marker
    engine::Ref<minimap::MapItem> miniMarkerIcon1;     // the target on the minimap

    void Awake() override;
    void OnDestroy() override;

    // Each "set" shows its object at `trans`'s position and rotation; each "hide" deactivates it.
    void setTrParticles(engine::Transform& trans);
    void disableTrParticles();
    void setMarker1(engine::Transform& trans);
    void hideMarker1();
    void setB_MISSION_Particles(engine::Transform& trans);
    void disableB_MISSION_Particles();
};
