#pragma once
// The pause panel: tab pages with their buttons, the player's cash, and a finger hint on the
// inventory button shown until that button is first pressed (remembered in the store, so the
// hint never returns on later launches).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

class ui_new_pause : public engine::Component {
public:
    engine::Ref<engine::Transform> Panels;   // its children are the tab pages
    engine::Ref<engine::Transform> Buttons;  // the tab buttons
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::Text> myCash;
    engine::Ref<engine::GameObject> fingerObject;  // the hint

    // Every page and `Panels` start hidden.
    void Awake() override;
    // Hides `bg`, refreshes the cash, and shows the hint while its marker is not stored.
    void OnEnable() override;

    void panelShow(int i);
    void panelHideAll();
    void inventoryButton();
    void refreshCash();
    void MainMenuButton();
    void MainMenuButton_FAILED();

    // The store key of the hint marker: the component's text form followed by "firstTym".
    std::string HintKey() const;

private:
    void HidePages();
};
