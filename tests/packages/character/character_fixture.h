#pragma once
// A small world for the character package, written as scene data and read by the real scene
// loader: static boxes for floors, walls, ledges and slopes, and characters made the way the
// shipped scenes make them (capsule, kinematic body, the shipped animator controller).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "packages/character/CharacterHooks.h"
#include "packages/character/HealthController.h"
#include "packages/character/MeleeManager.h"
#include "packages/character/ThirdPersonController.h"

namespace character_test {

using nlohmann::json;
using engine::Vector3;

// Records what the health hooks and the death event list report.
class HealthRecorder : public engine::Component, public character::HealthHook {
public:
    int deaths = 0, deathEvents = 0, blows = 0, sets = 0;
    float lastBefore = 0, lastAfter = 0;
    void OnHealthSet(character::HealthController&, float before, float after) override {
        ++sets;
        lastBefore = before;
        lastAfter = after;
    }
    void OnDamageTaken(character::HealthController&, const character::Damage&) override { ++blows; }
    void OnDeath(character::HealthController&) override { ++deaths; }
    void Died() { ++deathEvents; }
};

inline json Box(const std::string& name, Vector3 at, Vector3 size, Vector3 euler = {0, 0, 0}) {
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"rotation", {euler.x, euler.y, euler.z}},
            {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}}}}};
}

inline json Floor() { return Box("Floor", {0, -0.5f, 0}, {200, 1, 200}); }

// A character standing at `at`: tag "Player" or "Enemy", with a sword at its reach.
inline json Character(const std::string& name, const std::string& tag, Vector3 at, json extra = json::array(),
                      json melee = json::object(), float yaw = 0) {
    json components = {
        {{"type", "CapsuleCollider"}, {"fields", {{"radius", 0.4}, {"height", 1.8}, {"center", {0, 0.9, 0}}}}},
        {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}},
        {{"type", "Animator"}, {"fields", {{"controller", "character"}}}},
        {{"type", "ThirdPersonController"}},
        {{"type", "HealthController"}},
    };
    json m = {{"type", "MeleeManager"},
              {"fields", {{"weapon", name + "/Sword"}, {"hitTags", {tag == "Enemy" ? "Player" : "Enemy"}}}}};
    for (auto it = melee.begin(); it != melee.end(); ++it) m["fields"][it.key()] = it.value();
    components.push_back(m);
    for (const auto& e : extra) components.push_back(e);
    return {{"name", name},
            {"tag", tag},
            {"position", {at.x, at.y, at.z}},
            {"rotation", {0, yaw, 0}},
            {"components", components},
            {"children",
             {{{"name", "Sword"},
               {"position", {0, 1, 0.8}},
               {"components",
                {{{"type", "MeleeWeapon"},
                  {"fields", {{"damage", 18}, {"staminaCost", 15}, {"defenceRate", 80}, {"defenceRange", 90}, {"range", 0.6}}}}}}}}}};
}

class CharacterWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Log::Clear();
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::NavMesh::SetCacheFolder({});
        std::error_code ec;
        std::filesystem::remove_all(CacheRoot(), ec);
    }

    // Each scene of a test builds its navigation mesh afresh, in a folder of the test's own: these
    // tests are about the characters, and a mesh from a cache file is the navigation tests' concern.
    static std::filesystem::path CacheRoot() {
        return std::filesystem::path(::testing::TempDir()) / ("hallpass-character-nav-" + std::to_string(::getpid()));
    }
    void FreshMeshCache() { engine::NavMesh::SetCacheFolder(CacheRoot() / std::to_string(loads_++)); }

    // Loads `objects` as a scene; fails the test on a load error.
    void Load(const json& objects) {
        FreshMeshCache();
        const json doc = {{"name", "character-test"}, {"objects", objects}};
        auto err = engine::SceneManager::LoadSceneFromText(doc.dump(), "character-test.json");
        ASSERT_EQ(err, std::nullopt) << *err;
    }
    // The load error of `objects`, or empty.
    std::string LoadError(const json& objects) {
        FreshMeshCache();
        const json doc = {{"name", "character-test"}, {"objects", objects}};
        auto err = engine::SceneManager::LoadSceneFromText(doc.dump(), "character-test.json");
        return err ? *err : std::string();
    }
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }
    template <class F>
    void RunWhile(float seconds, F&& each) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            each();
            world.Frame(kFrame);
        }
    }
    static engine::GameObject* At(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }
    template <class T>
    static T* Get(const std::string& path) {
        engine::GameObject* o = At(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<T>() : nullptr;
    }
    static Vector3 PositionOf(const std::string& path) { return At(path)->transform().position(); }

    engine::World world;
    int loads_ = 0;
};

}  // namespace character_test
