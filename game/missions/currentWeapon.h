#pragma once
// The weapon selector, on the object that holds the inventory weapon models as children: child i
// is shown exactly when "WEAPONS" is i + 2, and the melee weapon above the holder takes the
// damage and stamina cost of the selected weapon's ratings. A holder in the character's hand,
// where the models swing with the arm, has no melee weapon above it: the one the character's
// melee fights with is configured instead.
#include <cstdint>

#include "engine/core/component.h"

class currentWeapon : public engine::Component {
public:
    enum class waType : int32_t { sword = 0, axe = 1 };

    bool opt = false;     // designer override of the equipped weapon ...
    int32_t optInt = 0;   // ... with this "WEAPONS" value
    waType wType = waType::sword;  // not read

    void Start() override;
    // Shows the stored weapon and configures the melee weapon.
    void Apply();
};
