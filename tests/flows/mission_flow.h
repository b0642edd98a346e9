#pragma once
// Playing the main scene's missions as a player does: the on-screen stick toward a place, a finger
// held on the attack button while an enemy is in reach, taps on the HUD and the mission canvases.
#include <string>
#include <vector>

#include "app/steer.h"
#include "engine/ui/rect_transform.h"
#include "flow_fixture.h"
#include "game/core/playerPrefz.h"
#include "packages/character/HealthController.h"

namespace flows {

class MissionFlowTest : public GameFlowTest {
public:
    static constexpr const char* kPlayer = "Gameplay/CharacterManager/Player";
    static constexpr const char* kHud = "Gameplay/GameplayHUD";
    static constexpr const char* kGoals = "Gameplay/Missions/Goals/";
    static constexpr const char* kStages = "Gameplay/Missions/Stages/";
    static constexpr const char* kOffer = "Gameplay/Missions/Offer/";
    static constexpr const char* kCanvas = "Gameplay/MissionCanvas/";

protected:
    static std::string Hud(const std::string& rest) { return std::string(kHud) + "/" + rest; }
    static engine::GameObject* Player() { return At(kPlayer); }

    // Play pressed on the menu; true once the player stands ready (the loading panel has gone).
    bool PlayUntilReady() {
        PlayToGameplay();
        return RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3);
    }

    // The stick toward the object at `path` until the player is within `radius` of it (or the
    // object went inactive: a trigger that took the player). False after `seconds`.
    bool WalkTo(const std::string& path, float radius, float seconds = 40, const std::function<bool()>& stop = {}) {
        engine::GameObject* target = At(path);
        if (!target || !Player()) return false;
        const engine::Ref<engine::GameObject> goal = target;
        // A stage's trigger comes up a moment after the stage before it ended.
        for (int i = 0; i < 30 && !goal->activeInHierarchy(); ++i) world_->Frame(kFrame);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (!goal || !goal->activeInHierarchy() || (stop && stop())) {
                hallpass::app::ReleaseStick();
                return true;
            }
            if (hallpass::app::SteerStick(*Player(), *goal, radius)) return true;
            world_->Frame(kFrame);
        }
        hallpass::app::ReleaseStick();
        const auto p = Player()->transform().position();
        ADD_FAILURE() << "the player did not reach " << path << "; it stands at " << p.x << ", " << p.y << ", " << p.z;
        return false;
    }

    // The stick toward a place (a waypoint only the test knows), until within `radius` of it.
    bool WalkToPoint(const engine::Vector3& at, float radius = 0.8f, float seconds = 40,
                     const std::function<bool()>& stop = {}) {
        static int made = 0;
        engine::GameObject* waypoint = engine::World::Current().CreateObject("TestWaypoint" + std::to_string(made++));
        waypoint->transform().SetPosition(at);
        const bool reached = WalkTo(waypoint->transform().Path(), radius, seconds, stop);
        engine::World::Current().Destroy(waypoint);
        return reached;
    }

    // Progress a device kept from earlier launches: the first-run marker, the opened levels, the
    // mission to play next and the cash.
    static void SavedProgress(int level, int open, int cash = 0) {
        engine::PlayerPrefs::SetInt("initOnce", 100);
        engine::PlayerPrefs::SetInt("OPENLEVELS", open);
        engine::PlayerPrefs::SetInt("CURRENTLEVEL1", level);
        engine::PlayerPrefs::SetInt("CASH", cash);
    }

    // A finger on the element at `path` (id 7 for the attack thumb), or lifted.
    static void Hold(const std::string& path, bool down, int finger = 7) {
        auto* rt = At(path)->GetComponent<engine::RectTransform>();
        const auto at = rt->screenRect().center();
        if (down) engine::PointerEvents::Down(finger, at);
        else engine::PointerEvents::Up(finger, at);
    }

    static bool Dead(const std::string& path) {
        engine::GameObject* o = At(path);
        return !o || o->GetComponent<character::HealthController>()->isDead();
    }

    // Goes for each enemy in turn and strikes while it is in reach, until all are down.
    bool Defeat(const std::vector<std::string>& enemies, float seconds = 60) {
        bool holding = false;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            const std::string* next = nullptr;
            for (const auto& e : enemies)
                if (!Dead(e)) {
                    next = &e;
                    break;
                }
            if (!next) break;
            engine::GameObject* enemy = At(*next);
            const float d = glm::length(enemy->transform().position() - Player()->transform().position());
            hallpass::app::SteerStick(*Player(), *enemy, 1.3f);
            const bool inReach = d < 2.2f;
            if (inReach != holding) {
                Hold(Hud("OnFoot/Attack"), inReach);
                holding = inReach;
            }
            world_->Frame(kFrame);
        }
        if (holding) Hold(Hud("OnFoot/Attack"), false);
        hallpass::app::ReleaseStick();
        for (const auto& e : enemies)
            if (!Dead(e)) return false;
        return true;
    }
};

}  // namespace flows
