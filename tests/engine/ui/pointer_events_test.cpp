// Pointers as touches: down, drag, up, click, enter and exit reach the components that handle them
// through the hit test, with the pointer's record, each finger on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/back_button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// Writes every pointer operation it hears as "object op id (x,y) d(dx,dy) p(px,py)".
class PointerRecorder : public Component {
public:
    // Both recorders append to this one list, so the order of lines between different objects can
    // be compared. It is a static and outlives each test, which is why SetUp empties it.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void Record(const char* op, const PointerEventData& p) {
        // The cast drops the fraction instead of rounding: 459.99 would print as 459. The exact
        // comparisons below therefore need coordinates that land on whole numbers.
        auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
        Log().push_back(gameObject().name() + " " + op + " " + std::to_string(p.pointerId) + " (" + n(p.position.x) +
                        "," + n(p.position.y) + ") d(" + n(p.delta.x) + "," + n(p.delta.y) + ") p(" +
                        n(p.pressPosition.x) + "," + n(p.pressPosition.y) + ")");
    }
    void OnPointerDown(const PointerEventData& p) { Record("down", p); }
    void OnPointerUp(const PointerEventData& p) { Record("up", p); }
    void OnPointerClick(const PointerEventData& p) { Record("click", p); }
    void OnBeginDrag(const PointerEventData& p) { Record("begin", p); }
    void OnDrag(const PointerEventData& p) { Record("drag", p); }
    void OnEndDrag(const PointerEventData& p) { Record("end", p); }
};

// Hears only enter and exit, as a highlight would.
class HoverRecorder : public Component {
public:
    // Leaves out the pointer id and position, so a test that mixes the mouse and fingers has to
    // read the log after each step to know which of them caused a line.
    void OnPointerEnter(const PointerEventData& p) { PointerRecorder::Log().push_back(gameObject().name() + " enter"); }
    void OnPointerExit(const PointerEventData& p) { PointerRecorder::Log().push_back(gameObject().name() + " exit"); }
};

}  // namespace
}  // namespace engine

// Stands at global scope and names the class through engine::, which still reaches into the
// unnamed namespace because the class is defined earlier in this same file.
HALLPASS_COMPONENT(engine::PointerRecorder, "PointerRecorder") {
    using R = engine::PointerRecorder;
    type.Op("OnPointerDown", &R::OnPointerDown)
        .Op("OnPointerUp", &R::OnPointerUp)
        .Op("OnPointerClick", &R::OnPointerClick)
        .Op("OnBeginDrag", &R::OnBeginDrag)
        .Op("OnDrag", &R::OnDrag)
        .Op("OnEndDrag", &R::OnEndDrag);
}
HALLPASS_COMPONENT(engine::HoverRecorder, "HoverRecorder") {
    type.Op("OnPointerEnter", &engine::HoverRecorder::OnPointerEnter)
        .Op("OnPointerExit", &engine::HoverRecorder::OnPointerExit);
}

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// gtest builds a new fixture for each test, so each starts with its own world holding nothing but
// the canvas that SetUp adds.
class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is static state, set again here so that a size left by another test
        // cannot move the elements. The pointer positions below are written for 1280 by 720.
        Screen::SetSize(1280, 720);
        PointerRecorder::Log().clear();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A bottom-left anchored element with an image that catches pointers.
    GameObject* Element(const char* name, GameObject* parent, float x, float y, float w, float h) {
        // The parent is dereferenced, so it must not be null; top-level elements pass the canvas.
        GameObject* o = world.CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        // With both anchors and the pivot at zero, x and y give the element's bottom-left corner
        // measured from its parent's. Element("Fire", canvas, 800, 0, 400, 400) thus spans x 800
        // to 1200 and y 0 to 400.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        o->AddComponent<Image>();
        return o;
    }
    // Copies and then empties the log, so each check sees only what was heard since the one
    // before.
    static Lines TakeLog() {
        Lines l = PointerRecorder::Log();
        PointerRecorder::Log().clear();
        return l;
    }
    World world;
    GameObject* canvas = nullptr;
};

TEST_F(PointerTest, APressDragAndLiftReachThePressedObjectWithItsRecord) {
    GameObject* pad = Element("Pad", canvas, 0, 0, 200, 200);
    pad->AddComponent<PointerRecorder>();
    // A child label catches the press for its parent, which handles it.
    Element("Label", pad, 50, 50, 20, 20);

    // The point lies in the label's square, 50 to 70 on both axes, so the label is what gets hit;
    // it has no recorder and the line in the log carries the pad's name.
    PointerEvents::Down(0, {60, 60});
    // The first move after a press gives two lines, begin and then drag, with the same delta:
    // (80,70) minus (60,60) is (20,10). The press position stays (60,60) until the lift.
    PointerEvents::Move(0, {80, 70});
    PointerEvents::Move(0, {300, 70});  // off the pad: the drag still goes to it
    // Lifting where the last move ended gives a zero delta. The up comes before the end of the
    // drag, and x 300 is past the pad's right edge at 200.
    PointerEvents::Up(0, {300, 70});
    EXPECT_EQ(TakeLog(), (Lines{"Pad down 0 (60,60) d(0,0) p(60,60)", "Pad begin 0 (80,70) d(20,10) p(60,60)",
                                "Pad drag 0 (80,70) d(20,10) p(60,60)", "Pad drag 0 (300,70) d(220,0) p(60,60)",
                                "Pad up 0 (300,70) d(0,0) p(60,60)", "Pad end 0 (300,70) d(0,0) p(60,60)"}))
        << "lifted off the pad: no click";

    // A tap is a down and an up at one point, so it clicks without any begin, drag or end line.
    PointerEvents::Tap(3, {10, 190});
    EXPECT_EQ(TakeLog(), (Lines{"Pad down 3 (10,190) d(0,0) p(10,190)", "Pad up 3 (10,190) d(0,0) p(10,190)",
                                "Pad click 3 (10,190) d(0,0) p(10,190)"}));

    // Covered by a later sibling that catches pointers but handles none: nothing reaches the pad.
    Element("Cover", canvas, 0, 0, 100, 100);
    // The point is inside both the pad and the cover. A handler is looked for upwards through the
    // parents of what was hit, and the cover's parent is the canvas, so its sibling the pad is
    // never asked.
    PointerEvents::Tap(0, {50, 50});
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PointerTest, TwoThumbsPressAndDragIndependently) {
    Element("Stick", canvas, 0, 0, 400, 400)->AddComponent<PointerRecorder>();
    Element("Fire", canvas, 800, 0, 400, 400)->AddComponent<PointerRecorder>();

    // The two presses overlap in time, so the press position and the drag state have to be kept
    // per pointer id; a single shared record would mix up the p(...) values expected below.
    PointerEvents::Down(0, {100, 100});
    PointerEvents::Down(1, {900, 100});
    PointerEvents::Move(0, {150, 100});
    PointerEvents::Move(1, {900, 100});  // no movement: no drag
    PointerEvents::Up(1, {900, 100});
    // The delta counts from this finger's previous position, (150,100), not from its press, giving
    // (0,60). The drag is already under way, so no second begin is heard.
    PointerEvents::Move(0, {150, 160});
    // Unlike the pad's drag in the test above, this one ends over the object it began on, so a
    // click is sent in spite of the drag. It falls between the up and the end.
    PointerEvents::Up(0, {150, 160});
    EXPECT_TRUE(!PointerEvents::IsPressed(0) && !PointerEvents::IsPressed(1));
    EXPECT_EQ(TakeLog(), (Lines{"Stick down 0 (100,100) d(0,0) p(100,100)", "Fire down 1 (900,100) d(0,0) p(900,100)",
                                "Stick begin 0 (150,100) d(50,0) p(100,100)", "Stick drag 0 (150,100) d(50,0) p(100,100)",
                                "Fire up 1 (900,100) d(0,0) p(900,100)", "Fire click 1 (900,100) d(0,0) p(900,100)",
                                "Stick drag 0 (150,160) d(0,60) p(100,100)", "Stick up 0 (150,160) d(0,0) p(100,100)",
                                "Stick click 0 (150,160) d(0,0) p(100,100)", "Stick end 0 (150,160) d(0,0) p(100,100)"}));
}

TEST_F(PointerTest, EnterAndExitFollowTheMouseAndFingers) {
    GameObject* panel = Element("Panel", canvas, 0, 0, 400, 400);
    panel->AddComponent<HoverRecorder>();
    Element("Inner", panel, 0, 0, 100, 100)->AddComponent<HoverRecorder>();

    // A step with neither flag set is a plain move; down is looked at before up.
    struct Step {
        int pointer;
        Vector2 at;
        bool down, up;
        Lines heard;
    };
    // The rows form one continuous run and cannot be reordered: each expectation depends on where
    // the row before left the pointer. Entering both at once is heard from the parent inwards,
    // leaving from the child outwards.
    const Step steps[] = {
        {PointerEvents::kMouse, {200, 200}, false, false, {"Panel enter"}},
        {PointerEvents::kMouse, {50, 50}, false, false, {"Inner enter"}},  // the panel stays entered
        {PointerEvents::kMouse, {300, 300}, false, false, {"Inner exit"}},
        {PointerEvents::kMouse, {900, 600}, false, false, {"Panel exit"}},
        {0, {50, 50}, true, false, {"Panel enter", "Inner enter"}},  // a finger enters where it goes down
        {0, {50, 50}, false, true, {"Inner exit", "Panel exit"}},    // and leaves where it is lifted
    };
    for (const Step& s : steps) {
        if (s.down) PointerEvents::Down(s.pointer, s.at);
        else if (s.up) PointerEvents::Up(s.pointer, s.at);
        else PointerEvents::Move(s.pointer, s.at);
        // The log is taken inside the loop, so a line heard one step too early or too late fails
        // at that step.
        EXPECT_EQ(TakeLog(), s.heard) << "pointer " << s.pointer << " at " << s.at.x << "," << s.at.y;
    }
}

TEST_F(PointerTest, TapElementFailsWhenSomethingElseCatchesTheTap) {
    GameObject* play = Element("Play", canvas, 0, 0, 200, 100);
    play->AddComponent<Button>();
    GameObject* exit = Element("Exit", canvas, 400, 0, 200, 100);
    exit->AddComponent<Button>();
    // Exit spans x 400 to 600 and the badge 450 to 650. The tap aims at Exit's centre, (500, 50),
    // which the badge covers, although Exit's left quarter stays free.
    Element("Badge", canvas, 450, 0, 200, 100);  // on top of most of Exit
    Element("Text", play, 0, 0, 200, 100)->AddComponent<Text>();
    Element("Hidden", canvas, 800, 0, 100, 100)->SetActive(false);
    struct Case {
        const char* path;
        const char* error;  // nullptr: reached
    };
    const Case cases[] = {
        {"Canvas/Play", nullptr},  // its own label catches the tap for it
        {"Canvas/Exit", "a tap on 'Canvas/Exit' at (500, 50) was caught by 'Canvas/Badge'"},
        {"Canvas/Nowhere", "no object at 'Canvas/Nowhere'"},
        {"Canvas/Hidden", "'Canvas/Hidden' is not shown"},
    };
    for (const Case& c : cases) {
        const auto error = PointerEvents::TapElement(c.path);
        if (!c.error) {
            EXPECT_EQ(error, std::nullopt) << c.path;
        } else {
            // ASSERT leaves the test here when there is no error, since the next line dereferences
            // the optional.
            ASSERT_NE(error, std::nullopt) << c.path;
            EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        }
    }
}

// The hit test takes the shape as it is drawn: a turned bar, a square turned into a diamond and an
// arm on a turned parent catch taps inside their turned shapes, and not in the corners of their
// upright boxes.
TEST_F(PointerTest, ATurnedElementCatchesTapsOnlyInsideItsTurnedShape) {
    // Builds on Element but moves the pivot to the middle, so the position names the element's
    // centre and the turn goes about that centre. The anchors stay at the parent's bottom-left
    // corner.
    auto centred = [&](const char* name, GameObject* parent, Vector2 at, Vector2 size, float degrees) {
        GameObject* o = Element(name, parent, 0, 0, size.x, size.y);
        auto* rt = o->GetComponent<RectTransform>();
        rt->pivot = {0.5f, 0.5f};
        rt->SetAnchoredPosition(at);
        o->transform().SetLocalRotation(FromEuler({0, 0, degrees}));
        return o;
    };
    // Turned a quarter, the 400 by 40 bar covers x 280 to 320 and y 160 to 560. So (300, 510) hits
    // it, while (450, 360), inside its upright box, does not.
    GameObject* bar = centred("Bar", canvas, {300, 360}, {400, 40}, 90);
    // The corners now point along the axes, 50 times the square root of 2, about 70.7, from the
    // centre. A point 65 to the right hits; (745, 405) is 45 off on both axes, a sum of 90, and
    // misses.
    centred("Diamond", canvas, {700, 360}, {100, 100}, 45);
    GameObject* hub = centred("Hub", canvas, {1000, 360}, {20, 20}, 90);
    // The arm is not turned itself. Anchored at the hub's middle with its pivot on its left end,
    // it is carried round by the hub and stands upward from (1000, 360) to (1000, 560).
    GameObject* arm = Element("Arm", hub, 0, 0, 200, 20);
    auto* armRect = arm->GetComponent<RectTransform>();
    armRect->anchorMin = armRect->anchorMax = {0.5f, 0.5f};
    armRect->pivot = {0, 0.5f};
    struct Case {
        Vector2 at;
        const char* hits;  // "" for nothing
    };
    const Case cases[] = {
        {{300, 360}, "Bar"},      {{300, 510}, "Bar"},         {{315, 550}, "Bar"},      {{300, 170}, "Bar"},
        {{450, 360}, ""},         {{325, 360}, ""},            {{300, 565}, ""},
        {{700, 360}, "Diamond"},  {{765, 360}, "Diamond"},     {{700, 292}, "Diamond"},  {{745, 405}, ""},
        {{655, 315}, ""},         {{1000, 510}, "Arm"},        {{1150, 360}, ""},        {{1000, 200}, ""},
    };
    for (const Case& c : cases) {
        const std::vector<GameObject*> chain = PointerEvents::HitChain(c.at);
        // The front of the chain is the object that was hit. An empty chain is tested first
        // because front() on an empty vector is undefined.
        EXPECT_EQ(chain.empty() ? std::string() : chain.front()->name(), c.hits) << "at " << c.at.x << "," << c.at.y;
    }
    // The corners turn with it too, and a tap on the turned arm goes to it.
    std::array<Vector3, 4> corners;
    // The corners keep their order from before the turn. Corner 0 starts at (-200, -20) from the
    // centre, a quarter turn makes that (20, -200), and added to (300, 360) it gives (320, 160).
    bar->GetComponent<RectTransform>()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 320, 1e-3f);
    EXPECT_NEAR(corners[0].y, 160, 1e-3f);
    EXPECT_NEAR(corners[2].x, 280, 1e-3f);
    EXPECT_NEAR(corners[2].y, 560, 1e-3f);
    arm->AddComponent<PointerRecorder>();
    // The tap goes to the arm's own middle, 100 along its length, which the hub's turn places at
    // (1000, 460).
    EXPECT_EQ(PointerEvents::TapElement("Canvas/Hub/Arm"), std::nullopt);
    EXPECT_EQ(TakeLog(), (Lines{"Arm down 0 (1000,460) d(0,0) p(1000,460)", "Arm up 0 (1000,460) d(0,0) p(1000,460)",
                                "Arm click 0 (1000,460) d(0,0) p(1000,460)"}));
}

TEST_F(PointerTest, TheBackKeyPressesTheTopmostShownBackButton) {
    std::vector<std::string> pressed;
    // Each listener holds a reference to pressed and a copy of the name pointer, so pressed has to
    // live as long as buttons are pressed, and the names are string literals.
    auto back = [&](GameObject* parent, const char* name, float x) {
        GameObject* o = Element(name, parent, x, 0, 100, 100);
        o->AddComponent<Button>()->onClick.AddListener([&pressed, name] { pressed.push_back(name); });
        o->AddComponent<BackButton>();
        return o;
    };
    GameObject* front = world.CreateObject("Front");
    front->AddComponent<Canvas>()->sortingOrder = 5;
    back(front, "DialogNo", 0);      // the higher canvas, although created later
    GameObject* exit = back(canvas, "Exit", 200);
    back(canvas, "PanelClose", 400);  // later sibling: above Exit on the same canvas
    EXPECT_EQ(BackButton::Topmost()->name(), "DialogNo");
    // DialogNo itself stays active; hiding the canvas above it is enough to take it out of the
    // choice.
    front->SetActive(false);
    EXPECT_EQ(BackButton::Topmost()->name(), "PanelClose");
    GameObject::Find("Canvas/PanelClose")->SetActive(false);
    // With PanelClose hidden too, Exit is the one left, and Press runs its onClick.
    EXPECT_TRUE(BackButton::Press());
    exit->GetComponent<Button>()->interactable = false;
    EXPECT_FALSE(BackButton::Press()) << "a locked back button takes no press";
    exit->SetActive(false);
    EXPECT_EQ(BackButton::Topmost(), nullptr);
    EXPECT_FALSE(BackButton::Press());
    // One entry in all: neither the press on the locked button nor the one with no button shown
    // ran a listener.
    EXPECT_EQ(pressed, std::vector<std::string>{"Exit"});
}

}  // namespace
}  // namespace engine
