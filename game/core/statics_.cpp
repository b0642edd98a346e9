/*
 * Assigns each static field the same value as its initialiser in the class, so the two lists must
 * change together.
 */
#include "game/core/statics_.h"

void statics_::ResetToLaunchValues() {
    currentPlayer = nullptr;
    scene_number_gamePlay = 1;
    music = true;
    sound = true;
    AUTO_FIRE = false;
    _currentWeaponDamage = 4;
    _currentWeaponStaminaCost = 1;
    playerlastPosition = engine::Vector3{0, 0, 0};
    playerlastRotation = engine::Quaternion{0, 0, 0, 0};
    playGameBoolz = false;
    bd_mainMenuFirst = false;
}
