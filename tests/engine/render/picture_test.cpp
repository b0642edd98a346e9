// Known pixels of the picture: texts cut off at their rectangles, the view turned with the camera's
// yaw, sliced and radially filled images, and lines that taper.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderers.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Plain ints from 0 to 255, so that the differences in Near can go negative without wrapping
// round.
struct Rgb {
    int r, g, b;
};

// Draws into a surface in memory and reads single pixels back. With the camera straight above the
// origin, world x runs to the right, world z runs up the picture, and the origin falls on pixel
// (640, 360).
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        GameObject* eye = world.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        // Looking straight down from the distance at which viewHeight() measures the view.
        eye->transform().SetPosition({0, Camera::kTopDownDistance, 0});
        eye->transform().SetEulerAngles({90, 0, 0});
        camera = eye->AddComponent<Camera>();
        camera->backgroundColor = Colors::black;
        RenderSettings::ambientLight = Colors::white;  // meshes show their own colour
    }

    // The picture's pixel (x, y), y from the top.
    Rgb At(int x, int y) const {
        // The pitch is counted in bytes and may exceed the width, so the row is found on a byte
        // pointer before the cast to 32-bit pixels. Red sits in bits 16 to 23: 0xFF8000 reads as
        // 255, 128, 0. Nothing checks x and y, so they must lie inside the picture, and the values
        // are those of the last Draw.
        const SDL_Surface* s = renderer.surface();
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        const uint32_t p = row[x];
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }
    // The tolerance holds for each channel separately: where 255 is wanted, 247 still passes and
    // 246 does not.
    static bool Near(Rgb p, Rgb want, int tolerance = 8) {
        return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance;
    }
    // Counts faint remains of a smoothed edge as background, so a pixel is lit once any channel
    // reaches 24.
    static bool Dark(Rgb p) { return p.r < 24 && p.g < 24 && p.b < 24; }

    // Made on first use and then shared, so tests without interface elements have no canvas at
    // all. Inside this class the method's name hides the component's, hence engine::Canvas below.
    GameObject* Canvas() {
        if (!canvas) {
            canvas = world.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
        return canvas;
    }
    // An element at x, y (from the bottom-left) of the given size, in canvas units (one per pixel).
    GameObject* Element(const char* name, Rect r) {
        GameObject* o = world.CreateObject(name, &Canvas()->transform());
        auto* rt = o->AddComponent<RectTransform>();
        // With the anchors and the pivot all in the bottom-left corner, the anchored position is
        // simply the distance from the canvas's corner and sizeDelta is the full size.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return o;
    }

    World world;
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    SceneRenderer renderer{1280, 720};
};

TEST_F(PictureTest, LongTextIsCutOffAtItsRectangle) {
    // x 400..600, y 300..360 from the bottom: rows 360..420 of the picture.
    const int x0 = 400, x1 = 600, top = 720 - 360, bottom = 720 - 300;
    const TextAnchor alignments[] = {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight, TextAnchor::UpperRight};
    auto* text = Element("Story", {400, 300, 200, 60})->AddComponent<Text>();
    // The first word is wider than the 200 units and has no place to break, and the rest needs
    // more than 60 units of height, so the text overflows in both directions.
    text->text = "Unbreakablewordsthatrunfarpasttheedge and then a great many more words, line after line, "
                 "far more than sixty units of height can ever hold";
    text->fontSize = 24;
    text->color = Colors::white;
    for (TextAnchor alignment : alignments) {
        text->alignment = alignment;
        renderer.Draw();
        const std::string what = "alignment " + std::to_string(static_cast<int>(alignment));
        // firstRow and lastRow start beyond the opposite ends, so the first lit pixel replaces
        // both.
        int inside = 0, outside = 0, firstRow = 720, lastRow = -1;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                if (Dark(At(x, y))) continue;
                const bool in = x >= x0 && x < x1 && y >= top && y < bottom;
                (in ? inside : outside)++;
                if (in) firstRow = std::min(firstRow, y), lastRow = std::max(lastRow, y);
            }
        // The loop covers the whole picture, so a single stray pixel anywhere fails the test. The
        // count inside then makes sure that the text wasn't simply left out.
        EXPECT_EQ(outside, 0) << what;
        EXPECT_GT(inside, 300) << what;
        // The text overflows both ways: whatever the alignment, letters reach the kept edges.
        const int row = static_cast<int>(alignment) / 3;
        // The alignments are numbered three to a row, so dividing by 3 gives 0 for upper, 1 for
        // middle and 2 for lower. The middle row has no edge check of its own.
        if (row == 0) {
            EXPECT_LT(firstRow, top + 10) << what << ": upper text starts at the top";
        }
        if (row == 2) {
            EXPECT_GT(lastRow, bottom - 10) << what << ": lower text ends at the bottom";
        }
    }
}

TEST_F(PictureTest, TheViewTurnsWithTheCameraYaw) {
    const float yaws[] = {0, 45, 90, 180, 270, -30};
    // World units per pixel, from the height of the view over the 720 rows of the picture.
    const float upp = camera->viewHeight() / 720.0f;
    const int off = static_cast<int>(5 / upp);  // 5 units on the picture
    GameObject* ahead = world.CreateObject("Ahead");
    ahead->AddComponent<MeshRenderer>()->color = Colors::red;
    GameObject* right = world.CreateObject("Right");
    right->AddComponent<MeshRenderer>()->color = Colors::green;
    for (float yaw : yaws) {
        // Looking straight down, faced by the yaw.
        camera->transform().SetEulerAngles({90, yaw, 0});
        const float a = glm::radians(yaw);
        // The directions the camera's yaw gives on the ground: at 0 forward is +z and side is +x;
        // at 90 forward is +x and side is -z.
        const Vector3 forward{std::sin(a), 0, std::cos(a)}, side{std::cos(a), 0, -std::sin(a)};
        // Both boxes move and turn along with the camera, so a correct view shows them at the same
        // pixels for every yaw.
        ahead->transform().SetPosition(Vector3{0, 0, 0} + forward * 5.0f);
        ahead->transform().SetLocalEulerAngles({0, yaw, 0});
        // Two units wide, the box reaches one unit to either side of the probed point, which
        // leaves room for `off` being cut to whole pixels.
        ahead->transform().SetLocalScale({2, 1, 2});
        right->transform().SetPosition(side * 5.0f);
        right->transform().SetLocalEulerAngles({0, yaw, 0});
        right->transform().SetLocalScale({2, 1, 2});
        renderer.Draw();
        const std::string what = "yaw " + std::to_string(yaw);
        EXPECT_TRUE(Near(At(640, 360 - off), {255, 0, 0})) << what << ": the box ahead is above the centre";
        // The opposite side must be empty, or a view that is mirrored or turned the wrong way
        // could go unnoticed.
        EXPECT_TRUE(Dark(At(640, 360 + off))) << what << ": nothing below";
        EXPECT_TRUE(Near(At(640 + off, 360), {0, 255, 0})) << what << ": the box on the right is right of the centre";
        EXPECT_TRUE(Dark(At(640 - off, 360))) << what << ": nothing on the left";
    }
}

TEST_F(PictureTest, SlicedImagesKeepTheirCornersUnscaled) {
    // nine_slice.png: 30 x 30, nine 10 x 10 blocks of their own colours; drawn over 200 x 100.
    const char* scene = R"({"name": "s", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Frame", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [100, 100], "sizeDelta": [200, 100]}},
        {"type": "Image", "fields": {"type": "Sliced",
          "sprite": {"file": "sprites/ui/nine_slice.png", "border": [10, 10, 10, 10]}}}]}]}]})";
    ASSERT_EQ(SceneManager::LoadSceneFromText(scene, "s.json"), std::nullopt);
    renderer.Draw();
    // The rectangle is x 100..300 and rows 520..620 of the picture.
    struct Probe {
        const char* what;
        int x, y;
        Rgb colour;
    };
    // Simply stretched, the picture's blocks would be about 67 x 33 pixels, and the probe at (111,
    // 525) would still show the red corner. Sliced, the corner ends at x 109 and row 529, so
    // probes on both sides of that border pin its size. The last entry reads its expected colour
    // from the picture, so this table has to be built after Draw.
    const Probe probes[] = {
        {"top-left corner", 105, 525, {255, 0, 0}},     {"top-left corner's far pixel", 109, 529, {255, 0, 0}},
        {"top edge", 111, 525, {0, 255, 255}},         {"top edge, far right", 289, 525, {0, 255, 255}},
        {"top-right corner", 295, 525, {0, 255, 0}},   {"left edge", 105, 531, {255, 0, 255}},
        {"middle", 200, 570, {128, 128, 128}},         {"right edge", 295, 570, {255, 255, 255}},
        {"bottom-left corner", 105, 615, {0, 0, 255}}, {"bottom edge", 200, 615, {255, 128, 0}},
        {"bottom-right corner", 295, 615, {255, 255, 0}}, {"bottom-right corner's far pixel", 290, 610, {255, 255, 0}},
        {"outside", 95, 570, At(10, 10)},  // the background
    };
    for (const Probe& p : probes) EXPECT_TRUE(Near(At(p.x, p.y), p.colour)) << p.what;
}

TEST_F(PictureTest, RadialFillsDrawTheirSweep) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float fill;
        // Two points inside the sweep and two outside it, all kept clear of its edge, where
        // smoothing would blur the answer.
        Vector2 filled[2], empty[2];  // fractions of the rectangle, from its bottom-left corner
    };
    // In the first case the sweep starts at the left edge and turns clockwise about the
    // bottom-left corner; half of 90 degrees stops at the diagonal. The point (0.1, 0.9) lies
    // about 6 degrees into the sweep and is filled, while (0.6, 0.4) lies at about 56 and stays
    // empty.
    const Case cases[] = {
        {"90 bottom-left clockwise half", FillMethod::Radial90, 0, true, 0.5f, {{0.1f, 0.9f}, {0.4f, 0.6f}}, {{0.9f, 0.1f}, {0.6f, 0.4f}}},
        {"90 bottom-left anticlockwise half", FillMethod::Radial90, 0, false, 0.5f, {{0.9f, 0.1f}, {0.6f, 0.4f}}, {{0.1f, 0.9f}, {0.4f, 0.6f}}},
        {"90 top-right clockwise quarter", FillMethod::Radial90, 2, true, 0.25f, {{0.95f, 0.3f}, {0.9f, 0.6f}}, {{0.3f, 0.95f}, {0.5f, 0.5f}}},
        {"180 bottom clockwise half", FillMethod::Radial180, 0, true, 0.5f, {{0.1f, 0.1f}, {0.4f, 0.8f}}, {{0.9f, 0.1f}, {0.6f, 0.8f}}},
        {"180 bottom clockwise quarter", FillMethod::Radial180, 0, true, 0.25f, {{0.1f, 0.1f}, {0.05f, 0.3f}}, {{0.2f, 0.8f}, {0.9f, 0.1f}}},
        {"180 left clockwise half", FillMethod::Radial180, 1, true, 0.5f, {{0.5f, 0.9f}, {0.9f, 0.6f}}, {{0.5f, 0.1f}, {0.9f, 0.4f}}},
        {"180 top anticlockwise half", FillMethod::Radial180, 2, false, 0.5f, {{0.1f, 0.1f}, {0.4f, 0.5f}}, {{0.9f, 0.1f}, {0.6f, 0.5f}}},
        {"360 bottom clockwise quarter", FillMethod::Radial360, 0, true, 0.25f, {{0.05f, 0.05f}, {0.3f, 0.2f}}, {{0.7f, 0.2f}, {0.3f, 0.8f}}},
    };
    // x 100..300, y 100..300 from the bottom.
    auto* image = Element("Dial", {100, 100, 200, 200})->AddComponent<Image>();
    image->color = Colors::blue;
    image->type = ImageType::Filled;
    for (const Case& c : cases) {
        // One image serves all the cases, so each of the four fill fields is set every time and
        // nothing carries over from the case before.
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.fill;
        renderer.Draw();
        // Turns a fraction measured from the bottom-left into a pixel counted from the top: (0.5,
        // 0.5) becomes x 100 + 100 = 200 and y 720 - 100 - 100 = 520.
        auto pixel = [&](Vector2 f) { return At(100 + int(f.x * 200), 720 - 100 - int(f.y * 200)); };
        for (Vector2 f : c.filled) EXPECT_TRUE(Near(pixel(f), {0, 0, 255})) << c.name << ": filled at " << f.x << ", " << f.y;
        for (Vector2 f : c.empty) EXPECT_TRUE(Dark(pixel(f))) << c.name << ": empty at " << f.x << ", " << f.y;
    }
}

TEST_F(PictureTest, LinesTaperFromStartToEndWidth) {
    struct Case {
        const char* name;
        float start, end;
        bool both;  // set through `width`
    };
    const Case cases[] = {{"tapering", 3, 0.5f, false}, {"widening", 0.5f, 2, false}, {"one width", 1.5f, 1.5f, true}};
    const float upp = camera->viewHeight() / 720.0f;
    auto* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
    line->color = Colors::white;
    // The middle point splits the line into two segments, so the width has to run over the whole
    // length and not start afresh at each segment.
    line->positions = {{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}};
    // The thickness, in pixels, of the line's column at world x.
    auto thickness = [&](float x) {
        // World x 0 is column 640. The line runs level across the picture, so the lit pixels in
        // one column are its thickness.
        const int column = 640 + static_cast<int>(std::lround(x / upp));
        int lit = 0;
        for (int y = 0; y < 720; ++y) lit += !Dark(At(column, y));
        return lit;
    };
    for (const Case& c : cases) {
        // Setting `width` has to reach both ends, which the two checks below confirm.
        if (c.both) {
            line->width = c.start;
        } else {
            line->startWidth = c.start;
            line->endWidth = c.end;
        }
        EXPECT_FLOAT_EQ(line->startWidth, c.start) << c.name;
        EXPECT_FLOAT_EQ(line->endWidth, c.end) << c.name;
        renderer.Draw();
        for (float x : {-9.0f, 0.0f, 9.0f}) {
            // The part of the way from x -10 to x 10. At x -9 it is 0.05, so the tapering line is
            // 3 - 2.5 * 0.05 = 2.875 units wide there, and dividing by upp gives pixels.
            const float t = (x + 10) / 20;
            const float want = (c.start + (c.end - c.start) * t) / upp;
            // Three pixels of slack cover the smoothed edges and the rounding to a whole column.
            EXPECT_NEAR(thickness(x), want, 3) << c.name << " at x " << x;
        }
        // All the points lie at y 0, yet the bounds are as high as the wider end: 3 for the
        // tapering line and 2 for the widening one.
        EXPECT_NEAR(line->bounds().size.y, std::max(c.start, c.end), 1e-4) << c.name;
    }
}

}  // namespace
}  // namespace engine
