// Pointer clicks reach the topmost element that catches them; its button handles the click when
// interactable, and a blocked or disabled click reaches nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

class ClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        back = MakeCanvas("Back", 0);
        front = MakeCanvas("Front", 5);
    }

    GameObject* MakeCanvas(const char* name, int order) {
        GameObject* o = world.CreateObject(name);
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    }

    // A bottom-left anchored element at (x, y) of size (w, h), with an image.
    GameObject* Element(const char* name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* o = world.CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        o->AddComponent<Image>();
        return o;
    }

    Button* MakeButton(const char* name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* o = Element(name, parent, x, y, w, h);
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    World world;
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ClickTest, TopmostCatcherDecides) {
    // Back canvas: A (0..200) under B (100..300), later sibling on top; a locked button C at
    // 400..500; D at 600..800 under a click-through image; E at 900..1000 with a child label.
    MakeButton("A", back, 0, 0, 200, 100);
    MakeButton("B", back, 100, 0, 200, 100);
    MakeButton("C", back, 400, 0, 100, 100)->interactable = false;
    MakeButton("D", back, 600, 0, 200, 100);
    Element("Glass", back, 600, 0, 100, 100)->GetComponent<Image>()->raycastTarget = false;
    Button* e = MakeButton("E", back, 900, 0, 100, 100);
    auto* label = world.CreateObject("Label", &e->transform())->AddComponent<Text>();
    label->gameObject().AddComponent<RectTransform>()->sizeDelta = {40, 40};  // centred on E
    // Back canvas, on top of A's lower-left corner: a plain panel that swallows clicks.
    Element("Blocker", back, 0, 0, 50, 50);
    // Front canvas (higher sort order) over B's right end, although it comes first in no order.
    MakeButton("F", front, 250, 0, 100, 100);
    // Back canvas at 1100..1200: a locked button above an open one.
    MakeButton("G", back, 1100, 0, 100, 100);
    MakeButton("H", back, 1100, 0, 100, 100)->interactable = false;

    struct Case {
        Vector2 at;
        const char* clicked;  // nullptr: nothing
    };
    const Case cases[] = {
        {{60, 60}, "A"},       {{150, 50}, "B"},  {{10, 10}, nullptr}, {{290, 50}, "F"},
        {{320, 50}, "F"},      {{450, 50}, nullptr}, {{650, 50}, "D"},   {{750, 50}, "D"},
        {{950, 50}, "E"},      {{905, 5}, "E"},   {{1150, 50}, nullptr}, {{550, 50}, nullptr},
        {{60, 150}, nullptr},
    };
    for (const Case& c : cases) {
        clicks.clear();
        Button* got = UI::ClickAt(c.at);
        const std::string where = "click at (" + std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + ")";
        if (c.clicked) {
            ASSERT_NE(got, nullptr) << where;
            EXPECT_EQ(got->name(), c.clicked) << where;
            EXPECT_EQ(clicks, std::vector<std::string>{c.clicked}) << where;
        } else {
            EXPECT_EQ(got, nullptr) << where;
            EXPECT_TRUE(clicks.empty()) << where << " reached " << (clicks.empty() ? "" : clicks.front());
        }
    }
}

TEST_F(ClickTest, HiddenThingsTakeNoClicks) {
    Button* under = MakeButton("Under", back, 0, 0, 100, 100);
    Button* over = MakeButton("Over", back, 0, 0, 100, 100);
    struct Case {
        const char* what;
        void (*hide)(Button* over);
    };
    const Case cases[] = {
        {"object inactive", [](Button* b) { b->gameObject().SetActive(false); }},
        {"scaled to nothing", [](Button* b) { b->transform().SetLocalScale({0, 0, 0}); }},
        {"image disabled", [](Button* b) { b->GetComponent<Image>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        clicks.clear();
        c.hide(over);
        EXPECT_EQ(UI::ClickAt({50, 50}), under) << c.what;
        EXPECT_EQ(clicks, std::vector<std::string>{"Under"}) << c.what;
        over->gameObject().SetActive(true);
        over->transform().SetLocalScale({1, 1, 1});
        over->GetComponent<Image>()->SetEnabled(true);
        EXPECT_EQ(UI::ClickAt({50, 50}), over) << c.what << " (restored)";
    }
    // A disabled canvas takes its whole tree away.
    back->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(UI::ClickAt({50, 50}), nullptr);
}

TEST_F(ClickTest, ANestedCanvasSortsByItsOwnOrderWhenItOverridesTheSorting) {
    // Back (order 0) holds a popup canvas and, after it, a sibling drawn over the same place; the
    // front canvas (order 5) has a button there too, but only at x 200..300.
    GameObject* panel = world.CreateObject("Panel", &back->transform());
    auto* area = panel->AddComponent<RectTransform>();
    area->anchorMin = {0, 0};
    area->anchorMax = {1, 1};
    area->sizeDelta = {0, 0};
    GameObject* popup = world.CreateObject("Popup", &panel->transform());
    auto* nested = popup->AddComponent<Canvas>();
    MakeButton("InPopup", popup, 0, 0, 300, 100);
    MakeButton("LaterSibling", back, 0, 0, 100, 100);
    MakeButton("Front", front, 200, 0, 100, 100);
    struct Case {
        const char* what;
        bool override;
        int order;
        const char* at50;   // what x 50 clicks: the popup or the later sibling of its parent
        const char* at250;  // what x 250 clicks: the popup or the front canvas
    } cases[] = {
        {"drawn inside its parent, in hierarchy order", false, 10, "LaterSibling", "Front"},
        {"over every canvas", true, 10, "InPopup", "InPopup"},
        {"between its parent and the front canvas", true, 3, "InPopup", "Front"},
        {"under its own parent", true, -1, "LaterSibling", "Front"},
        {"a tie goes by hierarchy: after its parent, before the front canvas", true, 0, "InPopup", "Front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nested->overrideSorting = c.override;
        nested->sortingOrder = c.order;
        clicks.clear();
        UI::ClickAt({50, 50});
        UI::ClickAt({250, 50});
        EXPECT_EQ(clicks, (std::vector<std::string>{c.at50, c.at250}));
        // Its elements are visited once, whichever way it sorts.
        int visits = 0;
        UI::ForEachElement([&](const UIElement& e) { visits += e.object->name() == "InPopup"; });
        EXPECT_EQ(visits, 1);
    }
    // Hidden with the panel it is in, whatever its order.
    panel->transform().SetLocalScale({0, 0, 0});
    clicks.clear();
    UI::ClickAt({50, 50});
    EXPECT_EQ(clicks, std::vector<std::string>{"LaterSibling"});
}

TEST_F(ClickTest, MessageClicksOnlyInteractableButtons) {
    Button* b = MakeButton("B", back, 0, 0, 100, 100);
    b->gameObject().SendMessage("OnPointerClick");
    b->interactable = false;
    b->gameObject().SendMessage("OnPointerClick");
    b->interactable = true;
    b->SetEnabled(false);
    b->gameObject().SendMessage("OnPointerClick");
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(ClickTest, SliderTakesTheValueWhereItIsClicked) {
    GameObject* o = Element("Slider", back, 100, 0, 400, 50);
    auto* slider = o->AddComponent<Slider>();
    slider->minValue = 10;
    slider->maxValue = 20;
    int changes = 0;
    slider->onValueChanged.AddListener([&] { ++changes; });
    UI::ClickAt({200, 25});  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider->value, 12.5f);
    slider->wholeNumbers = true;
    UI::ClickAt({500 - 1e-3f, 25});
    EXPECT_FLOAT_EQ(slider->value, 20);
    slider->SetValue(99);  // clamped to the same value: no change heard
    EXPECT_EQ(changes, 2);
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->value, 10);
    EXPECT_EQ(changes, 3);
}

TEST(ClickSceneTest, ButtonsFromSceneDataCallTheirBindings) {
    World world;
    Screen::SetSize(1280, 720);
    const char* scene = R"({"name": "menu", "objects": [
      {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"sortingOrder": 1}}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 300]}}]},
        {"name": "Close", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [80, 40]}},
          {"type": "Image", "fields": {"color": [1, 0, 0]}},
          {"type": "Button", "fields": {"onClick": [
            {"target": "Canvas/Panel", "component": "GameObject", "op": "SetActive", "arg": false}]}}]}]}]})";
    ASSERT_EQ(SceneManager::LoadSceneFromText(scene, "menu.json"), std::nullopt);
    GameObject* panel = GameObject::Find("Canvas/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(UI::ClickAt({1270, 700}), GameObject::Find("Canvas/Close")->GetComponent<Button>());
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace engine
