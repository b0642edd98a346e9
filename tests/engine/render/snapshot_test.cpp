// The picture of a tiny scene: boxes where they stand, images and texts inside their rectangles,
// and snapshots written through the engine's snapshot hook.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/snapshot.h"
#include "engine/core/world.h"
#include "engine/platform/texture.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderers.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

using Pixel = std::array<uint8_t, 4>;

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        folder = std::filesystem::temp_directory_path() / ("hallpass-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        GameObject* eye = world.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 30, 0});
        eye->transform().SetEulerAngles({90, 0, 0});  // looking straight down, +z up the picture
        camera = eye->AddComponent<Camera>();
        camera->backgroundColor = Colors::black;
        // A white ambient light and no sun: every mesh shows its own colour.
        RenderSettings::ambientLight = Colors::white;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Where the top of a box standing at ground point (x, z) lands in the picture (top-left origin).
    Vector2 OnPicture(float x, float z) const {
        const Vector3 p = camera->WorldToScreenPoint({x, 0.5f, z}, 1280, 720);
        return {p.x, 720 - p.y};
    }

    MeshRenderer* Box(const char* name, Vector3 at, Color color, Vector3 scale = {2, 1, 2}) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(scale);
        auto* m = o->AddComponent<MeshRenderer>();
        m->color = color;
        return m;
    }

    // Renders through the installed snapshot writer and reads the picture back.
    std::shared_ptr<Texture> Snap(const std::string& name) {
        const auto file = folder / (name + ".png");
        EXPECT_TRUE(Snapshot::Available());
        if (auto err = Snapshot::Write(file)) {
            ADD_FAILURE() << *err;
            return nullptr;
        }
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto decoded = DecodePicture(bytes);
        EXPECT_TRUE(decoded) << decoded.error;
        return decoded.texture;
    }

    static bool Near(Pixel p, Pixel want, int tolerance = 8) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(int(p[i]) - int(want[i])) > tolerance) return false;
        return true;
    }

    World world;
    Camera* camera = nullptr;
    std::filesystem::path folder;
};

TEST_F(SnapshotTest, BoxesStandWhereTheyAre) {
    Box("Red", {5, 0, 0}, Colors::red);
    Box("Green", {-6, 0, 4}, Colors::green, {1, 1, 1});
    Box("Hidden", {0, 0, -6}, Colors::blue)->SetEnabled(false);
    auto pic = Snap("boxes");
    ASSERT_TRUE(pic);
    ASSERT_EQ(pic->width(), 1280);
    ASSERT_EQ(pic->height(), 720);
    const Vector2 red = OnPicture(5, 0), green = OnPicture(-6, 4), hidden = OnPicture(0, -6);
    const int half = static_cast<int>(OnPicture(6, 0).x - red.x);  // the red box is 2 wide: one unit each side
    EXPECT_TRUE(Near(pic->PixelAt(int(red.x), int(red.y)), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(pic->PixelAt(int(red.x) - half + 3, int(red.y) + half - 3), {255, 0, 0, 255})) << "inside a corner";
    EXPECT_TRUE(Near(pic->PixelAt(int(red.x) + half + 4, int(red.y)), {0, 0, 0, 255})) << "just right of the box";
    EXPECT_TRUE(Near(pic->PixelAt(int(green.x), int(green.y)), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(pic->PixelAt(int(hidden.x), int(hidden.y)), {0, 0, 0, 255})) << "a disabled renderer is not drawn";
    EXPECT_TRUE(Near(pic->PixelAt(640, 360), {0, 0, 0, 255}));

    // Moving the camera moves the picture; the far clip plane leaves distant things out.
    camera->transform().SetPosition({5, 30, 0});
    pic = Snap("moved");
    EXPECT_TRUE(Near(pic->PixelAt(640, 360), {255, 0, 0, 255}));
    camera->farClipPlane = 12;  // the red box is 29.5 below; the green one farther still
    pic = Snap("clipped");
    EXPECT_TRUE(Near(pic->PixelAt(640, 360), {0, 0, 0, 255}));
}

TEST_F(SnapshotTest, CanvasImagesAndTextsInsideTheirRectangles) {
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto element = [&](const char* name, Rect r) {
        GameObject* o = world.CreateObject(name, &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return o;
    };
    // A blue image at x 100..300, y 100..200 (from the bottom), filled halfway from the left.
    auto* bar = element("Bar", {100, 100, 200, 100})->AddComponent<Image>();
    bar->color = Colors::blue;
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    // A white text in x 600..1000, y 400..500.
    auto* text = element("Title", {600, 400, 400, 100})->AddComponent<Text>();
    text->text = "HALLPASS";
    text->fontSize = 48;
    text->color = Colors::white;
    text->alignment = TextAnchor::MiddleCenter;

    auto pic = Snap("ui");
    ASSERT_TRUE(pic);
    EXPECT_TRUE(Near(pic->PixelAt(150, 720 - 150), {0, 0, 255, 255})) << "filled half";
    EXPECT_TRUE(Near(pic->PixelAt(250, 720 - 150), {0, 0, 0, 255})) << "unfilled half";
    EXPECT_TRUE(Near(pic->PixelAt(95, 720 - 150), {0, 0, 0, 255})) << "left of the image";

    int inside = 0, outside = 0;
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const Pixel p = pic->PixelAt(x, y);
            if (p[0] < 128 || p[1] < 128 || p[2] < 128) continue;  // not white-ish
            const bool in = x >= 600 && x < 1000 && y >= 720 - 500 && y < 720 - 400;
            (in ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 300) << "the text's letters are drawn";
    EXPECT_EQ(outside, 0) << "nothing white outside the text's rectangle";

    // The same text, hidden with its object, leaves the rectangle dark.
    text->gameObject().SetActive(false);
    pic = Snap("ui-hidden");
    int lit = 0;
    for (int y = 720 - 500; y < 720 - 400; ++y)
        for (int x = 600; x < 1000; ++x) lit += pic->PixelAt(x, y)[0] > 128;
    EXPECT_EQ(lit, 0);
}

TEST_F(SnapshotTest, LabelsOfTheFrameAreDrawnOnTop) {
    Box("Floor", {0, 0, 0}, Colors::red, {100, 1, 100});
    GUI::Label({20, 30, 300, 40}, "20.0 ms (50 fps)", {24, TextAnchor::UpperLeft, Colors::white});
    auto pic = Snap("label");
    ASSERT_TRUE(pic);
    int white = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 20; x < 320; ++x) {
            const Pixel p = pic->PixelAt(x, y);
            white += p[1] > 200 && p[2] > 200;
        }
    EXPECT_GT(white, 50);
    EXPECT_TRUE(Near(pic->PixelAt(640, 500), {255, 0, 0, 255}));
    // A new frame starts without last frame's labels.
    world.Frame();
    EXPECT_TRUE(GUI::labels().empty());
}

TEST_F(SnapshotTest, DirectionalLightColoursThePicture) {
    RenderSettings::ambientLight = {0.35f, 0.35f, 0.35f, 1};
    Box("Floor", {0, 0, 0}, Colors::white, {100, 1, 100});
    GameObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});  // shining down onto the floor
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 0.5f, 0, 1};
    light->intensity = 1;
    const Pixel warm = Snap("warm")->PixelAt(640, 360);
    light->intensity = 0;
    const Pixel dark = Snap("dark")->PixelAt(640, 360);
    EXPECT_GT(warm[0], warm[2] + 100) << "orange light: much more red than blue";
    EXPECT_LT(dark[0], warm[0]);
    EXPECT_TRUE(Near(dark, {89, 89, 89, 255})) << "no light: the ambient light alone";
}

TEST_F(SnapshotTest, WritingToAMissingFolderIsAnError) {
    auto err = Snapshot::Write(folder / "no" / "such" / "folder" / "x.png");
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->find("x.png"), std::string::npos);
}

}  // namespace
}  // namespace engine
