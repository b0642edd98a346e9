// The on-screen controls on a HUD read from scene data, driven by fingers through the UI router:
// the stick's axes follow a drag and go back to 0 on release, a dynamic stick moves to the thumb,
// the touch pad looks, buttons hold their virtual button and call their lists, two fingers work at
// once, and keys write the same names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "packages/joystick/Joystick.h"
#include "packages/joystick/TouchButton.h"

namespace joystick_test {

// Counts the calls its event bindings make.
class Calls : public engine::Component {
public:
    // A click is counted apart from the release, so a test can tell a finger lifted on the button
    // from one that slid off first.
    int downs = 0, ups = 0, clicks = 0;
    void Down() { ++downs; }
    void Up() { ++ups; }
    void Click() { ++clicks; }
};

namespace {

using nlohmann::json;
using engine::PointerEvents;
using engine::Vector2;

// Builds one HUD object as scene data. Equal anchors give a rectangle of the given size around a
// point; spread anchors with a zero size fill that share of the parent.
json Rect(const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 size, Vector2 pos, json components = json::array(),
          json children = json::array()) {
    json rt = {{"type", "RectTransform"},
               {"fields", {{"anchorMin", {anchorMin.x, anchorMin.y}}, {"anchorMax", {anchorMax.x, anchorMax.y}},
                           {"sizeDelta", {size.x, size.y}}, {"anchoredPosition", {pos.x, pos.y}}}}};
    // The RectTransform goes in first and the caller's components follow in their order.
    json all = json::array({rt});
    for (const auto& c : components) all.push_back(c);
    return {{"name", name}, {"components", all}, {"children", children}};
}

// An event list with a single binding, which calls the named op on the Recorder object.
json CallsOf(const std::string& op) { return {{{"target", "Recorder"}, {"component", "TestCalls"}, {"op", op}}}; }

class Controls : public ::testing::Test {
protected:
    // Input and pointer state are reached through static calls and not through the world, so they
    // are reset on both sides of a test to keep held keys and fingers out of the next one.
    void SetUp() override {
        engine::Log::Clear();
        engine::Input::Reset();
        PointerEvents::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        PointerEvents::Reset();
    }
    // The left half of the 1280 x 720 screen is the stick's zone, its ring centred at (200, 200);
    // the right half the look pad, with the attack button at (1100, 150) over it.
    void Load(bool dynamic) {
        // The knob is anchored to the ring's centre, so its local position is its offset from
        // there. It is no raycast target, so a finger on it reaches what lies beneath.
        json knob = Rect("Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {0, 0}, {{{"type", "Image"}, {"fields", {{"raycastTarget", false}}}}});
        json ring = Rect("Ring", {0, 0}, {0, 0}, {160, 160}, {200, 200}, {{{"type", "Image"}}}, {knob});
        // The zone's image is fully transparent: it shows nothing but gives fingers something to
        // hit.
        json stick = Rect("Stick", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0},
                          {{{"type", "Image"}, {"fields", {{"color", "#00000000"}}}},
                           {{"type", "Joystick"}, {"fields", {{"stickBase", "HUD/Stick/Ring"}, {"stick", "HUD/Stick/Ring/Knob"}, {"movementRange", 60}, {"dynamic", dynamic}}}}},
                          {ring});
        json pad = Rect("Look", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0},
                        {{{"type", "Image"}, {"fields", {{"color", "#00000000"}}}}, {{"type", "TouchPad"}, {"fields", {{"sensitivity", 0.1}}}}});
        json attack = Rect("Attack", {0, 0}, {0, 0}, {120, 120}, {1100, 150},
                           {{{"type", "Image"}},
                            {{"type", "TouchButton"}, {"fields", {{"buttonName", "zAttack1"}, {"onDown", CallsOf("Down")}, {"onUp", CallsOf("Up")}, {"onClick", CallsOf("Click")}}}}});
        // The attack button comes after the look pad that it overlaps, and a finger at its centre
        // must reach the button.
        json hud = {{"name", "HUD"}, {"components", {{{"type", "Canvas"}}}}, {"children", {stick, pad, attack}}};
        json keys = {{"name", "Keys"},
                     {"components", {{{"type", "KeyboardControls"},
                                      {"fields", {{"axes", {{{"axis", "Horizontal"}, {"negative", "A"}, {"positive", "D"}, {"negativeAlt", "LeftArrow"}, {"positiveAlt", "RightArrow"}}}},
                                                  {"buttons", {{{"button", "zAttack1"}, {"key", "Mouse0"}}, {{"button", "zJump"}, {"key", "Space"}}}}}}}}}};
        json doc = {{"name", "controls"}, {"objects", {hud, keys, {{"name", "Recorder"}, {"components", {{{"type", "TestCalls"}}}}}}}};
        auto err = engine::SceneManager::LoadSceneFromText(doc.dump(), "controls.json");
        // The message is only built when the check fails, so err is not dereferenced while it is
        // empty.
        ASSERT_EQ(err, std::nullopt) << *err;
        world.Frame();
    }
    static float Axis(const char* name) { return engine::Input::GetAxis(name); }
    // The position is relative to the parent: for the knob that is the ring, for the ring the
    // stick's zone.
    static Vector2 Local(const std::string& path) {
        const auto p = engine::World::Current().ObjectAtPath(path)->transform().localPosition();
        return {p.x, p.y};
    }
    engine::World world;
};

TEST_F(Controls, ADragMovesTheStickAndAReleaseZeroesIt) {
    Load(false);
    struct Step {
        // Each axis is the offset from the ring's centre divided by the range of 60, with the
        // length held to 1. At (230, 200) that is 30 / 60 = 0.5; at (400, 200) it would be 3.3 and
        // stops at 1. The last step is 42.43 / 60 = 0.7071 on both axes.
        Vector2 to;
        float h, v;
    } drag[] = {{{230, 200}, 0.5f, 0}, {{200, 260}, 0, 1}, {{400, 200}, 1, 0}, {{200, 140}, 0, -1}, {{242.43f, 242.43f}, 0.7071f, 0.7071f}};
    PointerEvents::Down(0, {200, 200});
    for (const auto& s : drag) {
        PointerEvents::Move(0, s.to);
        world.Frame();
        EXPECT_NEAR(Axis("Horizontal"), s.h, 1e-3f) << s.to.x << "," << s.to.y;
        EXPECT_NEAR(Axis("Vertical"), s.v, 1e-3f) << s.to.x << "," << s.to.y;
        EXPECT_LE(glm::length(Local("HUD/Stick/Ring/Knob")), 60.01f) << "the knob stays in its range";
    }
    // The finger lifts away from the centre, so the zeros below must come from the release and not
    // from where the finger was.
    PointerEvents::Up(0, {242, 242});
    world.Frame();
    EXPECT_EQ(Axis("Horizontal"), 0);
    EXPECT_EQ(Axis("Vertical"), 0);
    EXPECT_EQ(Local("HUD/Stick/Ring/Knob"), Vector2(0, 0));
    // A fixed stick is not taken off its ring.
    PointerEvents::Down(0, {450, 500});
    PointerEvents::Move(0, {500, 500});
    world.Frame();
    EXPECT_EQ(Axis("Horizontal"), 0);
    PointerEvents::Up(0, {500, 500});
}

TEST_F(Controls, ADynamicStickComesToTheThumb) {
    Load(true);
    const Vector2 rest = Local("HUD/Stick/Ring");
    PointerEvents::Down(0, {450, 500});
    // The offset counts from where the thumb landed: 30 up out of 60 is 0.5. Measured from the
    // ring's resting place, the stick would be at its limit and pointing sideways too.
    PointerEvents::Move(0, {450, 530});
    world.Frame();
    EXPECT_NEAR(Axis("Vertical"), 0.5f, 1e-3f);
    EXPECT_NEAR(Axis("Horizontal"), 0, 1e-3f);
    // The thumb is about 390 away from the ring's resting centre, so 100 is a loose bound.
    EXPECT_GT(glm::length(Local("HUD/Stick/Ring") - rest), 100.0f) << "the ring went to the thumb";
    PointerEvents::Up(0, {450, 530});
    world.Frame();
    EXPECT_EQ(Local("HUD/Stick/Ring"), rest) << "and back when let go";
    EXPECT_EQ(Axis("Vertical"), 0);
}

TEST_F(Controls, TwoFingersWorkTheStickTheLookPadAndAButtonAtOnce) {
    Load(false);
    auto* calls = engine::World::Current().ObjectAtPath("Recorder")->GetComponent<Calls>();
    PointerEvents::Down(0, {200, 200});
    PointerEvents::Move(0, {200, 260});
    PointerEvents::Down(1, {900, 400});
    PointerEvents::Move(1, {920, 390});
    // This frame uses up the second finger's first movement, so only the next one is read below.
    world.Frame();
    EXPECT_NEAR(Axis("Vertical"), 1, 1e-3f);
    // Read inside the frame: the pad's movement lasts until the frame's end.
    PointerEvents::Move(1, {940, 380});
    // The finger moved by (20, -10) since the last frame; times the sensitivity of 0.1 that is 2
    // and -1.
    EXPECT_NEAR(Axis("zMouseX"), 2.0f, 1e-3f);
    EXPECT_NEAR(Axis("zMouseY"), -1.0f, 1e-3f);
    world.Frame();
    EXPECT_EQ(Axis("zMouseX"), 0) << "a still finger does not look";
    PointerEvents::Up(1, {940, 380});
    // The second finger on the attack button while the first still steers.
    PointerEvents::Down(1, {1100, 150});
    world.Frame();
    EXPECT_TRUE(engine::Input::GetButton("zAttack1"));
    // The first finger has not moved for several frames: a stick holds its value, unlike the pad,
    // whose value lasts one frame.
    EXPECT_NEAR(Axis("Vertical"), 1, 1e-3f);
    PointerEvents::Up(0, {200, 260});
    world.Frame();
    EXPECT_EQ(Axis("Vertical"), 0);
    EXPECT_TRUE(engine::Input::GetButton("zAttack1")) << "lifting the other finger leaves the button held";
    PointerEvents::Up(1, {1100, 150});
    world.Frame();
    EXPECT_FALSE(engine::Input::GetButton("zAttack1"));
    EXPECT_EQ(calls->downs, 1);
    EXPECT_EQ(calls->ups, 1);
    EXPECT_EQ(calls->clicks, 1);
    // Pressed, then slid off before lifting: up, but no click.
    PointerEvents::Down(2, {1100, 150});
    // The finger ends on the look pad, well outside the button, yet the release still has to go to
    // the button that was pressed, or it would stay held.
    PointerEvents::Move(2, {700, 400});
    PointerEvents::Up(2, {700, 400});
    world.Frame();
    EXPECT_EQ(calls->ups, 2);
    EXPECT_EQ(calls->clicks, 1);
}

TEST_F(Controls, KeysWriteTheSameNamesAndOnlyWhenTheyChange) {
    Load(false);
    engine::Input::SetKey(engine::KeyCode::D, true);
    engine::Input::SetKey(engine::KeyCode::Mouse0, true);
    // Written in the frame's updates, a button reads as held from the next frame on.
    world.Frame();
    world.Frame();
    EXPECT_EQ(Axis("Horizontal"), 1);
    EXPECT_TRUE(engine::Input::GetButton("zAttack1"));
    EXPECT_FALSE(engine::Input::GetButton("zJump"));
    // One key is let go and the opposite one pressed before the same frame, so the axis must go
    // straight from 1 to -1, here by way of the alternative key.
    engine::Input::SetKey(engine::KeyCode::D, false);
    engine::Input::SetKey(engine::KeyCode::LeftArrow, true);
    engine::Input::SetKey(engine::KeyCode::Mouse0, false);
    world.Frame();
    world.Frame();
    EXPECT_EQ(Axis("Horizontal"), -1);
    EXPECT_FALSE(engine::Input::GetButton("zAttack1"));
    engine::Input::SetKey(engine::KeyCode::LeftArrow, false);
    // One frame is enough here, since an axis can be read in the frame that writes it.
    world.Frame();
    EXPECT_EQ(Axis("Horizontal"), 0);
    // Idle keys leave the stick's axes alone.
    PointerEvents::Down(0, {200, 200});
    PointerEvents::Move(0, {230, 200});
    world.Frame();
    // The second frame matters: if idle keys wrote their 0 every frame, it would wipe out the
    // stick's 0.5.
    world.Frame();
    EXPECT_NEAR(Axis("Horizontal"), 0.5f, 1e-3f);
    PointerEvents::Up(0, {230, 200});
}

TEST_F(Controls, BadSettingsAreSaid) {
    json doc = {{"name", "bad"},
                {"objects", {{{"name", "HUD"},
                              {"components", {{{"type", "Canvas"}},
                                              {{"type", "Joystick"}, {"fields", {{"movementRange", -5}}}},
                                              {{"type", "KeyboardControls"}, {"fields", {{"buttons", {{{"button", "zJump"}, {"key", "Hyper"}}}}}}}}}}}}};
    // The load itself succeeds. Bad settings are reported in the log, which SetUp cleared, so the
    // lines found below come from this scene.
    ASSERT_EQ(engine::SceneManager::LoadSceneFromText(doc.dump(), "bad.json"), std::nullopt);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Joystick on 'HUD': movementRange must be above 0"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "needs its stickBase and stick"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "KeyboardControls on 'HUD': unknown key 'Hyper'"));
}

}  // namespace
}  // namespace joystick_test

using joystick_test::Calls;
HALLPASS_COMPONENT(Calls, "TestCalls") {
    // These names are what the bindings made by CallsOf refer to, so the two must be changed
    // together.
    type.Op("Down", &Calls::Down).Op("Up", &Calls::Up).Op("Click", &Calls::Click);
}
