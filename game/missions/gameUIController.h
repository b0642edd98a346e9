#pragma once
// The gameplay overlay: the on-screen controls, the pause panel, the full map, the outcome panels
// (win, failure with its reason) and the open-world continue buttons, with the ad placements that
// belong to those moments. Buttons of the HUD call the operations below by name; the gameplay
// controller calls the outcome displays.
//
// `GP_things` entry 0 is never hidden here (it shows again on resume while driving); entries
// 1 … n − 1 are "the controls" and are hidden and shown together. Under `panels` exactly one child
// (or none) is active; child 3 is the confirmation for leaving to the menu, and an index that
// names no child (100, 10) hides them all.
//
// Time scale by state: playing 1, objective at start 0.00001, paused 0, full map 0.035 after
// 0.5 s. Leaving pause or the map always restores 1 and a damageable player.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/SingletonRef.h"

namespace engine {
class Text;
class Image;
}  // namespace engine
namespace minimap {
class MiniMap;
}

class gameUIController : public engine::Component {
public:
    // The HUD of the running scene; a second HUD removes its own object.
    static inline SingletonRef<gameUIController> instance;

    // The full map's slowed time, applied 0.5 s after the map opens.
    static constexpr float kMapTimeScale = 0.035f;
    static constexpr const char* kFailTextName = "TextFailedMessage";

    // --- scene data ---------------------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> GP_things;
    std::vector<engine::Ref<engine::GameObject>> PauseMenu_things;  // shown while the full map is open
    engine::Ref<engine::GameObject> panels;
    int32_t orderPause = 0;  // child of `panels` for the full map
    int32_t orderPass = 1;   // child of `panels` for the win panel
    engine::Ref<engine::GameObject> objectivePanel;
    engine::Ref<engine::Text> objectiveText;
    bool startFromObjective = false;
    engine::Ref<engine::GameObject> miniMap;
    engine::Ref<engine::GameObject> pauseBtn;
    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::GameObject> nextBtn;
    engine::Ref<engine::GameObject> fireButton;
    engine::Ref<engine::GameObject> autoFireButton;
    engine::Ref<engine::Image> autoFire1;  // shown while auto fire is on
    engine::Ref<engine::Image> autoFire2;  // shown while it is off
    engine::Ref<minimap::MiniMap> miniScript;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::GameObject> TextFailMessage;  // found by kFailTextName when empty
    engine::Ref<engine::Text> RewardText;
    engine::Ref<engine::Text> MissionEndText;
    engine::Ref<engine::GameObject> actionButton;

    // --- lifecycle ----------------------------------------------------------------------------
    // Resume layout, singleton, then the objective panel or the controls.
    void Awake() override;
    // Applies the stored auto-fire choice, so it survives scene reloads.
    void Start() override;
    // The countdown's whole seconds into `timeText`.
    void Update() override;
    void OnDestroy() override;

    // --- pause and map ------------------------------------------------------------------------
    void pauseButton();
    void resumeButtonPausePanel();
    void resumeButton();
    void MapButton();
    void MainMenuButton();
    void mainMenuButton() { MainMenuButton(); }
    void confirmationToMain_yes();
    void confirmationToMain_no();
    void restartButton();
    void nextLevelButton();
    void OK();
    // Minimap back to small (the scene flow calls it before a reload).
    void pauseB_After();

    // --- controls -----------------------------------------------------------------------------
    void autoFireFunction();
    void autoFireF2(bool bVal);
    void hideControls();
    void hideControls_DIALS() { hideControls(); }
    void showControls();
    void showControls_DIALS();
    void showActionButton() { actionHideShow(true); }
    void actionHideShow(bool b);
    void HideCrossPromoIcon();
    void skipButton();

    // --- texts --------------------------------------------------------------------------------
    void setObjectiveText(const std::string& obj);
    void setRewardText(const std::string& msg);
    void setMissionEndText(const std::string& msg);

    // --- outcomes -----------------------------------------------------------------------------
    // Child `num` of `panels` is active exactly when its index is `num`.
    void hideShowPanels(int32_t num);
    void win();
    void timeFail();
    void healthFail();
    void drownFail();
    void openWorld_missionComplete();
    void openWorld_missionFailed();
    void openWorld_missionFailed_andToMain();

private:
    friend struct gameUIControllerFields;
    void SetGpThings(bool active);
    void FailDisplay(const char* text);
    // The map's delayed slow-down (called by name 0.5 s after MapButton).
    void timeScl0();
    // Drops a pending slow-down, so leaving the map early keeps the time scale it sets.
    void CancelMapSlowDown();
    static void Show(const engine::Ref<engine::GameObject>& object, bool active);
};
