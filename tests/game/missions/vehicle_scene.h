#pragma once
// The quay of player_parts.json with the player's car of the test track parked on it, its chase
// camera and on-screen controls, and a driving mission in place of the quay's missions:
//
//   chunk 0  walk into "GetIn" (tagged "DriveVehicle") beside the car's driver door: get in;
//   chunk 1  drive into "DropOff" (tagged "VehicleOut") 22 m ahead: get out, the mission passes.
//
// The car is parked (kinematic) facing +x at (-12, 1, -10); the door's stand marker is on its
// +z side. Variants: a car without its door path, a car without its seat, and a car parked inside
// "DropOff" with the mission waiting there from its first chunk. Over a fresh store at level 1, so mission 1 starts
// as soon as the character bridge has placed the player.
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_events.h"
#include "game/core/statics_.h"
#include "game/missions/characterGameManager.h"
#include "game/missions/gameController.h"
#include "game/missions/inputManagerZ_CN.h"
#include "game/services/OrvoAdsManager.h"
#include "packages/vehicle/VehicleSettings.h"
#include "tests/game/core/temp_store.h"
#include "tests/game/services/services_probe.h"

namespace vehicle_paths {

using nlohmann::json;

inline json ReadScene(const std::string& file) {
    std::ifstream in(engine::Assets::PathOf("scenes/" + file));
    return json::parse(in);
}

inline json& Named(json& objects, const std::string& name) {
    for (json& o : objects)
        if (o["name"] == name) return o;
    ADD_FAILURE() << "no object " << name;
    static json none;
    return none;
}

inline json& ComponentOf(json& object, const std::string& type) {
    for (json& c : object["components"])
        if (c["type"] == type) return c;
    ADD_FAILURE() << object["name"] << " has no " << type;
    static json none;
    return none;
}

enum class Variant { Drive, NoDoor, NoSeat, ParkedInDropOff };

inline void EraseChild(json& object, const std::string& name) {
    json& children = object["children"];
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]["name"] == name) {
            children.erase(i);
            return;
        }
    ADD_FAILURE() << object["name"] << " has no child " << name;
}

inline json Volume(const std::string& name, const std::string& tag, json at, json size, bool active) {
    json v = {{"name", name},
              {"position", at},
              {"tag", tag},
              {"layer", 12},
              {"components",
               {{{"type", "BoxCollider"},
                 {"fields", {{"isTrigger", true}, {"size", size}, {"center", {0, size[1].get<float>() / 2, 0}}}}}}}};
    if (!active) v["active"] = false;
    return v;
}

inline json VehicleSceneData(Variant variant = Variant::Drive) {
    json scene = ReadScene("player_parts.json");
    json track = ReadScene("test_track.json");
    json& objects = scene["objects"];

    json car = Named(track["objects"], "PlayerCar");
    car["position"] = variant == Variant::ParkedInDropOff ? json{10, 1.0, -10} : json{-12, 1.0, -10};
    car["components"].push_back({{"type", "VehicleTriggers"}});
    ComponentOf(car, "Rigidbody")["fields"]["isKinematic"] = true;  // parked
    auto& controller = ComponentOf(car, "CarController")["fields"];
    controller["canControl"] = false;
    controller.erase("onExit");
    if (variant == Variant::NoDoor) EraseChild(car, "Doors");
    if (variant == Variant::NoSeat) EraseChild(car, "Seat");
    objects.push_back(car);

    json camera = Named(track["objects"], "Vehicle Camera");
    camera["active"] = false;
    objects.push_back(camera);
    json controls = Named(track["objects"], "Vehicle Controls");
    controls["active"] = false;
    objects.push_back(controls);
    objects.push_back({{"name", "TrafficSpawner"}, {"components", json::array()}});

    json& goals = Named(objects, "Goals");
    goals["children"].push_back(Volume("GetIn", "DriveVehicle", {-12, 0, -7.9}, {2.4, 2, 1.6}, false));
    goals["children"].push_back(Volume("DropOff", "VehicleOut", {10, 0, -10}, {4, 3, 5}, false));
    json drive = {{{"enum_v", "trigger"}, {"Trigger", "Goals/GetIn"}}, {{"enum_v", "trigger"}, {"Trigger", "Goals/DropOff"}}};
    if (variant == Variant::ParkedInDropOff) drive = {{{"enum_v", "trigger"}, {"Trigger", "Goals/DropOff"}}};
    json& missions = Named(objects, "Missions");
    missions["children"][0]["components"][0]["fields"]["levelC"]["levelChunks"] = drive;

    auto& gc = ComponentOf(Named(objects, "GameController"), "gameController")["fields"];
    gc["vehicle"] = {"PlayerCar"};
    gc["vehicleCamera"] = "Vehicle Camera";
    gc["vehicleControls"] = "Vehicle Controls";
    gc["vehicleDirectionPoint"] = {"PlayerCar"};
    gc["trafficSpawner"] = "TrafficSpawner";
    gc["minimap"] = "GameplayHUD";
    gc["targetRotation1"] = {0, 0, 0};
    gc["targetRotation2"] = {0, -70, 0};
    scene["name"] = "vehicle_paths";
    return scene;
}

// Loads a variant of the scene in a fresh world, as a launch with play pressed, and plays until
// the player is in control.
class VehicleScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kPlayer = "CharacterManager/Player";
    static constexpr const char* kCar = "PlayerCar";
    static constexpr const char* kDoor = "PlayerCar/Doors/Left/Hinge/Door";
    static constexpr const char* kHud = "GameplayHUD";

    void SetUp() override { Load(Variant::Drive); }
    void TearDown() override {
        world.reset();
        engine::Input::Reset();
        engine::PointerEvents::Reset();
        vehicle::VehicleSettings::SetInputMode(vehicle::InputMode::Keyboard);
        services_test::ServicesProbe::NewProcess();
    }

    void Load(Variant variant) {
        world.reset();
        engine::Log::Clear();
        engine::Input::Reset();
        engine::PointerEvents::Reset();
        statics_::ResetToLaunchValues();
        statics_::bd_mainMenuFirst = false;
        inputManagerZ_CN::ResetStatics();
        gameController::all_static_zero();
        gameController::pressOnlyOneTime = false;
        vehicle::VehicleSettings::SetInputMode(vehicle::InputMode::Keyboard);
        services_test::ServicesProbe::NewProcess();
        ad_mediation::Sdk::SetUserConsent(true);
        ad_mediation::Sdk::settings().noFill = true;
        ASSERT_TRUE(engine::SceneManager::LoadBuildList());  // the layer names
        world = std::make_unique<engine::World>();
        world->CreateObject("Ads")->AddComponent<OrvoAdsManager>();
        const auto err = engine::SceneManager::LoadSceneFromText(VehicleSceneData(variant).dump(), "vehicle_paths.json");
        ASSERT_EQ(err, std::nullopt) << *err;
        for (int i = 0; i < 150 && !(characterGameManager::instance && characterGameManager::instance->started()); ++i)
            world->Frame(kFrame);
        ASSERT_TRUE(characterGameManager::instance && characterGameManager::instance->started());
        Run(0.5f);
        gc = gameController::instance.get();
        ASSERT_NE(gc, nullptr);
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world->Frame(kFrame);
    }
    template <class F>
    bool RunUntil(float seconds, F&& done) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world->Frame(kFrame);
        }
        return done();
    }
    static engine::GameObject* At(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }
    static bool Shown(const std::string& path) {
        engine::GameObject* o = At(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    static std::string Hud(const std::string& rest) { return std::string(kHud) + "/" + rest; }

    game_test::TempStore store;
    std::unique_ptr<engine::World> world;
    gameController* gc = nullptr;
};

}  // namespace vehicle_paths
