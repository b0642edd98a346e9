#pragma once
// The offer of the current mission in the open world: its marker volume (child n - 1 of this
// object, tagged "mission") with the map marker, the particles and the direction line; walking in
// opens the offer canvas (title and reward), accepting starts the mission's chunks. It also shows
// the mission-failed canvas and holds the banner layouts the HUD uses.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/core/SingletonRef.h"

class missionSelect : public engine::Component {
public:
    // The first offer of the scene.
    static inline SingletonRef<missionSelect> instance;
    // True between accepting a mission and its end.
    static inline bool currentlyInMission = false;

    engine::Ref<engine::Transform> markerUGMAP;  // the map marker, moved onto the current volume
    engine::Ref<engine::GameObject> missionCanvas;
    engine::Ref<engine::Text> missionDetail;
    engine::Ref<engine::Text> missionReward;
    engine::Ref<engine::GameObject> missionFailedCanvas;
    engine::Ref<engine::GameObject> pausebtn;
    engine::Ref<engine::GameObject> miniMap;

    void Awake() override;
    // Places the current mission's marker (also after every mission end).
    void Start() override;

    void Triggered(engine::GameObject* trig);
    void Untriggered(engine::GameObject* trig);
    void missionYesButton();
    void missionNoButton();
    void afterObjective();
    // Mission `levelNumber` starts as if its marker had been reached and accepted.
    void Mission_Direct_Play(int levelNumber);
    void missionFailed_f();

    void GamePlayAdsPause();
    void GamePlayAdsResume();
    void GamePlayAdsContinue();

    // The volume of the current mission, or nullptr past the last one.
    engine::GameObject* CurrentMarker() const;

private:
    friend struct missionSelectFields;
    engine::Ref<engine::Transform> currentTrig;
};
