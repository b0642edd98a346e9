#pragma once
// A small world for the vehicle package, as scene data read by the real scene loader: a flat
// floor of static boxes and cars built the way the showcase scene builds them (a box chassis on a
// Rigidbody, four wheel models as children, CarController).
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/VehicleSettings.h"

namespace vehicle_test {

using nlohmann::json;
using engine::Vector3;

inline json Box(const std::string& name, Vector3 at, Vector3 size, Vector3 euler = {0, 0, 0}) {
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"rotation", {euler.x, euler.y, euler.z}},
            {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}}}}};
}

inline json Floor(float size = 2000) { return Box("Floor", {0, -0.5f, 0}, {size, 1, size}); }

// A 1200 kg car, its origin at the chassis box's centre 0.55 above the wheels' centres (one
// centred box is a convex body, which Bullet sweeps against the floor as a whole); `fields`
// overrides CarController's.
inline json Car(const std::string& name, Vector3 at, float yaw = 0, json fields = json::object(),
                json extra = json::array()) {
    json car = {{"frontLeftWheel", name + "/WheelFL"},
                {"frontRightWheel", name + "/WheelFR"},
                {"rearLeftWheel", name + "/WheelRL"},
                {"rearRightWheel", name + "/WheelRR"}};
    for (auto it = fields.begin(); it != fields.end(); ++it) car[it.key()] = it.value();
    json components = {
        {{"type", "BoxCollider"}, {"fields", {{"size", {1.8, 0.9, 4.2}}, {"center", {0, 0, 0}}}}},
        {{"type", "Rigidbody"}, {"fields", {{"mass", 1200}, {"angularDrag", 0.1}}}},
        {{"type", "CarController"}, {"fields", car}},
    };
    for (const auto& e : extra) components.push_back(e);
    auto wheel = [](const std::string& n, float x, float z) {
        return json{{"name", n}, {"position", {x, -0.55, z}}};
    };
    return {{"name", name},
            {"layer", 9},
            {"position", {at.x, at.y, at.z}},
            {"rotation", {0, yaw, 0}},
            {"components", components},
            {"children",
             {wheel("WheelFL", -0.8f, 1.35f), wheel("WheelFR", 0.8f, 1.35f), wheel("WheelRL", -0.8f, -1.35f),
              wheel("WheelRR", 0.8f, -1.35f)}}};
}

class VehicleWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Log::Clear();
        engine::Input::Reset();
        vehicle::VehicleSettings::SetInputMode(vehicle::InputMode::Keyboard);
    }
    void TearDown() override {
        engine::Input::Reset();
        vehicle::VehicleSettings::SetInputMode(vehicle::InputMode::Keyboard);
    }

    void Load(const json& objects) {
        const json doc = {{"name", "vehicle-test"}, {"objects", objects}};
        auto err = engine::SceneManager::LoadSceneFromText(doc.dump(), "vehicle-test.json");
        ASSERT_EQ(err, std::nullopt) << *err;
    }
    std::string LoadError(const json& objects) {
        const json doc = {{"name", "vehicle-test"}, {"objects", objects}};
        auto err = engine::SceneManager::LoadSceneFromText(doc.dump(), "vehicle-test.json");
        return err ? *err : std::string();
    }
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }
    // Runs frames while `each` returns true, up to `seconds`; the time it took.
    template <class F>
    float RunUntil(float seconds, F&& done) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (done()) return i * kFrame;
            world.Frame(kFrame);
        }
        return seconds;
    }
    static engine::GameObject* At(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }
    static vehicle::CarController* CarAt(const std::string& path) {
        engine::GameObject* o = At(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<vehicle::CarController>() : nullptr;
    }
    static Vector3 PositionOf(const std::string& path) { return At(path)->transform().position(); }

    engine::World world;
};

}  // namespace vehicle_test
