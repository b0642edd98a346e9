// A UI object's Transform local position and its RectTransform's anchored placement are one
// placement: moving either moves the rectangle, and each is reflected in the other.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Checks that a rectangle's anchoredPosition and its Transform's local position stay in step,
// whichever of them is written. The tests place children under a fixed panel, write one side, and
// read the other along with the screen rectangle. A write to the anchoredPosition field reaches
// the Transform at the next layout, which screenRect() brings about, so the order of writes,
// layouts and reads matters in each test. One table of cases serves both directions.
class PlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        GameObject* canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        // A 400 x 200 panel centred 100 right and 50 up: x 540..940, y 310..510, pivot at (740, 410).
        GameObject* panelObject = world.CreateObject("Panel", &canvasObject->transform());
        panel = panelObject->AddComponent<RectTransform>();
        panel->sizeDelta = {400, 200};
        panel->anchoredPosition = {100, 50};
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    // Leaves anchoredPosition alone, so each test chooses whether the placement comes from the
    // field, the setter or the Transform.
    RectTransform* Child(const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size) {
        auto* rt = world.CreateObject(name, &panel->transform())->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        return rt;
    }

    World world;
    RectTransform* panel = nullptr;
};

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.xMin(), want.x, 1e-3) << what;
    EXPECT_NEAR(got.yMin(), want.y, 1e-3) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

// Compares with a small tolerance because these positions come out of float arithmetic.
void ExpectNear(Vector2 got, Vector2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

// Local position = anchor reference point (in the parent's units, origin at its pivot) + anchoredPosition.
struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, size;
    Vector2 local;     // the transform's local position
    Vector2 anchored;  // the matching anchored position
    Rect screen;       // where the rectangle is then
};
// Take "top-right corner": the panel's corner lies at (200, 100) from its pivot, and adding (-10,
// -20) gives the local position (190, 80). On the screen that is (930, 490), the rectangle's own
// top-right corner, so 50 x 30 starts at (880, 460).
const Case kCases[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 30}, {10, 20}, {10, 20}, {725, 415, 50, 30}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 30}, {-190, -80}, {10, 20}, {550, 330, 50, 30}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {50, 30}, {190, 80}, {-10, -20}, {880, 460, 50, 30}},
    {"stretch all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {30, -10}, {30, -10}, {580, 320, 380, 160}},
    {"top edge, top pivot", {0, 1}, {1, 1}, {0.5f, 1}, {-40, 30}, {0, 95}, {0, -5}, {560, 475, 360, 30}},
};

TEST_F(PlacementTest, MovingTheTransformMovesTheRectangle) {
    for (const Case& c : kCases) {
        RectTransform* rt = Child(c.name, c.anchorMin, c.anchorMax, c.pivot, c.size);
        // A far-off anchored position that must lose to the later move; if it won, the rectangle
        // would land nowhere near the expected place.
        rt->anchoredPosition = {999, 999};
        rt->screenRect();  // laid out once at the anchored position
        rt->transform().SetLocalPosition({c.local.x, c.local.y, 7});
        ExpectRect(rt->screenRect(), c.screen, c.name);
        // Read after screenRect(), so the layout has already turned the move back into an anchored
        // position.
        ExpectNear(rt->anchoredPosition, c.anchored, std::string(c.name) + " anchored position");
        EXPECT_FLOAT_EQ(rt->transform().localPosition().z, 7) << c.name << ": z is left alone";
    }
}

TEST_F(PlacementTest, AnchoredPositionIsReflectedInTheLocalPosition) {
    for (const Case& c : kCases) {
        // Set as a field (picked up by the next layout) and through the setter (at once).
        RectTransform* field = Child(c.name, c.anchorMin, c.anchorMax, c.pivot, c.size);
        field->anchoredPosition = c.anchored;
        ExpectRect(field->screenRect(), c.screen, c.name);
        // The field is a plain member, so the local position is read only after the layout above
        // has picked it up.
        const Vector3 lp = field->transform().localPosition();
        ExpectNear({lp.x, lp.y}, c.local, std::string(c.name) + " local position");

        RectTransform* setter = Child(c.name, c.anchorMin, c.anchorMax, c.pivot, c.size);
        // No screenRect() call follows here, which is what shows that the setter updates the
        // Transform by itself.
        setter->SetAnchoredPosition(c.anchored);
        const Vector3 sp = setter->transform().localPosition();
        ExpectNear({sp.x, sp.y}, c.local, std::string(c.name) + " local position after SetAnchoredPosition");
    }
}

TEST_F(PlacementTest, CanvasChildrenArePlacedFromTheScreenCentre) {
    // Lays the panel out first, since SetUp only wrote its anchoredPosition field.
    panel->screenRect();
    const Vector3 lp = panel->transform().localPosition();
    ExpectNear({lp.x, lp.y}, {100, 50}, "panel local position");
    panel->transform().SetLocalPosition({0, 0, 0});
    // A zero local position puts the panel's pivot at the screen centre (640, 360), so 400 x 200
    // starts at (440, 260).
    ExpectRect(panel->screenRect(), {440, 260, 400, 200}, "panel moved to the centre");
    ExpectNear(panel->anchoredPosition, {0, 0}, "panel anchored position");
}

// With no earlier layout to compare against, the move must still win over the default anchored
// position.
TEST_F(PlacementTest, AMoveBeforeTheFirstLayoutCounts) {
    RectTransform* rt = Child("early", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 30});
    rt->transform().SetLocalPosition({10, 20, 0});
    ExpectRect(rt->screenRect(), {725, 415, 50, 30}, "early");
    ExpectNear(rt->anchoredPosition, {10, 20}, "early anchored position");
}

TEST_F(PlacementTest, AnAnchoredElementKeepsToItsAnchorsWhenTheParentChanges) {
    RectTransform* corner = Child("corner", {1, 1}, {1, 1}, {1, 1}, {50, 30});
    corner->anchoredPosition = {-10, -20};
    ExpectRect(corner->screenRect(), {880, 460, 50, 30}, "before");
    panel->sizeDelta = {600, 300};  // x 440..1040, y 260..560
    // A parent's resize is not a move of the child, so the anchored position wins and the local
    // position is worked out again. The panel's corner is now (300, 150) from its pivot, which
    // gives (290, 130) locally.
    ExpectRect(corner->screenRect(), {980, 510, 50, 30}, "after the panel grew");
    ExpectNear(corner->anchoredPosition, {-10, -20}, "anchored position kept");
    const Vector3 lp = corner->transform().localPosition();
    ExpectNear({lp.x, lp.y}, {290, 130}, "local position follows");
    // And a tween through the transform after that still moves it.
    corner->transform().SetLocalPosition({0, 0, 0});
    ExpectRect(corner->screenRect(), {690, 380, 50, 30}, "moved to the panel's pivot");
    // The local position is now zero while the corner is still (300, 150) away, so the anchored
    // position becomes (-300, -150).
    ExpectNear(corner->anchoredPosition, {-300, -150}, "anchored position from the move");
}

}  // namespace
}  // namespace engine
