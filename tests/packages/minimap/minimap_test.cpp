// The minimap on a HUD read from scene data: icons placed around the follow target and turned with
// it, items hidden, shown and destroyed, the full map, the compass, and bad settings.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "packages/minimap/MapItem.h"
#include "packages/minimap/MiniMap.h"
#include "packages/minimap/MiniMapCompass.h"

namespace {

using nlohmann::json;
using engine::Vector2;
using engine::Vector3;

json Item(const std::string& name, Vector3 at, json fields = json::object()) {
    return {{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", {{{"type", "MapItem"}, {"fields", fields}}}}};
}

class MiniMapTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::Clear(); }
    void Load(json items, json mapFields = json::object()) {
        json fields = {{"target", "Player"}, {"mapPanel", "HUD/Map"}, {"iconLayer", "HUD/Map/Icons"}, {"smallViewSize", 60},
                       {"fullViewSize", 240}};
        for (auto it = mapFields.begin(); it != mapFields.end(); ++it) fields[it.key()] = it.value();
        json hud = {{"name", "HUD"},
                    {"components", {{{"type", "Canvas"}}, {{"type", "MiniMap"}, {"fields", fields}},
                                    {{"type", "MiniMapCompass"}, {"fields", {{"target", "Player"}, {"needle", "HUD/Needle"}}}}}},
                    {"children",
                     {{{"name", "Map"},
                       {"components",
                        {{{"type", "RectTransform"},
                          {"fields", {{"anchorMin", {1, 0}}, {"anchorMax", {1, 0}}, {"pivot", {1, 0}}, {"sizeDelta", {200, 200}},
                                      {"anchoredPosition", {-20, 20}}}}},
                         {{"type", "Image"}}}},
                       {"children",
                        {{{"name", "Icons"},
                          {"components",
                           {{{"type", "RectTransform"},
                             {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}}}}}}},
                      {{"name", "Needle"}, {"components", {{{"type", "RectTransform"}}}}}}}};
        json objects = {{{"name", "Player"}, {"components", {{{"type", "MapItem"}, {"fields", {{"rotateWithObject", true}}}}}}}, hud};
        for (const auto& i : items) objects.push_back(i);
        const json doc = {{"name", "minimap-test"}, {"objects", objects}};
        auto err = engine::SceneManager::LoadSceneFromText(doc.dump(), "minimap-test.json");
        ASSERT_EQ(err, std::nullopt) << *err;
        world.Frame();
        map = At("HUD")->GetComponent<minimap::MiniMap>();
    }
    static engine::GameObject* At(const std::string& p) { return engine::World::Current().ObjectAtPath(p); }
    engine::GameObject* Icon(const std::string& item) {
        auto* i = At(item)->GetComponent<minimap::MapItem>();
        return i ? i->IconOn(*map) : nullptr;
    }
    bool Shown(const std::string& item) {
        engine::GameObject* icon = Icon(item);
        return icon && icon->activeInHierarchy();
    }
    Vector2 IconAt(const std::string& item) { return Icon(item)->GetComponent<engine::RectTransform>()->anchoredPosition; }
    void Turn(const std::string& what, float yaw) { At(what)->transform().SetRotation(engine::FromEuler({0, yaw, 0})); }

    engine::World world;
    minimap::MiniMap* map = nullptr;
};

TEST_F(MiniMapTest, IconsSitAroundTheTargetAndTurnWithIt) {
    Load({Item("East", {10, 0, 0}), Item("North", {0, 0, 10}), Item("Far", {100, 0, 0}),
          Item("Mission", {0, 0, -300}, {{"clampToBorder", true}})});
    const float k = 200.0f / 60.0f;  // panel units per world unit
    struct Case {
        float yaw;
        Vector2 east, north;
    } table[] = {{0, {10 * k, 0}, {0, 10 * k}}, {90, {0, 10 * k}, {-10 * k, 0}}, {180, {-10 * k, 0}, {0, -10 * k}}};
    for (const auto& c : table) {
        Turn("Player", c.yaw);
        world.Frame();
        EXPECT_NEAR(IconAt("East").x, c.east.x, 0.01f) << c.yaw;
        EXPECT_NEAR(IconAt("East").y, c.east.y, 0.01f) << c.yaw;
        EXPECT_NEAR(IconAt("North").x, c.north.x, 0.01f) << c.yaw;
        EXPECT_NEAR(IconAt("North").y, c.north.y, 0.01f) << c.yaw;
        // The player's own arrow points up the map, which turns with it.
        EXPECT_NEAR(Icon("Player")->transform().localEulerAngles().z, 0, 0.01f);
    }
    EXPECT_FALSE(Shown("Far")) << "off the map";
    EXPECT_TRUE(Shown("Mission")) << "held at the edge";
    EXPECT_NEAR(IconAt("Mission").y, 100, 0.01f);  // behind a player facing south is up
    // The map follows: walk to the far item and it comes on.
    At("Player")->transform().SetPosition({95, 0, 0});
    world.Frame();
    EXPECT_TRUE(Shown("Far"));
    EXPECT_EQ(map->shownIcons(), 3);  // the player, the far item, the mission at the edge
}

TEST_F(MiniMapTest, ItemsAreHiddenShownAndDestroyed) {
    Load({Item("Shop", {5, 0, 5}), Item("Hidden", {-5, 0, 5}, {{"visible", false}})});
    EXPECT_TRUE(Shown("Shop"));
    EXPECT_FALSE(Shown("Hidden"));
    auto* shop = At("Shop")->GetComponent<minimap::MapItem>();
    shop->Hide();
    world.Frame();
    EXPECT_FALSE(Shown("Shop"));
    shop->Show();
    At("Hidden")->GetComponent<minimap::MapItem>()->Show();
    world.Frame();
    EXPECT_TRUE(Shown("Shop"));
    EXPECT_TRUE(Shown("Hidden"));
    // An inactive object shows nothing.
    At("Hidden")->SetActive(false);
    world.Frame();
    engine::GameObject* hiddenIcon = At("Hidden")->GetComponent<minimap::MapItem>()->IconOn(*map);
    ASSERT_NE(hiddenIcon, nullptr);
    EXPECT_FALSE(hiddenIcon->activeSelf());
    // Destroyed: its icon goes, the object stays, and nothing comes back.
    engine::GameObject* icon = Icon("Shop");
    ASSERT_NE(icon, nullptr);
    shop->DestroyItem();
    world.Frame();
    world.Frame();
    EXPECT_NE(At("Shop"), nullptr);
    EXPECT_EQ(At("Shop")->GetComponent<minimap::MapItem>(), nullptr);
    EXPECT_EQ(At("HUD/Map/Icons/Shop icon"), nullptr);
    EXPECT_EQ(map->shownIcons(), 1);  // the player only
}

TEST_F(MiniMapTest, TheFullMapFillsTheScreenNorthUpAndGoesBackToSmall) {
    Load({Item("East", {10, 0, 0}), Item("Town hall", {0, 0, 100}, {{"fullMapOnly", true}}),
          Item("Hall", {-5, 0, -5}, {{"sizeInWorld", true}, {"size", {10, 6}}})});
    auto* panel = At("HUD/Map")->GetComponent<engine::RectTransform>();
    const engine::Rect small = panel->screenRect();
    Turn("Player", 90);
    world.Frame();
    EXPECT_FALSE(Shown("Town hall"));
    map->ToggleSize();
    world.Frame();
    EXPECT_TRUE(map->isFullScreen());
    const engine::Rect full = panel->screenRect();
    EXPECT_GT(full.width, small.width * 3);
    EXPECT_GT(full.height, small.height * 2);
    const float k = panel->rect().height / 240.0f;
    EXPECT_NEAR(IconAt("East").x, 10 * k, 0.01f) << "north up, whatever the player faces";
    EXPECT_NEAR(IconAt("East").y, 0, 0.01f);
    EXPECT_TRUE(Shown("Town hall"));
    EXPECT_NEAR(Icon("Player")->transform().localEulerAngles().z, 270, 0.01f) << "the arrow shows the facing";
    // A footprint keeps its size in the world: a quarter of the small map's, at four times the view.
    auto footprint = [&] { return Icon("Hall")->GetComponent<engine::RectTransform>()->sizeDelta; };
    const Vector2 fullSize = footprint();
    map->ShowSmallMap();
    world.Frame();
    EXPECT_NEAR(footprint().x, 10 * 200.0f / 60.0f, 0.01f);
    EXPECT_NEAR(footprint().y, 6 * 200.0f / 60.0f, 0.01f);
    EXPECT_NEAR(fullSize.x, 10 * k, 0.01f);
    EXPECT_FALSE(map->isFullScreen());
    EXPECT_EQ(panel->screenRect(), small);
    EXPECT_FALSE(Shown("Town hall"));
}

TEST_F(MiniMapTest, TheCompassAndTheTargetFollowTheirObjects) {
    Load({Item("Car", {30, 0, 0}, {{"rotateWithObject", true}})});
    auto* compass = At("HUD")->GetComponent<minimap::MiniMapCompass>();
    Turn("Player", 45);
    world.Frame();
    EXPECT_NEAR(compass->heading(), 45, 0.01f);
    EXPECT_NEAR(At("HUD/Needle")->transform().localEulerAngles().z, 315, 0.01f);
    // Into the car: the map and the compass follow it now.
    map->SetTarget(At("Car"));
    compass->SetTarget(At("Car"));
    Turn("Car", 180);
    world.Frame();
    EXPECT_NEAR(compass->heading(), 180, 0.01f);
    EXPECT_NEAR(IconAt("Car").x, 0, 0.01f);
    EXPECT_NEAR(IconAt("Car").y, 0, 0.01f);
    // The player is west of a car facing south: on the car's right.
    EXPECT_NEAR(IconAt("Player").x, 30 * 200.0f / 60.0f, 0.01f);
    EXPECT_NEAR(IconAt("Player").y, 0, 0.01f);
}

TEST_F(MiniMapTest, SettingsThatCannotMakeAMapAreSaidAndReplaced) {
    Load({Item("East", {10, 0, 0})}, {{"smallViewSize", 0}, {"fullViewSize", 1e30}});
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "MiniMap on 'HUD': smallViewSize 0 is not between 1 and 100000; 60 is used"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "fullViewSize 1e+30"));
    EXPECT_NEAR(IconAt("East").x, 10 * 200.0f / 60.0f, 0.01f);
}

}  // namespace
