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
protected:
    static constexpr const char* kPlayer = "Gameplay/CharacterManager/Player";
    static constexpr const char* kHud = "Gameplay/GameplayHUD";
    static constexpr const char* kGoals = "Gameplay/Missions/Goals/";
    static constexpr const char* kStages = "Gameplay/Missions/Stages/";
    static constexpr const char* kOffer = "Gameplay/Missions/Offer/";
    static constexpr const char* kCanvas = "Gameplay/MissionCanvas/";

    static std::string Hud(const std::string& rest) { return std::string(kHud) + "/" + rest; }
    static engine::GameObject* Player() { return At(kPlayer); }

    // Play pressed on the menu; true once the player stands ready (the loading panel has gone).
    bool PlayUntilReady() {
        PlayToGameplay();
        return RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3);
    }

    // The stick toward the object at `path` until the player is within `radius` of it (or the
    // object went inactive: a trigger that took the player). False after `seconds`.
    bool WalkTo(const std::string& path, float radius, float seconds = 40) {
        engine::GameObject* target = At(path);
        if (!target || !Player()) return false;
        const engine::Ref<engine::GameObject> goal = target;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (!goal || !goal->activeInHierarchy()) {
                hallpass::app::ReleaseStick();
                return true;
            }
            if (hallpass::app::SteerStick(*Player(), *goal, radius)) return true;
            world_->Frame(kFrame);
        }
        hallpass::app::ReleaseStick();
        return false;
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
