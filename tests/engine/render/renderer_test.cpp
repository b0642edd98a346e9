// Pixel probes on headless OpenGL pictures: things land where their projection says, light and
// shadow fall where they should, culling masks, render textures in raw images, the UI over the 3D
// view, quality levels that change the shadow map and the samples, and draws per mesh x material.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderers.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using Pixel = std::array<uint8_t, 4>;

int Brightness(Pixel p) { return p[0] + p[1] + p[2]; }
bool Near(Pixel p, Pixel want, int tolerance = 10) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(p[i]) - int(want[i])) > tolerance) return false;
    return true;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        QualitySettings::SetQualityLevel(1);
        GameObject* eye = world.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        camera->backgroundColor = Colors::black;
        LookDown({0, 0, 0}, 30);
        RenderSettings::ambientLight = Colors::white;
    }
    void TearDown() override { QualitySettings::SetQualityLevel(1); }

    void LookDown(Vector3 at, float height) {
        camera->transform().SetPosition(at + Vector3{0, height, 0});
        camera->transform().SetEulerAngles({90, 0, 0});
    }

    MeshRenderer* Box(const char* name, Vector3 at, Color color, Vector3 scale = {1, 1, 1}) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(scale);
        auto* m = o->AddComponent<MeshRenderer>();
        m->color = color;
        return m;
    }

    // The picture's pixel where `p` projects (through the main camera).
    Pixel AtWorld(Vector3 p) const {
        const Vector3 s = camera->WorldToScreenPoint(p, 1280, 720);
        return renderer.PixelAt(static_cast<int>(s.x), 719 - static_cast<int>(s.y));
    }

    GameObject* Canvas() {
        if (!canvas) {
            canvas = world.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>()->matchWidthOrHeight = 0;
        }
        return canvas;
    }
    // A canvas element at x, y (from the bottom-left) of w x h canvas units (one per pixel here).
    GameObject* Element(const char* name, float x, float y, float w, float h) {
        GameObject* o = world.CreateObject(name, &Canvas()->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return o;
    }

    World world;
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    SceneRenderer renderer{1280, 720};
};

TEST_F(RendererTest, ABoxCoversThePixelItsProjectionNames) {
    ASSERT_EQ(renderer.error(), "");
    // A perspective camera behind and above, looking down at the boxes at an angle.
    camera->transform().SetPosition({0, 6, -12});
    camera->transform().SetEulerAngles({25, 0, 0});
    Box("Red", {3, 0.5f, 2}, Colors::red);
    Box("Green", {-4, 0.5f, 6}, Colors::green);
    renderer.Draw();
    EXPECT_TRUE(Near(AtWorld({3, 1.0f, 2}), {255, 0, 0, 255})) << "the red box's top";
    EXPECT_TRUE(Near(AtWorld({-4, 0.5f, 5.5f}), {0, 255, 0, 255})) << "the green box's front face";
    EXPECT_TRUE(Near(AtWorld({0, 0, 0}), {0, 0, 0, 255})) << "between them: the background";
    // +x is to the camera's right: the red box is right of the centre, the green one left.
    const Vector3 red = camera->WorldToScreenPoint({3, 0.5f, 2}, 1280, 720), green = camera->WorldToScreenPoint({-4, 0.5f, 6}, 1280, 720);
    EXPECT_GT(red.x, 640);
    EXPECT_LT(green.x, 640);
    // A camera with a viewport draws only there: the left half.
    camera->rect = {0, 0, 0.5f, 1};
    renderer.Draw();
    EXPECT_TRUE(Near(renderer.PixelAt(1000, 360), {48, 77, 120, 255}, 3)) << "right of the viewport: no camera drew there";
}

TEST_F(RendererTest, TheLitSideIsBrighterAndTheShadowFallsAwayFromTheSun) {
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    Box("Floor", {0, -0.5f, 0}, Colors::white, {40, 1, 40});
    Box("Block", {0, 1, 0}, Colors::white, {2, 2, 2});
    GameObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({45, 0, 0});  // shining down and towards +z
    sun->AddComponent<Light>()->intensity = 1;

    // The block's face towards the sun (-z) against its face away from it (+z).
    camera->transform().SetPosition({0, 1, -8});
    camera->transform().SetEulerAngles({0, 0, 0});
    renderer.Draw();
    const int lit = Brightness(AtWorld({0, 1, -1}));
    camera->transform().SetPosition({0, 1, 8});
    camera->transform().SetEulerAngles({0, 180, 0});
    renderer.Draw();
    const int unlit = Brightness(AtWorld({0, 1, 1}));
    EXPECT_GT(lit, unlit + 200) << lit << " vs " << unlit;

    // From above: the block's shadow lies on the floor on its +z side, 2 units long.
    LookDown({0, 0, 0}, 25);
    renderer.Draw();
    const int shadowed = Brightness(AtWorld({0, 0, 2})), sunny = Brightness(AtWorld({0, 0, -2})),
              past = Brightness(AtWorld({0, 0, 4.5f}));
    EXPECT_GT(sunny, shadowed + 200) << sunny << " vs " << shadowed;
    EXPECT_NEAR(past, sunny, 12) << "past the shadow's end the floor is lit again";
    // Without shadows (the lowest quality) that floor is lit like the rest.
    QualitySettings::SetQualityLevel(0);
    renderer.Draw();
    EXPECT_NEAR(Brightness(AtWorld({0, 0, 2})), Brightness(AtWorld({0, 0, -2})), 12);
}

TEST_F(RendererTest, ACullingMaskHidesALayer) {
    MeshRenderer* box = Box("Box", {0, 0, 0}, Colors::red, {4, 1, 4});
    box->gameObject().SetLayer(3);
    struct Case {
        int mask;
        bool shown;
    };
    for (const Case c : {Case{-1, true}, Case{~(1 << 3), false}, Case{1 << 3, true}, Case{1 << 0, false}}) {
        camera->cullingMask = c.mask;
        renderer.Draw();
        EXPECT_EQ(Near(renderer.PixelAt(640, 360), {255, 0, 0, 255}), c.shown) << "mask " << c.mask;
    }
}

TEST_F(RendererTest, ARenderTextureAppearsInItsRawImage) {
    // The map camera sees only layer 5, where a green box lies; the main camera sees the rest.
    MeshRenderer* marker = Box("Marker", {100, 0, 0}, Colors::green, {6, 1, 6});
    marker->gameObject().SetLayer(5);
    camera->cullingMask = ~(1 << 5);
    GameObject* mapEye = world.CreateObject("Map Camera");
    mapEye->transform().SetPosition({100, 20, 0});
    mapEye->transform().SetEulerAngles({90, 0, 0});
    auto* mapCamera = mapEye->AddComponent<Camera>();
    mapCamera->orthographic = true;
    mapCamera->orthographicSize = 10;
    mapCamera->cullingMask = 1 << 5;
    mapCamera->backgroundColor = Colors::blue;
    auto texture = RenderTexture::Named("test-map", 128, 128);
    mapCamera->targetTexture = texture;
    auto* raw = Element("Map", 20, 20, 200, 200)->AddComponent<RawImage>();
    raw->texture = texture;

    renderer.Draw();
    EXPECT_TRUE(Near(texture->PixelAt(64, 64), {0, 255, 0, 255})) << "the map's own picture: the marker at its centre";
    EXPECT_TRUE(Near(texture->PixelAt(2, 2), {0, 0, 255, 255})) << "and the map's background round it";
    EXPECT_TRUE(Near(renderer.PixelAt(120, 720 - 120), {0, 255, 0, 255})) << "the raw image's centre shows the marker";
    EXPECT_TRUE(Near(renderer.PixelAt(25, 720 - 215), {0, 0, 255, 255})) << "its corner, the map's background";
    EXPECT_TRUE(Near(renderer.PixelAt(640, 360), {0, 0, 0, 255})) << "the main view does not show the marker's layer";

    // Scene data wires a camera and an image to one render texture by its name.
    const char* scene = R"({"name": "map", "objects": [
      {"name": "Eye", "components": [{"type": "Camera", "fields": {"targetTexture": {"name": "scene-map", "width": 64, "height": 32}}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Map", "components": [{"type": "RectTransform"}, {"type": "RawImage", "fields": {"texture": "scene-map"}}]}]}]})";
    ASSERT_EQ(SceneManager::LoadSceneFromText(scene, "map.json"), std::nullopt);
    auto* eye = GameObject::Find("Eye")->GetComponent<Camera>();
    auto* image = GameObject::Find("Canvas/Map")->GetComponent<RawImage>();
    ASSERT_TRUE(eye->targetTexture);
    EXPECT_EQ(eye->targetTexture, image->texture);
    EXPECT_EQ(eye->targetTexture->width(), 64);
    EXPECT_EQ(eye->targetTexture->height(), 32);
    const char* bad = R"({"name": "bad", "objects": [{"name": "Eye", "components": [
      {"type": "Camera", "fields": {"targetTexture": {"name": "x", "width": 0}}}]}]})";
    const auto error = SceneManager::LoadSceneFromText(bad, "bad.json");
    ASSERT_NE(error, std::nullopt);
    EXPECT_NE(error->find("width is a whole number from 1 to 4096"), std::string::npos) << *error;
}

TEST_F(RendererTest, TheUIIsDrawnOverThe3DView) {
    Box("Floor", {0, 0, 0}, Colors::red, {40, 1, 40});
    Element("Panel", 540, 260, 200, 200)->AddComponent<Image>()->color = Colors::blue;
    renderer.Draw();
    EXPECT_TRUE(Near(renderer.PixelAt(640, 360), {0, 0, 255, 255})) << "the panel over the floor";
    EXPECT_TRUE(Near(renderer.PixelAt(300, 360), {255, 0, 0, 255})) << "the floor beside it";
    EXPECT_GT(renderer.stats().uiDrawCalls, 0);
}

TEST_F(RendererTest, ANestedCanvasThatOverridesTheSortingIsDrawnAtItsOwnOrder) {
    // A dialog canvas (order 0) holds a popup canvas; a HUD canvas (order 5) covers the same place.
    const char* scene = R"({"name": "ui", "objects": [
      {"name": "Dialog", "components": [{"type": "Canvas"}], "children": [
        {"name": "Popup", "components": [{"type": "Canvas", "fields": {"overrideSorting": true, "sortingOrder": 10}}],
         "children": [{"name": "Green", "components": [
           {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}}, {"type": "Image", "fields": {"color": [0, 1, 0]}}]}]}]},
      {"name": "HUD", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [
        {"name": "Red", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [400, 400]}}, {"type": "Image", "fields": {"color": [1, 0, 0]}}]}]}]})";
    ASSERT_EQ(SceneManager::LoadSceneFromText(scene, "ui.json"), std::nullopt);
    auto* popup = GameObject::Find("Dialog/Popup")->GetComponent<engine::Canvas>();
    renderer.Draw();
    EXPECT_TRUE(Near(renderer.PixelAt(640, 360), {0, 255, 0, 255})) << "the popup over the HUD";
    EXPECT_TRUE(Near(renderer.PixelAt(640 - 150, 360), {255, 0, 0, 255})) << "the HUD beside it";
    popup->overrideSorting = false;  // back inside its dialog, under the HUD
    renderer.Draw();
    EXPECT_TRUE(Near(renderer.PixelAt(640, 360), {255, 0, 0, 255}));
}

TEST_F(RendererTest, EachQualityLevelChangesTheShadowMapAndTheSamples) {
    Box("Floor", {0, -0.5f, 0}, Colors::white, {40, 1, 40});
    world.CreateObject("Sun")->AddComponent<Light>();
    struct Case {
        int level;
        int shadowMap, samples, sceneWidth;
    };
    for (const Case& c : {Case{0, 0, 1, 960}, Case{1, 1024, 2, 1280}, Case{2, 2048, 4, 1280}}) {
        QualitySettings::SetQualityLevel(c.level);
        renderer.Draw();
        const FrameStats& s = renderer.stats();
        EXPECT_EQ(s.shadowMapSize, c.shadowMap) << QualitySettings::names()[c.level];
        // The driver may give more samples than asked (Mesa's rasteriser makes 2x into 4x).
        if (c.samples == 1) EXPECT_EQ(s.samples, 1) << QualitySettings::names()[c.level];
        else EXPECT_GE(s.samples, c.samples) << QualitySettings::names()[c.level];
        EXPECT_EQ(s.sceneWidth, c.sceneWidth) << QualitySettings::names()[c.level];
    }
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "clamped to the levels there are";
}

TEST_F(RendererTest, DrawCallsFollowMeshAndMaterialPairsNotObjects) {
    QualitySettings::SetQualityLevel(0);  // no shadow pass
    LookDown({0, 0, 0}, 60);
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule};
    const Color emissions[] = {Colors::black, {0.2f, 0, 0, 1}, {0, 0.2f, 0, 1}};
    int made = 0;
    for (int i = 0; i < 300; ++i) {
        MeshRenderer* m = Box("Thing", {float(i % 20) * 2 - 20, 0, float(i / 20) * 2 - 15}, Colors::white, {0.8f, 0.8f, 0.8f});
        m->shape = shapes[i % 4];
        m->emission = emissions[(i / 4) % 3];
        m->color = {1, float(i % 7) / 7, 0.5f, 1};  // colours ride along with each instance
        ++made;
    }
    renderer.Draw();
    EXPECT_EQ(renderer.stats().drawCalls, 12) << "4 meshes x 3 materials";
    EXPECT_EQ(renderer.stats().instances, made);
    EXPECT_EQ(renderer.stats().culled, 0);
    // Looking away from most of them: culled by their bounds, never more draws.
    LookDown({200, 0, 0}, 10);
    Box("Alone", {200, 0, 0}, Colors::white);
    renderer.Draw();
    EXPECT_EQ(renderer.stats().instances, 1);
    EXPECT_EQ(renderer.stats().culled, made);
    EXPECT_EQ(renderer.stats().drawCalls, 1);
}

TEST_F(RendererTest, AGltfMeshIsDrawnWithItsOwnBounds) {
    std::string error;
    MeshAssetPtr mesh = LoadMeshAsset("models/marker.gltf", error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->triangleCount(), 6u);
    EXPECT_EQ(mesh->bounds.size, Vector3(1, 1.5f, 1));
    MeshRenderer* m = Box("Marker", {0, 0, 0}, Colors::green, {4, 4, 4});
    m->mesh = mesh;
    EXPECT_NEAR(m->bounds().max().y, 6, 1e-4) << "1.5 tall, scaled by 4";
    renderer.Draw();
    EXPECT_TRUE(Near(renderer.PixelAt(640, 360), {0, 255, 0, 255})) << "its tip, under the camera";
    EXPECT_TRUE(Near(AtWorld({1.9f, 0, 1.9f}), {0, 255, 0, 255})) << "a corner of its base";
    EXPECT_TRUE(Near(AtWorld({2.5f, 0, 0}), {0, 0, 0, 255})) << "past its base";
    EXPECT_FALSE(LoadMeshAsset("models/missing.gltf", error));
    EXPECT_NE(error.find("models/missing.gltf"), std::string::npos) << error;
    const char* bad = R"({"name": "bad", "objects": [{"name": "M", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "../outside.gltf"}}]}]})";
    const auto refused = SceneManager::LoadSceneFromText(bad, "bad.json");
    ASSERT_NE(refused, std::nullopt);
    EXPECT_NE(refused->find("stays inside assets/"), std::string::npos) << *refused;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// How many pixels of x0..x1, y0..y1 (from the bottom-left, far edges left out) are not black.
int LitIn(const SceneRenderer& renderer, int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) lit += Brightness(renderer.PixelAt(x, 719 - y)) > 60;
    return lit;
}

// A thin bar across the middle of the screen, upright and then turned a quarter about its centre,
// drawn as an image, a raw image and a text: turned, it covers the pixels above the centre that
// the upright bar does not, and leaves the upright bar's ends empty.
TEST_F(RendererTest, ATurnedElementIsDrawnTurnedAboutItsPivot) {
    enum class Kind { Image, RawImage, Text };
    for (Kind kind : {Kind::Image, Kind::RawImage, Kind::Text}) {
        GameObject* bar = Element("Bar", 440, 340, 400, 40);
        auto* rt = bar->GetComponent<RectTransform>();
        rt->pivot = {0.5f, 0.5f};
        rt->SetAnchoredPosition({640, 360});
        if (kind == Kind::Image) bar->AddComponent<Image>()->color = Colors::red;
        if (kind == Kind::RawImage) bar->AddComponent<RawImage>()->color = Colors::red;
        if (kind == Kind::Text) {
            auto* text = bar->AddComponent<Text>();
            text->text = "MMMMMMMMMMMM";
            text->fontSize = 32;
            text->alignment = TextAnchor::MiddleCenter;
            text->color = Colors::white;
        }
        // 24 x 16 pixels 120..144 from the centre: right along the upright bar, up along the turned one.
        const int area = 24 * 16;
        auto alongUpright = [&] { return LitIn(renderer, 760, 352, 784, 368); };
        auto alongTurned = [&] { return LitIn(renderer, 632, 480, 648, 504); };
        const int k = static_cast<int>(kind);
        renderer.Draw();
        if (kind == Kind::Text) {
            EXPECT_GT(alongUpright(), 0) << "upright, kind " << k;
        } else {
            EXPECT_EQ(alongUpright(), area) << "upright, kind " << k;
            EXPECT_TRUE(Near(renderer.PixelAt(640 + 190, 719 - 360), {255, 0, 0, 255})) << "its far end, kind " << k;
        }
        EXPECT_EQ(alongTurned(), 0) << "upright, kind " << k;

        bar->transform().SetLocalRotation(FromEuler({0, 0, 90}));
        renderer.Draw();
        EXPECT_EQ(alongUpright(), 0) << "turned, kind " << k;
        EXPECT_EQ(LitIn(renderer, 800, 340, 840, 380), 0) << "the upright bar's end is empty, kind " << k;
        if (kind == Kind::Text) {
            EXPECT_GT(alongTurned(), 0) << "turned, kind " << k;
        } else {
            EXPECT_EQ(alongTurned(), area) << "turned, kind " << k;
            EXPECT_TRUE(Near(renderer.PixelAt(640, 719 - (360 + 190)), {255, 0, 0, 255})) << "its top end, kind " << k;
            EXPECT_TRUE(Near(renderer.PixelAt(640, 719 - (360 - 190)), {255, 0, 0, 255})) << "its bottom end, kind " << k;
        }
        world.Destroy(bar);
        world.Frame();
    }
}

// An arm pointing right from the centre, on a turned parent: it turns with the parent about the
// parent's pivot, and its own turn adds to the parent's.
TEST_F(RendererTest, AChildOfATurnedParentTurnsWithIt) {
    GameObject* hub = Element("Hub", 630, 350, 20, 20);
    auto* hubRect = hub->GetComponent<RectTransform>();
    hubRect->pivot = {0.5f, 0.5f};
    hubRect->SetAnchoredPosition({640, 360});
    GameObject* arm = world.CreateObject("Arm", &hub->transform());
    auto* armRect = arm->AddComponent<RectTransform>();
    armRect->anchorMin = armRect->anchorMax = {0.5f, 0.5f};
    armRect->pivot = {0, 0.5f};
    armRect->sizeDelta = {200, 20};
    arm->AddComponent<Image>()->color = Colors::green;
    struct Case {
        float hub, arm;
        int dx, dy;  // where the arm's far part lies from the centre
    };
    const Case table[] = {{0, 0, 1, 0}, {90, 0, 0, 1}, {-90, 0, 0, -1}, {90, 90, -1, 0}, {180, 0, -1, 0}, {45, 45, 0, 1}};
    const int dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const Case& c : table) {
        hub->transform().SetLocalRotation(FromEuler({0, 0, c.hub}));
        arm->transform().SetLocalRotation(FromEuler({0, 0, c.arm}));
        renderer.Draw();
        for (const auto& d : dirs) {
            const int x = 640 + 150 * d[0], y = 360 + 150 * d[1];
            const bool wanted = d[0] == c.dx && d[1] == c.dy;
            EXPECT_EQ(Near(renderer.PixelAt(x, 719 - y), {0, 255, 0, 255}), wanted)
                << "hub " << c.hub << ", arm " << c.arm << ", probe (" << d[0] << ", " << d[1] << ")";
        }
    }
}

}  // namespace
}  // namespace engine
