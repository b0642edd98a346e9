// Rectangles laid out against their parent: anchors, pivot, size, position and scale.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Checks the screen and local rectangles that RectTransform works out, and the scale a Canvas
// takes from the screen size. The fixture builds a canvas with one panel in a new World for each
// test, and the tests hang children under that panel, set plain fields on them and then read
// screenRect() or rect(). Expected numbers therefore follow from the panel's place on a 1280 x 720
// screen. The screen size is static state shared beyond the fixture, so it is set before the
// canvas is made and put back afterwards.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        GameObject* canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        // A 400 x 200 panel centred 100 right and 50 up: x 540..940, y 310..510 on the screen.
        GameObject* panelObject = world.CreateObject("Panel", &canvasObject->transform());
        panel = panelObject->AddComponent<RectTransform>();
        panel->sizeDelta = {400, 200};
        panel->anchoredPosition = {100, 50};
    }
    // The canvas scaling test ends with the screen at 1280 x 1440, and that would otherwise carry
    // over into tests that run later in the same process.
    void TearDown() override { Screen::SetSize(1280, 720); }

    // The new rectangle keeps its default anchors, pivot and size until the caller sets them, so
    // set them before reading screenRect().
    RectTransform* AddChild(const char* name) {
        return world.CreateObject(name, &panel->transform())->AddComponent<RectTransform>();
    }

    World world;
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.xMin(), want.x, 1e-3) << what;
    EXPECT_NEAR(got.yMin(), want.y, 1e-3) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

TEST_F(LayoutTest, PanelSitsOnTheScreenRectangle) {
    ExpectRect(panel->screenRect(), {540, 310, 400, 200}, "panel");
    // rect() has its origin at the pivot: with a centred pivot, 400 x 200 starts at (-200, -100).
    ExpectRect(panel->rect(), {-200, -100, 400, 200}, "panel local");
}

// The size is the anchor box plus sizeDelta, and the pivot lands on the matching point of the
// anchor box plus the position. For "stretch all, inset" the box is the whole panel, so the size
// is 400 - 20 by 200 - 40 = 380 x 160; centred on (740, 410), that starts at (550, 330).
TEST_F(LayoutTest, AnchorsPivotSizeAndScaleAgainstTheParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        float scale;
        Rect screen;  // expected, on the screen
        Rect local;   // expected rect(): relative to the pivot, unscaled
    };
    const Case cases[] = {
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, 1, {550, 330, 50, 30}, {0, 0, 50, 30}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 30}, 1, {880, 460, 50, 30}, {-50, -30, 50, 30}},
        {"top-left corner, centre pivot", {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 10}, 1, {530, 505, 20, 10}, {-10, -5, 20, 10}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, 1, {690, 390, 100, 40}, {-50, -20, 100, 40}},
        {"centre, top-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 40}, 1, {740, 370, 100, 40}, {0, -40, 100, 40}},
        {"stretch all, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, 1, {550, 330, 380, 160}, {-190, -80, 380, 160}},
        {"stretch all, shifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {30, -10}, {0, 0}, 1, {570, 300, 400, 200}, {-200, -100, 400, 200}},
        {"horizontal stretch, top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-40, 30}, 1, {560, 475, 360, 30}, {-180, -30, 360, 30}},
        {"vertical stretch, left", {0, 0}, {0, 1}, {0, 0.5f}, {5, 0}, {20, 0}, 1, {545, 310, 20, 200}, {0, -100, 20, 200}},
        {"partial anchor box", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {0, 10}, 1, {640, 410, 200, 10}, {0, 0, 200, 10}},
        {"scaled about the pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, 2, {690, 390, 100, 40}, {-25, -10, 50, 20}},
        {"scaled about a corner pivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 20}, 3, {540, 310, 150, 60}, {0, 0, 50, 20}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = AddChild(c.name);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        // Scale belongs to the Transform, so it enlarges screenRect() but leaves rect() alone: 50
        // x 20 at scale 2 covers 100 x 40 on the screen.
        rt->transform().SetLocalScale({c.scale, c.scale, 1});
        ExpectRect(rt->screenRect(), c.screen, c.name);
        ExpectRect(rt->rect(), c.local, std::string(c.name) + " (local)");
    }
}

TEST_F(LayoutTest, ParentScaleCarriesToChildren) {
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});  // the panel shrinks about its centre (740, 410)
    RectTransform* child = AddChild("child");
    child->anchorMin = child->anchorMax = {1, 1};
    child->pivot = {1, 1};
    child->sizeDelta = {40, 20};
    ExpectRect(panel->screenRect(), {640, 360, 200, 100}, "panel");
    // The child's top-right corner stays on the panel's, now at (840, 460), and its 40 x 20 is
    // halved to 20 x 10, hence the start at (820, 450).
    ExpectRect(child->screenRect(), {820, 450, 20, 10}, "child");
}

// The group between panel and leaf has no RectTransform, so the leaf's stretch anchors must
// resolve against the panel and fill it exactly.
TEST_F(LayoutTest, ObjectsWithoutARectangleLayOutAgainstTheirParent) {
    GameObject* group = world.CreateObject("Group", &panel->transform());
    auto* leaf = world.CreateObject("Leaf", &group->transform())->AddComponent<RectTransform>();
    leaf->anchorMin = {0, 0};
    leaf->anchorMax = {1, 1};
    leaf->sizeDelta = {0, 0};
    ExpectRect(leaf->screenRect(), {540, 310, 400, 200}, "leaf");
}

// Match 0 follows the width ratio and match 1 the height ratio. At 1280 x 1440 these are 1 and 2,
// and halfway gives sqrt(2), not 1.5, so the blend is geometric.
TEST_F(LayoutTest, CanvasScalesFromItsReferenceResolution) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1280, 720, 0.5f, 1}, {1920, 1080, 0.5f, 1.5f}, {640, 360, 0, 0.5f},
        {1280, 1440, 0, 1}, {1280, 1440, 1, 2}, {1280, 1440, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << what;
        // The canvas rectangle is in canvas units, screen size divided by scale: 1280 x 1440 at
        // scale 2 gives 640 x 720.
        ExpectRect(canvas->rect(), {0, 0, c.width / c.scale, c.height / c.scale}, what);
        // A bottom-left element keeps its place and size in canvas units.
        RectTransform* rt = AddChild("corner");
        // Pinning the panel to the canvas's bottom-left corner makes the expected offset a plain
        // 10 units times the scale, whatever the screen size.
        panel->anchorMin = panel->anchorMax = {0, 0};
        panel->pivot = {0, 0};
        panel->anchoredPosition = {10, 10};
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->sizeDelta = {100, 50};
        ExpectRect(rt->screenRect(), {10 * c.scale, 10 * c.scale, 100 * c.scale, 50 * c.scale}, what + " corner");
    }
}

// The left and bottom edges belong to the rectangle and the right and top edges do not. Here x
// runs from 10 up to but excluding 40, and y from 20 up to but excluding 60, so touching
// rectangles never both claim a point.
TEST(RectTest, ContainsIsHalfOpen) {
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_FALSE(r.Contains({9.9f, 30}));
}

}  // namespace
}  // namespace engine
