#pragma once
// Cycles a fixed set of new-game buttons: each stays 9 s of game time, the first 15 s on every
// round after the first; a button opens a prompt that offers the game's store page.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class NewGamesIconScript : public engine::Component {
public:
    void Start() override;  // the first change after 9 s

    void ChangeNewGameIcons();
    // The new-game buttons: show the prompt for `packageName`.
    void OpenNewGameMarket(std::string packageName);
    void downloadLater();
    void downloadNow();

    engine::Ref<engine::GameObject> newGamePopupPannel;
    std::vector<engine::Ref<engine::GameObject>> NewGameButtons;
    int NewGameIconIndex = 0;
    std::string packageName;

    // The platform store's application link for a package identifier.
    static std::string StoreLink(const std::string& package) { return "market://details?id=" + package; }
};
