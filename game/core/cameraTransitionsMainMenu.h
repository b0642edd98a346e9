#pragma once
// Cycles the main menu's background views: its children, one at a time, each for `time` seconds.
// The position in the cycle is static, so a return to the menu goes on from the view after the
// last one shown.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/routine.h"

class cameraTransitionsMainMenu : public engine::Component {
public:
    static inline int32_t index = 0;  // the next child to show
    float time = 5;                   // seconds each view stays on

    void Start() override;

private:
    engine::Routine Cycle();
    // Shows child `index` alone and moves `index` on.
    void ShowNext();
};
