#pragma once
// The bridge between the game and the character in play. Once play has begun and the mission
// offer exists (then 0.45 s later) it hands the selected player to the run-time record, hides the
// loading panel, puts the player at the saved place (or, on a fresh game, at the first starting
// place and starts mission 1 at once), equips the stored weapon and sets the vehicles' input mode
// to the on-screen controls. It saves the player's place
// on quit and, through the scene flow, before every reload.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/SingletonRef.h"

class currentWeapon;

class characterGameManager : public engine::Component {
public:
    // An item given to the player by the sword pick-up.
    struct weaponData {
        int32_t id = 0;  // item id of the character's item list
        int32_t amount = 0;
        bool autoEquip = false;

        static void Describe(engine::RecordFields<weaponData>& f) {
            f("id", &weaponData::id)("amount", &weaponData::amount)("autoEquip", &weaponData::autoEquip);
        }
    };

    // Set at creation: the last bridge created wins.
    static inline SingletonRef<characterGameManager> instance;

    // Store keys of the saved place: position x, y, z, then Euler angles x, y, z.
    static constexpr const char* kLocSave[6] = {"locSave1", "locSave2", "locSave3",
                                                "locSave4", "locSave5", "locSave6"};

    // --- scene data ---------------------------------------------------------------------------
    engine::Ref<engine::GameObject> currentPlayer;
    engine::Ref<engine::Component> pit;  // the player's inventory of drinks and worn items
    engine::Ref<engine::Transform> transLocations;  // child 0: where the very first mission starts
    engine::Ref<engine::GameObject> miniMapIcons;
    engine::Ref<engine::GameObject> miniMap2;
    std::vector<weaponData> weaponList;

    // --- lifecycle ----------------------------------------------------------------------------
    void Awake() override;
    // Starts the gameplay-start routine; in menu mode it keeps waiting for play.
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // --- operations ---------------------------------------------------------------------------
    void refreshWeapons();
    void equipWeapon();
    void enablefunctionWeapon(bool val);
    void init_weapons();
    void mapEnable();
    void funcSaveLoc();
    // "Player" (can be damaged) or "PlayerDummy" (enemies ignore it), when the bridge exists.
    static void playerDamgToggle(bool val);

    // True once the start routine has placed the player.
    bool started() const { return started_; }

private:
    friend struct characterGameManagerFields;
    engine::Routine GameplayStart();
    void setMyPlayer();
    void RestoreSavedPlace();
    void FindWeaponParts();
    void PlayerDamgToggleOp(bool val) { playerDamgToggle(val); }

    engine::Ref<currentWeapon> cW;
    engine::Ref<engine::GameObject> weaponPhys;
    bool started_ = false;
};
