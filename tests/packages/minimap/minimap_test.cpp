// The minimap on a HUD read from scene data: icons placed around the follow target and turned with
// it, items hidden, shown and destroyed, the full map, the compass, and bad settings.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect.h"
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
    // `panel`: the map panel's graphic (an Image; a RawImage for the drawn map).
    void Load(json items, json mapFields = json::object(), json panel = {{"type", "Image"}}) {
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
                         panel}},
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
    EXPECT_NEAR(Icon("Hall")->transform().localEulerAngles().z, 90, 0.01f)
        << "a footprint lies on the ground: it turns with the map, as the picture under it does";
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

// The map's picture: the top-down camera draws into a render texture that the panel's RawImage
// shows. Coloured boxes north and east of the player land where the icons would, turn with the
// player on the small map, and the full map widens the texture and shows what the small one cannot.
TEST_F(MiniMapTest, TheTopDownCameraDrawsTheMapIntoTheTextureThePanelShows) {
    engine::Screen::SetSize(1280, 720);
    engine::RenderSettings::ambientLight = engine::Colors::white;
    auto box = [](const std::string& name, Vector3 at, float side, const char* color) {
        return json{{"name", name},
                    {"position", {at.x, at.y, at.z}},
                    {"components", {{{"type", "MeshRenderer"},
                                     {"fields", {{"shape", "Cube"}, {"size", {side, 1, side}}, {"color", color}}}}}}};
    };
    const json eye = {{"name", "Map Camera"},
                      {"components", {{{"type", "Camera"}, {"fields", {{"backgroundColor", "#000000"}}}}}}};
    Load({box("North", {0, 0, 12}, 6, "#ff0000"), box("East", {12, 0, 0}, 6, "#00ff00"),
          box("Far", {0, 0, 100}, 24, "#0000ff"), eye},
         {{"mapCamera", "Map Camera"}, {"mapImage", "HUD/Map"}, {"textureHeight", 128}}, {{"type", "RawImage"}});
    auto* image = At("HUD/Map")->GetComponent<engine::RawImage>();
    auto* camera = At("Map Camera")->GetComponent<engine::Camera>();
    const engine::RenderTexturePtr texture = map->mapTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(camera->targetTexture, texture);
    EXPECT_EQ(image->texture, texture);

    engine::SceneRenderer renderer(1280, 720);
    ASSERT_EQ(renderer.error(), "");
    using Pixel = std::array<uint8_t, 4>;
    auto colour = [](Pixel p) -> std::string {
        if (p[0] > 200 && p[1] < 60 && p[2] < 60) return "red";
        if (p[1] > 200 && p[0] < 60 && p[2] < 60) return "green";
        if (p[2] > 200 && p[0] < 60 && p[1] < 60) return "blue";
        if (p[0] < 30 && p[1] < 30 && p[2] < 30) return "black";
        return "other";
    };
    // A world point's texel (from the top-left), through the map's own placement of icons.
    auto texel = [&](Vector3 world) {
        const engine::Rect area = At("HUD/Map")->GetComponent<engine::RectTransform>()->rect();
        const Vector2 p = map->MapPoint(world);
        return std::pair<int, int>{int(float(texture->width()) * (0.5f + p.x / area.width)),
                                   int(float(texture->height()) * (0.5f - p.y / area.height))};
    };
    auto inTexture = [&](Vector3 world) {
        auto [x, y] = texel(world);
        return colour(texture->PixelAt(x, y));
    };
    // The same point where the raw image shows it on the screen.
    auto onScreen = [&](Vector3 world) {
        const engine::Rect r = At("HUD/Map")->GetComponent<engine::RectTransform>()->screenRect();
        auto [x, y] = texel(world);
        const float sx = r.x + r.width * (float(x) + 0.5f) / float(texture->width());
        const float sy = r.y + r.height * (1 - (float(y) + 0.5f) / float(texture->height()));
        return colour(renderer.PixelAt(int(sx), 719 - int(sy)));
    };
    struct Case {
        float yaw;
        bool full;
        Vector3 where;
        const char* sees;
    };
    const Case table[] = {
        {0, false, {0, 0, 12}, "red"},    {0, false, {12, 0, 0}, "green"},  {0, false, {-12, 0, 0}, "black"},
        {0, false, {6, 0, 6}, "black"},   {90, false, {0, 0, 12}, "red"},   {90, false, {12, 0, 0}, "green"},
        {0, true, {0, 0, 100}, "blue"},   {0, true, {12, 0, 0}, "green"},   {0, true, {-30, 0, 0}, "black"},
    };
    for (const Case& c : table) {
        Turn("Player", c.yaw);
        map->SetFullScreen(c.full);
        world.Frame();
        renderer.Draw();
        ASSERT_GT(texture->version(), 0u);
        EXPECT_EQ(inTexture(c.where), c.sees) << "texture, yaw " << c.yaw << (c.full ? " full" : " small");
        EXPECT_EQ(onScreen(c.where), c.sees) << "screen, yaw " << c.yaw << (c.full ? " full" : " small");
    }
    // Turned a quarter, the player faces east: the east box is up the map now, the north one left.
    Turn("Player", 90);
    map->SetFullScreen(false);
    world.Frame();
    renderer.Draw();
    auto [ex, ey] = texel({12, 0, 0});
    EXPECT_NEAR(ex, texture->width() / 2, 1);
    EXPECT_LT(ey, texture->height() / 2);
    // The small map is square; the full one takes the panel's shape, as tall as set.
    EXPECT_EQ(texture->width(), 128);
    map->ShowFullMap();
    world.Frame();
    const engine::Rect full = At("HUD/Map")->GetComponent<engine::RectTransform>()->rect();
    EXPECT_EQ(texture->height(), 128);
    EXPECT_EQ(texture->width(), int(std::lround(128 * full.width / full.height)));
    engine::RenderSettings::Reset();
}

TEST_F(MiniMapTest, APictureNeedsBothTheCameraAndTheImage) {
    const json eye = {{"name", "Map Camera"}, {"components", {{{"type", "Camera"}}}}};
    Load({eye}, {{"mapCamera", "Map Camera"}, {"textureHeight", 100000}});
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "textureHeight 100000 is not between 16 and 4096; 256 is used"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "MiniMap on 'HUD': mapCamera without mapImage; the map shows icons only"));
    EXPECT_FALSE(map->mapTexture());
    EXPECT_FALSE(At("Map Camera")->GetComponent<engine::Camera>()->targetTexture) << "it keeps drawing where it did";
}

}  // namespace
