/*
 * Plays two missions of the main scene from a scratch data folder and reports what it finds as
 * transcript lines and snapshots. Run is one straight script: a step leaves the scene as the next
 * one expects it, so the order matters, and a step that never comes ends the run through Fail with
 * its reason. The walking helpers look the player up by path and leave the steering to the base
 * class, while Defeat works the stick and the attack button itself, frame by frame.
 * RunMissionsShowcase makes the chapter, runs it and hands back its code.
 */
#include "app/demo_missions.h"

#include <vector>

#include "app/demo_hands.h"
#include "app/steer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/scratch_data_folder.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "game/core/playerPrefz.h"
#include "packages/character/HealthController.h"

namespace hallpass::app {

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

// These prefixes end in a slash so that a name can be added directly: kGoals + "zeeBell" gives
// "Gameplay/Missions/Goals/zeeBell". kPlayer further down is a whole path.
const std::string kHud = "Gameplay/GameplayHUD/";
const std::string kGoals = "Gameplay/Missions/Goals/";
const std::string kStages = "Gameplay/Missions/Stages/";
const std::string kOffer = "Gameplay/Missions/Offer/";
const std::string kCanvas = "Gameplay/MissionCanvas/";
const std::string kPlayer = "Gameplay/CharacterManager/Player";
// Mission 2's way to the lighthouse: along the quay to the foot of the pier.
constexpr Vector3 kPierFoot{12, 0, 25};

class Chapter : public DemoHands {
public:
    Chapter(const fs::path& outDir, const std::function<void(const std::string&)>& line) : DemoHands(outDir, line, "missions") {}

    int Run() {
        if (!install_.error().empty()) return Fail("no data folder: " + install_.error());
        // Zero means the menu came up; any other value is already the failure code and is passed
        // on.
        if (int code = LaunchToMenu()) return code;
        // A fresh install opens the daily bonus over the menu; this chapter leaves it for later.
        if (Active("MenuCanvas/MainMenu/DailyBonusScreen")) Tap("MenuCanvas/MainMenu/DailyBonusScreen/Back");
        Say("fresh install: " + Progress());

        // 1. Play: mission 1 starts at once, without its offer.
        Tap("MenuCanvas/MainMenu/Play");
        // An active goal is not enough: the loading panel must be gone as well before the step
        // counts as ready.
        if (!RunUntil([] { return Active(kGoals + "zeeMarket") && !Active("SceneFlow/LoadingPanel"); }, 8))
            return Fail("gameplay never became ready");
        CloseAds();
        Say("gameplay: mission 1 runs at once (offer shown: " + YesNo(Active(kCanvas + "Offer")) +
            "); its goal zeeMarket stands: " + YesNo(Active(kGoals + "zeeMarket")) + "; the direction line: " +
            YesNo(Active("Gameplay/Effects/DirectionLine")));
        Snap("40-mission1-start");

        // 2. Its trigger, then its enemies.
        if (!WalkTo(kGoals + "zeeMarket", 0.5f)) return Fail("the player never reached the market");
        Say("walked to the market: its trigger is gone (" + YesNo(!Active(kGoals + "zeeMarket")) +
            "), the thugs come for the player");
        RunSeconds(0.5f);
        Snap("41-mission1-thugs");
        if (!Defeat({kStages + "Mission1/Thug1", kStages + "Mission1/Thug2"})) return Fail("the thugs were not beaten");
        Say("both thugs down; player health " + Fixed(Health(), 0));
        if (!RunUntil([] { return Active(kHud + "Panels/WinPanel"); }, 4)) return Fail("no win panel");
        CloseAds();
        Say("win panel: \"" + TextOf(kHud + "Panels/WinPanel/MissionEnd") + "\", reward " +
            TextOf(kHud + "Panels/WinPanel/Reward") + "; " + Progress());
        Snap("42-mission1-passed");

        // 3. Continue: the next marker, its direction line, its offer.
        Tap(kHud + "Panels/WinPanel/Continue");
        // Lets the scene run two frames after the tap before the marker and the line are read.
        Frames(2);
        Say("continue: marker 2 stands (" + YesNo(Active(kOffer + "Marker2")) + "), the direction line points at it (" +
            YesNo(Active("Gameplay/Effects/DirectionLine")) + "); " + Progress());
        Snap("43-next-marker");
        if (!WalkTo(kOffer + "Marker2", 0.5f)) return Fail("the player never reached marker 2");
        Frames(2);
        Say("at marker 2: the offer \"" + TextOf(kCanvas + "Offer/Title") + "\", reward " + TextOf(kCanvas + "Offer/Reward"));
        Snap("44-offer");
        Tap(kCanvas + "Offer/Yes");
        Frames(1);
        CloseAds();

        // 4. The timed mission, run out at the lighthouse.
        if (!WalkTo(kGoals + "zeeBell", 0.5f)) return Fail("the player never reached the bell");
        RunSeconds(0.2f);
        Say("rang the bell: the clock runs (" + TextOf(kHud + "Timer/Time") + " s)");
        // The legs run from left to right and stop at the first that fails, so the lighthouse is
        // tried only once the foot of the pier is reached.
        if (!WalkToPoint(kPierFoot) || !WalkTo(kGoals + "zeeLighthouse", 0.5f)) return Fail("the player never reached the lighthouse");
        Say("at the lighthouse with " + TextOf(kHud + "Timer/Time") + " s left; the player waits there");
        Snap("45-lighthouse");
        // No input is given here: frames run until the failure panel shows, for 50 seconds at
        // most.
        if (!RunUntil([] { return Active(kCanvas + "Failed"); }, 50)) return Fail("the clock never ran out");
        Say("time over: \"" + TextOf(kCanvas + "Failed/Title") + "\", the clock shows " + TextOf(kHud + "Timer/Time") +
            "; " + Progress());
        Snap("46-mission2-failed");

        // 5. Try again: the same mission from its marker, to its end.
        Tap(kCanvas + "Failed/TryAgain");
        Frames(2);
        Say("try again: marker 2 stands again (" + YesNo(Active(kOffer + "Marker2")) + ")");
        if (!WalkToPoint(kPierFoot) || !WalkTo(kOffer + "Marker2", 0.5f)) return Fail("the player never got back to marker 2");
        Frames(2);
        Tap(kCanvas + "Offer/Yes");
        Frames(1);
        CloseAds();
        // Five legs share one message: bell, pier foot, lighthouse, pier foot again, office. The
        // pier foot comes both before and after the lighthouse, as the way out and the way back.
        if (!WalkTo(kGoals + "zeeBell", 0.5f) || !WalkToPoint(kPierFoot) || !WalkTo(kGoals + "zeeLighthouse", 0.5f) ||
            !WalkToPoint(kPierFoot) || !WalkTo(kGoals + "zeeOffice", 0.5f))
            return Fail("the second run lost its way");
        RunSeconds(0.2f);
        Say("back at the harbour office with " + TextOf(kHud + "Timer/Time") + " s left: the clock stops (shown: " +
            YesNo(Active(kHud + "Timer")) + ")");
        if (!WalkTo(kGoals + "zeeDesk", 0.5f)) return Fail("the player never reached the desk");
        if (!RunUntil([] { return Active(kHud + "Panels/WinPanel"); }, 4)) return Fail("no win panel after the retry");
        CloseAds();
        Say("passed: \"" + TextOf(kHud + "Panels/WinPanel/MissionEnd") + "\", reward " +
            TextOf(kHud + "Panels/WinPanel/Reward") + "; " + Progress());
        Snap("47-mission2-passed");
        Tap(kHud + "Panels/WinPanel/Continue");
        Frames(2);
        Say("continue: marker 3 stands (" + YesNo(Active(kOffer + "Marker3")) + ")");
        // Logged errors are told in the transcript but do not change the returned code.
        for (const auto& l : engine::Log::Lines())
            if (l.level == engine::LogLevel::Error) Say("error: " + l.text);
        // A tap that missed did not stop the script, but failed() remembers it, so a run that got
        // this far can still return 1.
        return failed() ? 1 : 0;
    }

private:
    // Reads the stored values anew at each call, so lines from before and after a step can be
    // compared.
    static std::string Progress() {
        return "CASH " + std::to_string(playerPrefz::getCash()) + ", OPENLEVELS " + std::to_string(playerPrefz::getOpenLevels()) +
               ", CURRENTLEVEL1 " + std::to_string(playerPrefz::getCurrentLevel(1));
    }
    // Gives 0 when the player or its HealthController is not found, so the transcript line still
    // gets a number.
    float Health() const {
        engine::GameObject* p = At(kPlayer);
        auto* h = p ? p->GetComponent<character::HealthController>() : nullptr;
        return h ? h->currentHealth() : 0;
    }
    // This name hides the base class's WalkTo, so the call below must be qualified to reach the
    // version that takes a walker.
    bool WalkTo(const std::string& path, float radius, float seconds = 40) {
        return DemoHands::WalkTo(At(kPlayer), path, radius, seconds);
    }
    // WalkTo aims at an object's path, so a bare point needs a temporary object to stand for it.
    // The counter gives each one its own name, DemoWaypoint0, then DemoWaypoint1, and the object
    // is destroyed whether or not the player got there.
    bool WalkToPoint(const Vector3& at) {
        engine::GameObject* waypoint = engine::World::Current().CreateObject("DemoWaypoint" + std::to_string(waypoints_++));
        waypoint->transform().SetPosition(at);
        const bool reached = WalkTo(waypoint->transform().Path(), 0.8f);
        engine::World::Current().Destroy(waypoint);
        return reached;
    }
    // Press and release must carry the same finger number, 7 here, to belong together. Expects an
    // object with a RectTransform at the path.
    void Hold(const std::string& path, bool down) {
        auto* rt = At(path)->GetComponent<engine::RectTransform>();
        const auto at = rt->screenRect().center();
        if (down) engine::PointerEvents::Down(7, at);
        else engine::PointerEvents::Up(7, at);
    }
    // An object that is no longer in the scene counts as dead, so a removed body does not keep
    // Defeat waiting.
    static bool Dead(const std::string& path) {
        engine::GameObject* o = At(path);
        return !o || o->GetComponent<character::HealthController>()->isDead();
    }
    // Fights the enemies in list order: the first one still alive is the target, so the second is
    // not steered at until the first is dead. Gives up after 60 * 60 = 3600 frames.
    bool Defeat(const std::vector<std::string>& enemies) {
        engine::GameObject* player = At(kPlayer);
        bool holding = false;
        for (int i = 0; i < 60 * 60; ++i) {
            const std::string* next = nullptr;
            for (const auto& e : enemies)
                if (!Dead(e)) {
                    next = &e;
                    break;
                }
            if (!next) break;
            engine::GameObject* enemy = At(*next);
            const float d = glm::length(enemy->transform().position() - player->transform().position());
            SteerStick(*player, *enemy, 1.3f);
            // Acts only when the 2.2 range is crossed. Coming from 2.5 to 2.1 presses the button,
            // moving on to 1.9 sends nothing, and falling back to 2.3 lifts the finger.
            if ((d < 2.2f) != holding) {
                holding = !holding;
                Hold(kHud + "OnFoot/Attack", holding);
            }
            Frames(1);
        }
        // The loop can end with the finger still down, so the button and the stick are let go
        // here; otherwise both would carry over into the next step.
        if (holding) Hold(kHud + "OnFoot/Attack", false);
        ReleaseStick();
        // The loop also ends when the frames run out, so the result comes from a fresh look at the
        // list.
        for (const auto& e : enemies)
            if (!Dead(e)) return false;
        return true;
    }
    // Made with the chapter, so the folder is in place before Run launches the game; Run checks
    // its error() first.
    engine::ScratchDataFolder install_{"missions"};
    int waypoints_ = 0;
};

}  // namespace

int RunMissionsShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line) {
    line("");
    line("== The mission loop: the harbour town ==");
    line("the main scene from a fresh install; only the stick, the on-screen buttons and taps drive it.");
    int code = 0;
    {
        Chapter chapter(outDir, line);
        code = chapter.Run();
    }
    return code;
}

}  // namespace hallpass::app
