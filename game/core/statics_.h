#pragma once
// Process-wide run-time values that outlive a scene reload but not the process: the music and
// sound switches, the current player object and the two scene-flow flags. Nothing persists them;
// a new launch starts from the values below.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/ref.h"

class statics_ {
public:
    // The active player character; written by the character bridge when it picks the player.
    static inline engine::Ref<engine::GameObject> currentPlayer;
    // Build index of the scene that the level selection loads to play.
    static inline int32_t scene_number_gamePlay = 1;
    // Background music switch (main menu); not stored.
    static inline bool music = true;
    // Sound-effect switch; every click sound tests it. Not stored.
    static inline bool sound = true;
    // Automatic firing switch of the HUD.
    static inline bool AUTO_FIRE = false;
    // Damage rating of the selected melee weapon (equipped damage = rating * 2 + 10).
    static inline int32_t _currentWeaponDamage = 4;
    // Stamina cost rating of the selected melee weapon (equipped cost = rating * 15).
    static inline int32_t _currentWeaponStaminaCost = 1;
    // Where the player object is put when it is created.
    static inline engine::Vector3 playerlastPosition{0, 0, 0};
    // All four components 0, as the original record starts.
    static inline engine::Quaternion playerlastRotation{0, 0, 0, 0};
    // True once play was pressed in this process; the character bridge waits for it.
    static inline bool playGameBoolz = false;
    // True: the next start of the main scene opens the main menu; false: straight into gameplay.
    static inline bool bd_mainMenuFirst = false;

    // Puts every field back to the value a fresh process starts with. Tests and the demo use it to
    // stand for a relaunch of the application; the game itself never calls it.
    static void ResetToLaunchValues();
};
