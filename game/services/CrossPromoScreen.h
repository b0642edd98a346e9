#pragma once
// Scene glue for the cross-promotion icon: placed on a screen's root object (the main menu's
// canvas), it asks the icon presenter, when one exists, to lay its panel out for that screen and
// show it whenever the screen comes up. The presenter lives in the loader scene and survives scene
// changes, so the screen cannot name it in its own event lists.
#include "engine/core/component.h"
#include "game/services/CrossPromoClientController.h"

class CrossPromoScreen : public engine::Component {
public:
    void OnEnable() override;

    CrossPromoClientController::ScreeName screen = CrossPromoClientController::ScreeName::MainMenu;
};
