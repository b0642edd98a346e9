/*
 * Builds a complete scene as JSON in memory and gives tests a fixture that runs it in a fresh
 * world. The small builders make objects and components, MissionScene joins them by path strings,
 * and Load dumps the result to text for the scene manager. Load must come first in a test, because
 * it fills the controller, offer and completer pointers that the tests and Accept use. Those
 * pointers belong to the current world and are replaced by the next Load. After that, time moves
 * only when a test calls Run or steps a frame itself.
 */
#pragma once
// A small world for the mission side: a gameplay controller with three start points, the offer
// with three marker volumes, the descriptions, and three missions under the completer —
//   1: reach "zeeDock" (decorated), then "Gate";
//   2: defeat its own three children;
//   3: defeat the two men under "Gang", then do nothing this side watches (a script ends it).
// Over the real store in a temporary folder, with the ads and analytics managers present.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/player_prefs.h"
#include "game/core/playerPrefz.h"
#include "game/core/statics_.h"
#include "game/missions/gameController.h"
#include "game/missions/level_completer_multi.h"
#include "game/missions/levelTransitions.h"
#include "game/missions/missionDescriptions.h"
#include "game/missions/missionSelect.h"
#include "game/services/OrvoAdsManager.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "packages/character/HealthController.h"
#include "tests/game/core/temp_store.h"
#include "tests/game/services/services_probe.h"

namespace missions_test {

using nlohmann::json;

// An empty {} passed for the components arrives as a JSON null, not an array, so it is replaced by
// an empty array here. The "children" key is written only when there is something to put in it.
inline json Obj(const std::string& name, json components = json::array(), json children = json::array()) {
    json o = {{"name", name}, {"components", components.is_array() ? components : json::array()}};
    if (children.is_array() && !children.empty()) o["children"] = children;
    return o;
}
// With no fields given the "fields" key is left out altogether, as for MapItem.
inline json Comp(const std::string& type, json fields = json::object()) {
    return fields.empty() ? json{{"type", type}} : json{{"type", type}, {"fields", fields}};
}
// The death event calls oneEnemyDown on the levelTransitions found at the path in `mission`. That
// path must therefore be the full one, such as "Missions/Mission2", and not just the object's
// name.
inline json Enemy(const std::string& name, const std::string& mission) {
    return Obj(name, {Comp("HealthController", {{"maxHealth", 10},
                                                {"onDead", {{{"target", mission}, {"component", "levelTransitions"},
                                                             {"op", "oneEnemyDown"}}}}})});
}
// The text starts empty, so words found in it later were written by the code under test.
inline json Text(const std::string& name) { return Obj(name, {Comp("Text", {{"text", ""}})}); }

inline json MissionScene() {
    json starts = Obj("Starts", {}, {Obj("S1"), Obj("S2"), Obj("S3")});
    // The three start points differ in position, and the second is also turned by 90 degrees, so a
    // player placed at the wrong one can be told apart.
    starts["children"][0]["position"] = {1, 0, 1};
    starts["children"][1]["position"] = {2, 0, 2};
    starts["children"][1]["rotation"] = {0, 90, 0};
    starts["children"][2]["position"] = {3, 0, 3};
    json markers = json::array();
    for (const char* m : {"Marker1", "Marker2", "Marker3"}) {
        json v = Obj(m, {Comp("MeshRenderer", {{"shape", "Cube"}})});
        v["tag"] = "mission";
        markers.push_back(v);
    }
    json goals = Obj("Goals", {}, {Obj("zeeDock", {Comp("MeshRenderer", {{"shape", "Cube"}})}),
                                   Obj("Gate", {Comp("MeshRenderer", {{"shape", "Cube"}})})});
    // Both goals start hidden; a goal that shows has been switched on by its chunk.
    goals["children"][0]["active"] = false;
    goals["children"][1]["active"] = false;
    json mission1 = Obj("Mission1", {Comp("levelTransitions",
                                          {{"levelC", {{"levelChunks", {{{"enum_v", "trigger"}, {"Trigger", "Goals/zeeDock"}},
                                                                        {{"enum_v", "trigger"}, {"Trigger", "Goals/Gate"}}}}}}})});
    // This chunk names no parent for its enemies: E1 to E3 are children of the mission object
    // itself, unlike the men of mission 3, who stand under a separate "Gang" object.
    json mission2 = Obj("Mission2", {Comp("levelTransitions", {{"levelC", {{"levelChunks", {{{"enum_v", "enemyCount"}}}}}}})},
                        {Enemy("E1", "Missions/Mission2"), Enemy("E2", "Missions/Mission2"), Enemy("E3", "Missions/Mission2")});
    json mission3 = Obj("Mission3", {Comp("levelTransitions",
                                          {{"levelC", {{"levelChunks", {{{"enum_v", "enemyCountInTransformOpt"}, {"enemyParent", "Gang"}},
                                                                        {{"enum_v", "none"}}}}}}})});
    json gang = Obj("Gang", {}, {Enemy("G1", "Missions/Mission3"), Enemy("G2", "Missions/Mission3")});
    // The entries are numbered from 1 through "index1", in step with the mission numbers, so level
    // 2 offers "Dock brawl" for 300.
    json descriptions = Obj("Descriptions", {Comp("missionDescriptions",
                                                  {{"missions_descriptions",
                                                    {{{"index1", 1}, {"reward", 500}, {"title", "Harbour run"}, {"description", "Run"}},
                                                     {{"index1", 2}, {"reward", 300}, {"title", "Dock brawl"}, {"description", "Fight"}},
                                                     {{"index1", 3}, {"reward", 200}, {"title", "The gang"}, {"description", "Gang"}}}}})});
    // References are paths from the scene's root, so renaming an object below means changing its
    // path here too.
    json offer = Obj("Offer", {Comp("missionSelect", {{"missionCanvas", "OfferCanvas"},
                                                      {"missionDetail", "OfferCanvas/Title"},
                                                      {"missionReward", "OfferCanvas/Reward"},
                                                      {"missionFailedCanvas", "FailedCanvas"},
                                                      {"markerUGMAP", "MapMarker"}})},
                     markers);
    json offerCanvas = Obj("OfferCanvas", {}, {Text("Title"), Text("Reward")});
    offerCanvas["active"] = false;
    json failedCanvas = Obj("FailedCanvas");
    failedCanvas["active"] = false;
    json failedPanel = Obj("FailedPanel");
    failedPanel["active"] = false;
    json rate = Obj("Rate");
    rate["active"] = false;
    json player = Obj("Player");
    player["active"] = false;
    json controller = Obj("GC", {Comp("gameController", {{"players", {"Player"}},
                                                         {"levelsTransforms", "Starts"},
                                                         {"playerDirectionPoint", {"Player"}},
                                                         {"lineRenderer", "Line"},
                                                         {"failedPanel", "FailedPanel"},
                                                         {"RateUS", "Rate"}})});
    // The missions stand under the completer in number order; Mission(n) finds them by the names
    // Mission1 to Mission3.
    return {{"name", "missions-test"},
            {"objects", {player, starts, Obj("Line"), Obj("MapMarker", {Comp("MapItem")}), goals, gang, offerCanvas, failedCanvas,
                         failedPanel, rate, descriptions, offer,
                         Obj("Missions", {Comp("level_completer_multi")}, {mission1, mission2, mission3}), controller}}};
}

class MissionSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Loads `scene` at stored current level `level` with "OPENLEVELS" `open`.
    void Load(int level, int open = 1, const json& scene = MissionScene()) {
        // The old world goes first, so that its objects are destroyed before the static values,
        // log and probe are reset, and anything they leave behind is wiped as well. This also lets
        // one test call Load more than once.
        world.reset();
        statics_::ResetToLaunchValues();
        engine::Log::Clear();
        services_test::ServicesProbe::NewProcess();
        ad_mediation::Sdk::SetUserConsent(true);
        // No ad is ever filled, yet the probe still records the interstitials asked for, which is
        // what the tests compare.
        ad_mediation::Sdk::settings().noFill = true;
        // The progress is stored before the world exists, so the scene's components find it when
        // they start.
        playerPrefz::setCurrentLevel(1, level);
        playerPrefz::setOpenLevels(open);
        world = std::make_unique<engine::World>();
        world->CreateObject("Ads")->AddComponent<OrvoAdsManager>();
        services_test::SwitchAnalyticsOn(*world->CreateObject("Analytics")->AddComponent<OrvoAnalyticsManager>());
        ASSERT_EQ(engine::SceneManager::LoadSceneFromText(scene.dump(), "missions-test.json"), std::nullopt);
        // One frame lets the loaded components start. The probe is cleared only afterwards, so
        // that what start-up recorded does not count in a test.
        world->Frame(kFrame);
        probe.Clear();
        gc = gameController::instance.get();
        offer = missionSelect::instance.get();
        completer = level_completer_multi::instance.get();
        // A failed ASSERT returns from Load, not from the test that called it.
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(offer, nullptr);
        ASSERT_NE(completer, nullptr);
    }
    void TearDown() override {
        world.reset();
        // This value is static and outlives the fixture, so a handler set by one test would
        // otherwise reach the next.
        levelTransitions::dialogueRunning = nullptr;
        services_test::ServicesProbe::NewProcess();
    }

    void Run(float seconds) {
        // Adding a half rounds to the nearest frame: 0.5 s gives 30 frames, where plain truncation
        // could lose one to float error.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world->Frame(kFrame);
    }
    static engine::GameObject* At(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }
    // False can mean that the object is missing, that it is inactive itself, or that a parent is
    // inactive.
    static bool Active(const std::string& path) {
        engine::GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    static levelTransitions* Mission(int n) {
        return At("Missions/Mission" + std::to_string(n))->GetComponent<levelTransitions>();
    }
    // 100 damage against the 10 health of the scene's enemies kills in one blow and so raises the
    // death event once.
    static void Kill(const std::string& path) { At(path)->GetComponent<character::HealthController>()->TakeDamageValue(100); }
    // Accepts mission `n` at its marker, as the player's trigger and the offer's yes-button would.
    void Accept(int n) {
        // The offer opens only at the current mission's marker, so `n` has to be the level given
        // to Load.
        offer->Triggered(At("Offer/Marker" + std::to_string(n)));
        offer->missionYesButton();
    }

    // Declared before the world and so destroyed after it; the store is still there while the
    // world is torn down.
    game_test::TempStore store;
    services_test::ServicesProbe probe;
    std::unique_ptr<engine::World> world;
    // Not owned: these three point into the world and are dangling once it is reset.
    gameController* gc = nullptr;
    missionSelect* offer = nullptr;
    level_completer_multi* completer = nullptr;
};

}  // namespace missions_test
