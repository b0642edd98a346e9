#pragma once
// Scene glue for the cross-promotion on one screen: placed on the screen's root object (the main
// menu's canvas), it asks the icon presenter, when one exists, to lay its panel out for that screen
// and show it whenever the screen comes up, and, when the screen asks for them, shows the banner
// strip and the new-game canvas while it is up and puts them away when it goes (play, a reload).
// The presenters and the canvas holder live in the loader scene and survive scene changes, so the
// screen cannot name them in its own event lists.
#include "engine/core/component.h"
#include "game/services/CrossPromoClientController.h"

class CrossPromoScreen : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    CrossPromoClientController::ScreeName screen = CrossPromoClientController::ScreeName::MainMenu;
    bool banner = false;    // the banner strip is shown while this screen is up
    bool newGames = false;  // the new-game canvas is shown while this screen is up
};
