/*
 * Brings the selected character into play and keeps its place and weapon in step with the store.
 * Start only launches GameplayStart, which waits for play and the offer, picks the player, places
 * it and then refreshes the weapon; the order matters because placing and equipping both work on
 * currentPlayer. Weapon calls run from refreshWeapons through FindWeaponParts, which looks up the
 * selector and the melee object, to currentWeapon. The chosen player is also published in
 * statics_::currentPlayer, which gameController reads.
 */
#include "game/missions/characterGameManager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/platform/player_prefs.h"
#include "game/core/mainSceneFlow.h"
#include "game/core/playerPrefz.h"
#include "game/core/statics_.h"
#include "game/missions/currentWeapon.h"
#include "game/missions/gameplayLinks.h"
#include "game/missions/playerTriggers.h"
#include "packages/character/ItemManager.h"
#include "packages/character/MeleeWeapon.h"
#include "packages/vehicle/VehicleSettings.h"

// A friend of the class, so that it can bind the private PlayerDamgToggleOp, the member that wraps
// the static playerDamgToggle.
struct characterGameManagerFields {
    static void Describe(engine::TypeBuilder<characterGameManager>& type) {
        using C = characterGameManager;
        type.Field("currentPlayer", &C::currentPlayer)
            .Field("pit", &C::pit)
            .Field("transLocations", &C::transLocations)
            .Field("miniMapIcons", &C::miniMapIcons)
            .Field("miniMap2", &C::miniMap2)
            .Field("weaponList", &C::weaponList)
            .Op("refreshWeapons", &C::refreshWeapons)
            .Op("equipWeapon", &C::equipWeapon)
            .Op("enablefunctionWeapon", &C::enablefunctionWeapon)
            .Op("init_weapons", &C::init_weapons)
            .Op("mapEnable", &C::mapEnable)
            .Op("funcSaveLoc", &C::funcSaveLoc)
            .Op("playerDamgToggle", &C::PlayerDamgToggleOp);
    }
};

HALLPASS_COMPONENT(characterGameManager, "characterGameManager") { characterGameManagerFields::Describe(type); }

namespace {
// Values 2 to 6 match children 0 to 4 of the weapon selector; with any other value refreshWeapons
// switches the weapon parts off.
constexpr int kFirstInventoryWeapon = 2;
constexpr int kLastInventoryWeapon = 6;
}  // namespace

void characterGameManager::Awake() { instance = this; }

void characterGameManager::OnDestroy() {
    // A newer bridge may have taken the instance already, and an older one going away must not
    // clear it.
    if (instance == this) instance = nullptr;
}

void characterGameManager::Start() { StartCoroutine(GameplayStart()); }

engine::Routine characterGameManager::GameplayStart() {
    co_await engine::WaitUntil([] { return statics_::playGameBoolz; });
    co_await engine::WaitUntil([] { return gameplay_links::OfferExists(); });
    co_await engine::WaitForSeconds(0.45f);
    if (auto* flow = mainSceneFlow::instance.get()) flow->StartCoroutine(flow->closeLoadingPanel(false, 0));
    // Has to come before the placing and the weapon refresh, which both use currentPlayer.
    setMyPlayer();
    if (playerPrefz::getCurrentLevel(1) == 1) {
        engine::Transform* places = transLocations.get();
        engine::GameObject* player = currentPlayer.get();
        if (places && places->childCount() > 0 && player) {
            const engine::Transform& first = *places->GetChild(0);
            player->transform().SetPosition(first.position());
            player->transform().SetRotation(first.rotation());
        } else {
            engine::Log::Debug("didnt find !");
        }
        gameplay_links::MissionDirectPlay(1);
    } else {
        mapEnable();
        RestoreSavedPlace();
    }
    refreshWeapons();
    // There is no editor build: the player's cars always read the on-screen controls (which the
    // window's keys and pad press too).
    vehicle::VehicleSettings::SetInputMode(vehicle::InputMode::Mobile);
    started_ = true;
}

void characterGameManager::setMyPlayer() {
    // The controller's choice wins over the player set in the scene, which stays only when the
    // controller names none.
    if (engine::GameObject* chosen = gameplay_links::ControllerPlayer()) currentPlayer = chosen;
    engine::GameObject* player = currentPlayer.get();
    // An inventory that is already set is kept. Otherwise the component is found by its type name,
    // so the class itself is not needed here.
    if (player && !pit) {
        // The shop's inventory of drinks and worn items, when the player carries one.
        for (const auto& c : player->components())
            if (c->type().name == "playerInventoryThings") pit = c.get();
    }
    statics_::currentPlayer = player;
}

void characterGameManager::RestoreSavedPlace() {
    engine::GameObject* player = currentPlayer.get();
    // funcSaveLoc writes all six keys together, so the first one stands for the whole set. Without
    // it the player stays where it is.
    if (!player || !engine::PlayerPrefs::HasKey(kLocSave[0])) return;
    const engine::Vector3 position{engine::PlayerPrefs::GetFloat(kLocSave[0]), engine::PlayerPrefs::GetFloat(kLocSave[1]),
                                   engine::PlayerPrefs::GetFloat(kLocSave[2])};
    const float yaw = engine::PlayerPrefs::GetFloat(kLocSave[4]);
    // A damaged store must not throw the player out of the world: keep the start point instead.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z) || !std::isfinite(yaw)) {
        engine::Log::Error("saved place is not a number; the player stays at the start point");
        return;
    }
    player->transform().SetPosition(position);
    // Only the yaw is restored, so a player saved while tilted comes back upright.
    player->transform().SetRotation(engine::FromEuler({0, yaw, 0}));
}

void characterGameManager::funcSaveLoc() {
    engine::GameObject* player = currentPlayer.get();
    if (!player) return;
    // A drowned player restarting where it fell would drown again at once: the place it had
    // before the fall stays saved.
    if (auto* triggers = player->GetComponent<playerTriggers>(); triggers && triggers->inWater()) return;
    const engine::Vector3 p = player->transform().position();
    const engine::Vector3 e = engine::ToEuler(player->transform().rotation());
    // The order must match kLocSave: index 4 is the yaw that RestoreSavedPlace reads.
    const float values[6] = {p.x, p.y, p.z, e.x, e.y, e.z};
    for (int i = 0; i < 6; ++i) engine::PlayerPrefs::SetFloat(kLocSave[i], values[i]);
}

void characterGameManager::OnApplicationQuit() { funcSaveLoc(); }

void characterGameManager::playerDamgToggle(bool val) {
    characterGameManager* bridge = instance.get();
    if (!bridge) return;
    if (auto* player = bridge->currentPlayer.get()) player->SetTag(val ? "Player" : "PlayerDummy");
}

void characterGameManager::mapEnable() {
    if (auto* o = miniMapIcons.get()) o->SetActive(true);
    if (auto* o = miniMap2.get()) o->SetActive(true);
}

// Searches only while a ref is empty, and falls back from the player to this object's own
// children.
void characterGameManager::FindWeaponParts() {
    // The selected player's parts first: the other characters' copies sit inactive beside it.
    engine::GameObject* root = currentPlayer.get() ? currentPlayer.get() : &gameObject();
    if (!cW) cW = root->GetComponentInChildren<currentWeapon>(true);
    if (!cW) cW = gameObject().GetComponentInChildren<currentWeapon>(true);
    if (!weaponPhys) {
        auto* melee = root->GetComponentInChildren<character::MeleeWeapon>(true);
        if (!melee) melee = gameObject().GetComponentInChildren<character::MeleeWeapon>(true);
        if (melee) weaponPhys = &melee->gameObject();
    }
}

void characterGameManager::enablefunctionWeapon(bool val) {
    FindWeaponParts();
    if (auto* w = weaponPhys.get()) w->SetActive(val);
    // The models it shows may sit apart from it, in the hand.
    if (auto* selector = cW.get()) selector->gameObject().SetActive(val);
}

void characterGameManager::equipWeapon() {
    FindWeaponParts();
    if (auto* selector = cW.get()) selector->Apply();
}

void characterGameManager::refreshWeapons() {
    if (auto* inventory = pit.get()) inventory->Start();
    const int32_t weapon = playerPrefz::getWeapon();
    // A stored 1 or 7 hides the weapon and stops here; 2 to 6 switch the parts on and then equip.
    if (weapon < kFirstInventoryWeapon || weapon > kLastInventoryWeapon) {
        enablefunctionWeapon(false);
        return;
    }
    enablefunctionWeapon(true);
    equipWeapon();
}

void characterGameManager::init_weapons() {
    engine::GameObject* player = currentPlayer.get();
    auto* items = player ? player->GetComponent<character::ItemManager>() : nullptr;
    // Without a player or an item list on it, the entries are only logged.
    for (const weaponData& w : weaponList) {
        if (items) items->AddItem({w.id, w.amount, w.autoEquip});
        engine::Log::Debug("assign Weapons");
    }
}
