#pragma once
// Opens the main scene in menu mode or in gameplay mode, and offers the three ways out of a running
// game (back to the menu, restart, try again), all of which reload the main scene. Two flags of
// statics_ carry the choice across the reload:
//
//   operation                           playGameBoolz  bd_mainMenuFirst  after the reload
//   mainMenuButton                      false          true              menu mode
//   restartGameButton                   unchanged      unchanged         the mode that was running
//   restartGameButton_MissionTryAgain   false          false             gameplay mode
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/SingletonRef.h"

class mainSceneFlow : public engine::Component {
public:
    // What belongs to one mode.
    struct things {
        std::vector<engine::Ref<engine::GameObject>> arrayThings;  // active only in this mode
        engine::EventList eventThingsON;   // called when this mode is entered
        engine::EventList eventThingsOFF;  // called when the other mode is entered

        static void Describe(engine::RecordFields<things>& f) {
            f("arrayThings", &things::arrayThings)("eventThingsON", &things::eventThingsON)(
                "eventThingsOFF", &things::eventThingsOFF);
        }
    };

    // The current scene flow; each new one replaces it.
    static inline SingletonRef<mainSceneFlow> instance;

    engine::Ref<engine::GameObject> environment;  // the world geometry, on in both modes
    things S_MAINMENU;
    things S_GAMEPLAY;

    // Shows the loading panel, then enters the mode the flags ask for.
    void Awake() override;
    // Hides the loading panel 1 s after the scene started.
    void Start() override;

    // Menu mode when bd_mainMenuFirst is set, gameplay mode otherwise.
    void startProcedure();
    // Waits `stayWait` seconds, then shows (`val`) or hides the loading panel. An empty panel
    // reference falls back to this object's first child.
    engine::Routine closeLoadingPanel(bool val, float stayWait);

    void mainMenuButton();
    void restartGameButton();
    void restartGameButton_MissionTryAgain();
    // Loads scene 0 again, which repeats the loader's steps.
    void ToSplash();

    // The loading panel in use (after the fallback has been applied).
    engine::GameObject* loadingPanel() const { return lp.get(); }

private:
    friend struct mainSceneFlowFields;
    void FillLoadingPanel();
    engine::Routine HideLoadingAfterStart();
    void EnterMenuMode();
    void EnterGameplayMode();
    // Saves the player's place and puts the minimap back, shows the loading panel.
    void PrepareReload();
    void ReloadActiveScene();

    engine::Ref<engine::GameObject> lp;
};
