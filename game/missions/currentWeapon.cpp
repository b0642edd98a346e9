/*
 * Shows the stored weapon's model and sets up the melee weapon that fights with it. Apply does all
 * the work, at Start and whenever characterGameManager equips, and can be repeated because it
 * works everything out again from the store and the shared ratings.
 */
#include "game/missions/currentWeapon.h"

#include "engine/core/type_builder.h"
#include "game/core/playerPrefz.h"
#include "game/core/statics_.h"
#include "packages/character/MeleeManager.h"
#include "packages/character/MeleeWeapon.h"

template <>
struct engine::EnumNames<currentWeapon::waType> {
    static constexpr std::array<std::pair<const char*, currentWeapon::waType>, 2> values{
        {{"sword", currentWeapon::waType::sword}, {"axe", currentWeapon::waType::axe}}};
};

HALLPASS_COMPONENT(currentWeapon, "currentWeapon") {
    type.Field("opt", &currentWeapon::opt)
        .Field("optInt", &currentWeapon::optInt)
        .Field("wType", &currentWeapon::wType)
        .Op("Apply", &currentWeapon::Apply);
}

namespace {
constexpr int kFirstInventoryWeapon = 2;
}

void currentWeapon::Start() { Apply(); }

void currentWeapon::Apply() {
    // The override is written to the store before the read below, so it also replaces the saved
    // choice.
    if (opt) playerPrefz::setWeapon(optInt);
    const int32_t weapon = playerPrefz::getWeapon();
    engine::Transform& holder = transform();
    for (int i = 0; i < holder.childCount(); ++i)
        holder.GetChild(i)->gameObject().SetActive(weapon == i + kFirstInventoryWeapon);
    character::MeleeWeapon* melee = GetComponentInParent<character::MeleeWeapon>(true);
    if (!melee)
        if (auto* fighter = GetComponentInParent<character::MeleeManager>(true)) melee = fighter->weapon.get();
    if (melee) {
        // A damage rating of 5 gives 5 * 2 + 10 = 20, and a stamina rating of 2 costs 30.
        melee->damage = static_cast<float>(statics_::_currentWeaponDamage) * 2 + 10;
        melee->defenceRate = 80;
        melee->defenceRange = 90;
        melee->defenceId = 1;
        melee->staminaCost = static_cast<float>(statics_::_currentWeaponStaminaCost) * 15;
    }
}
