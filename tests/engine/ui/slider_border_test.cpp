// Sliders in every direction (clicks and fill), and the nine-slice border of sprite records.
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_asset.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// Clicks the same kind of slider once per direction and compares its value with the anchors it
// gives to its fill and handle.
TEST(SliderDirectionTest, ClicksAndFillFollowTheDirection) {
    struct Case {
        SliderDirection direction;
        Vector2 click;  // fraction of the slider's rectangle, from its bottom-left corner
        float value;
        int axis;                  // the axis the fill's anchors move on
        float fillMin, fillMax;    // its anchors on that axis
        float handle;              // the handle's anchor on that axis
    };
    // The handle always lands at the clicked fraction, while the value is counted from the end
    // where the direction starts. RightToLeft clicked at 0.25 gives 1 - 0.25 = 0.75 and fills from
    // 0.25 to 1. The 0.9 is the fraction across the slider and must have no effect.
    const Case cases[] = {
        {SliderDirection::LeftToRight, {0.25f, 0.9f}, 0.25f, 0, 0, 0.25f, 0.25f},
        {SliderDirection::RightToLeft, {0.25f, 0.9f}, 0.75f, 0, 0.25f, 1, 0.25f},
        {SliderDirection::BottomToTop, {0.9f, 0.75f}, 0.75f, 1, 0, 0.75f, 0.75f},
        {SliderDirection::TopToBottom, {0.9f, 0.75f}, 0.25f, 1, 0.75f, 1, 0.75f},
    };
    Screen::SetSize(1280, 720);
    for (const Case& c : cases) {
        // A new world for each case, so no slider from an earlier direction is left under the
        // click.
        World world;
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* o = world.CreateObject("Slider", &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {100, 100};
        // Width and height differ, so a value measured against the wrong side comes out wrong.
        rt->sizeDelta = {200, 400};
        auto* fill = world.CreateObject("Fill", &o->transform())->AddComponent<RectTransform>();
        auto* handle = world.CreateObject("Handle", &o->transform())->AddComponent<RectTransform>();
        auto* slider = o->AddComponent<Slider>();
        slider->direction = c.direction;
        slider->fillRect = fill;
        slider->handleRect = handle;
        // The fill and handle have no image of their own; this one, on the slider's object, is
        // there to catch the click.
        o->AddComponent<Image>();
        // Turns the fraction into a screen point: for the first case 100 + 0.25 * 200 = 150 and
        // 100 + 0.9 * 400 = 460.
        UI::ClickAt({100 + c.click.x * 200, 100 + c.click.y * 400});
        const std::string what = "direction " + std::to_string(static_cast<int>(c.direction));
        EXPECT_NEAR(slider->value, c.value, 1e-4) << what;
        EXPECT_NEAR(fill->anchorMin[c.axis], c.fillMin, 1e-4) << what;
        EXPECT_NEAR(fill->anchorMax[c.axis], c.fillMax, 1e-4) << what;
        EXPECT_NEAR(handle->anchorMin[c.axis], c.handle, 1e-4) << what;
        EXPECT_NEAR(handle->anchorMax[c.axis], c.handle, 1e-4) << what;
    }
}

// A slider turned a quarter (about its centre) runs up the screen: a tap near its top end sets it
// near the end, and its value follows the turned length, not the upright box's.
TEST(SliderDirectionTest, ATurnedSliderMeasuresAlongItsTurnedLength) {
    Screen::SetSize(1280, 720);
    World world;
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* o = world.CreateObject("Slider", &canvas->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {400, 40};
    rt->SetAnchoredPosition({640, 360});
    o->transform().SetLocalRotation(FromEuler({0, 0, 90}));
    // Neither a fill nor a handle is assigned here, so this also covers a slider that has only a
    // value to update.
    auto* slider = o->AddComponent<Slider>();
    o->AddComponent<Image>();
    struct Case {
        Vector2 at;
        float value;
    };
    // Turned, the slider covers x 620 to 660 and y 160 to 560, so the value is (y - 160) / 400: y
    // 520 gives 0.9 and y 200 gives 0.1. The shifts of 10 in x stay within its thickness and
    // change nothing.
    const Case cases[] = {{{640, 360}, 0.5f}, {{640, 520}, 0.9f}, {{650, 200}, 0.1f}, {{630, 460}, 0.75f}};
    for (const Case& c : cases) {
        UI::ClickAt(c.at);
        EXPECT_NEAR(slider->value, c.value, 1e-4) << "at " << c.at.x << "," << c.at.y;
    }
    // A value that no click on this point could produce: measured along the upright length it
    // would be 0.9, along the turned one 0.5. A click that got through would therefore show.
    slider->value = 0.3f;
    UI::ClickAt({800, 360});  // the upright slider's part, outside the turned one
    EXPECT_NEAR(slider->value, 0.3f, 1e-4);
}

// The text is pasted in as it is, so it must be a complete JSON value: a path has to bring its own
// quotes, a record its braces.
std::string ImageScene(const std::string& spriteJson) {
    return R"({"name": "s", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": )" +
           spriteJson + "}}]}]}]}";
}

TEST(SpriteBorderTest, ARecordsBorderRidesWithTheSprite) {
    World world;
    // Loading returns an error or nothing. ASSERT stops on an error, as the lookup below is
    // dereferenced without a test.
    ASSERT_EQ(SceneManager::LoadSceneFromText(
                  ImageScene(R"({"file": "sprites/ui/nine_slice.png", "border": [10, 5, 8, 3]})"), "s.json"),
              std::nullopt);
    auto* image = GameObject::Find("Canvas/Icon")->GetComponent<Image>();
    // The record lists left, bottom, right, top. The four numbers differ, so two swapped sides
    // would be noticed.
    const SpriteBorder b = BorderOf(image->sprite);
    EXPECT_FLOAT_EQ(b.left, 10);
    EXPECT_FLOAT_EQ(b.bottom, 5);
    EXPECT_FLOAT_EQ(b.right, 8);
    EXPECT_FLOAT_EQ(b.top, 3);
    const SpritePtr copy = image->sprite;
    EXPECT_FLOAT_EQ(BorderOf(copy).right, 8) << "copies keep the border";
    // The border does not shrink the sprite: its size is still the whole 30 by 30 picture.
    EXPECT_EQ(SpriteSize(*copy), (Vector2{30, 30}));

    std::string error;
    // The same file was loaded with a border just above, so this also shows that the border
    // belongs to the record and is not kept with the picture.
    EXPECT_TRUE(BorderOf(LoadSprite("sprites/ui/nine_slice.png", error)).empty()) << "a plain picture has none";
}

TEST(SpriteBorderTest, BadRecordsAreErrorsNamingTheFileAndObject) {
    struct Case {
        const char* sprite;
        const char* mentions;
    };
    // In the first two rows each side fits the 30 by 30 picture alone, but the pair does not: 20 +
    // 20 = 40 across and 16 + 16 = 32 upwards. 1e300 is a valid double, yet far above the largest
    // float, about 3.4e38.
    const Case cases[] = {
        {R"({"file": "sprites/ui/nine_slice.png", "border": [20, 0, 20, 0]})", "wider or taller"},
        {R"({"file": "sprites/ui/nine_slice.png", "border": [0, 16, 0, 16]})", "wider or taller"},
        {R"({"file": "sprites/ui/nine_slice.png", "border": [-1, 0, 0, 0]})", "border"},
        {R"({"file": "sprites/ui/nine_slice.png", "border": [1, 2, 3]})", "border"},
        {R"({"file": "sprites/ui/nine_slice.png", "border": "wide"})", "border"},
        {R"({"file": "sprites/ui/nine_slice.png", "pivot": [1e300, 0]})", "pivot"},
        {R"({"file": "sprites/ui/nine_slice.png", "pixelsPerUnit": 1e300})", "pixelsPerUnit"},
        {R"("../assets/sprites/ui/nine_slice.png")", "under assets/"},
        {R"({"file": "/etc/passwd"})", "under assets/"},
    };
    for (const Case& c : cases) {
        World world;
        const auto err = SceneManager::LoadSceneFromText(ImageScene(c.sprite), "bad.json");
        ASSERT_TRUE(err.has_value()) << c.sprite;
        // Three separate searches, so a message must give the reason, the scene file and the
        // object's path, in any order and wording around them.
        EXPECT_NE(err->find(c.mentions), std::string::npos) << *err;
        EXPECT_NE(err->find("bad.json"), std::string::npos) << *err;
        EXPECT_NE(err->find("Canvas/Icon"), std::string::npos) << *err;
    }
}

}  // namespace
}  // namespace engine
