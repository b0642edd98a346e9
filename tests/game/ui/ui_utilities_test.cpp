// The UI utilities: one panel at a time with animated switching, the popup over it, the anchor
// presets, and the smoothed frame-time label.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/gui.h"
#include "engine/ui/rect.h"
#include "game/ui/BasePanel.h"
#include "game/ui/DemoUIManager.h"
#include "game/ui/FPSCounterDisplay.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/RectTransformExtensions.h"

namespace {

using ui_animator::AnimationKind;
using ui_animator::UIAnimation;

// A panel that records what was done to it.
class RecordingPanel : public ScenePanel {
public:
    // Records the call and nothing more. Open and Close record first and then let ScenePanel do
    // its work, so the log shows the order in which the manager made its calls.
    void Init() override { log->push_back(m_panelName + ".Init"); }
    void Open() override {
        log->push_back(m_panelName + ".Open");
        ScenePanel::Open();
    }
    void Close() override {
        log->push_back(m_panelName + ".Close");
        ScenePanel::Close();
    }
    // Not owned; it points at the fixture's vector. It must be set before the first frame, when
    // the manager calls Init on the panels.
    std::vector<std::string>* log = nullptr;
};

// Builds UI with two children, Panels (holding Home, Shop and Options) and Popup. SetUp runs no
// frame, so a test can still mark default panels before the manager starts. The order in which the
// panels are created matters: it decides the order of Init and which default is the last.
class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        auto* root = world.CreateObject("UI");
        ui = root->AddComponent<DemoUIManager>();
        auto* panelsObject = world.CreateObject("Panels", &root->transform());
        panels = panelsObject->AddComponent<PanelManager>();
        // The demo manager is where the two managers meet: the popup has to reach the current
        // panel in order to pause it.
        ui->m_panelManager = panels;
        for (const char* name : {"Home", "Shop", "Options"}) {
            auto* o = world.CreateObject(name, &panelsObject->transform());
            auto* p = o->AddComponent<RecordingPanel>();
            p->m_panelName = name;
            p->log = &log;
            p->m_uiAnimator = Animator(o);
            panel[name] = p;
        }
        panel["Shop"]->gameObject().SetActive(false);  // found all the same
        auto* popupObject = world.CreateObject("Popup", &root->transform());
        popup = popupObject->AddComponent<PopupManager>();
        popup->m_popupUIAnimator = Animator(popupObject);
        popup->m_popupButtons = popupObject->AddComponent<PopupButtons>();
        ui->m_popupManager = popup;
    }
    static ui_animator::UIAnimator* Animator(engine::GameObject* o) {
        auto* a = o->AddComponent<ui_animator::UIAnimator>();
        // The intro grows from 0 to 1 and the outro shrinks back, each in half a second at
        // constant speed. The tests' waits are built on that: 0.3 seconds is still inside an
        // animation, 0.6 is past its end.
        a->intro = {{AnimationKind::Scale, {0, 0}, {1, 1}, 0.5f, 0, ui_animator::Ease::Linear}};
        a->outro = {{AnimationKind::Scale, {1, 1}, {0, 0}, 0.5f, 0, ui_animator::Ease::Linear}};
        return a;
    }
    void Seconds(float s) {
        // Rounded to the nearest whole frame, so 0.3 seconds is 18 frames and 0.6 is 36.
        const int frames = static_cast<int>(s * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60.0f);
    }
    bool Shown(const char* name) { return panel[name]->gameObject().activeSelf(); }

    engine::World world;
    DemoUIManager* ui = nullptr;
    PanelManager* panels = nullptr;
    PopupManager* popup = nullptr;
    // The world owns the panels. An entry is not taken out when its object is destroyed, so it
    // must not be used after that.
    std::map<std::string, RecordingPanel*> panel;
    std::vector<std::string> log;
};

TEST_F(PanelsTest, StartHidesEveryPanelAndOpensTheLastDefaultOne) {
    // Two defaults are marked on purpose. Options comes later among the children and wins, and the
    // log holds no Home.Open, so the first default is not opened even for a moment.
    panel["Home"]->m_isDefaultPanel = true;
    panel["Options"]->m_isDefaultPanel = true;
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Home.Init", "Shop.Init", "Options.Init", "Options.Open"}));
    EXPECT_EQ(panels->CurrentPanel(), panel["Options"]);
    EXPECT_TRUE(Shown("Options"));
    EXPECT_FALSE(Shown("Home") || Shown("Shop"));
    EXPECT_TRUE(panel["Options"]->UIAnimator()->IsPlaying()) << "with its intro";
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(PanelsTest, WithAnOutroTheOldPanelStaysCurrentUntilItEndsThenTheNewOneOpens) {
    panel["Home"]->m_isDefaultPanel = true;
    world.Frame();
    // Lets Home's intro finish, so that what follows is the outro alone.
    Seconds(0.6f);
    log.clear();
    panels->OpenPanel("Shop", true);
    Seconds(0.3f);
    EXPECT_EQ(panels->CurrentPanel(), panel["Home"]);
    // 0.3 seconds into the outro neither panel has been called. Close and Open both come when the
    // outro ends, in that order, so two panels are never open together.
    EXPECT_TRUE(log.empty());
    Seconds(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"Home.Close", "Shop.Open"}));
    EXPECT_EQ(panels->CurrentPanel(), panel["Shop"]);
    // The switch came at about 0.5 seconds, so Shop is roughly 0.1 into its own intro.
    EXPECT_TRUE(panel["Shop"]->UIAnimator()->IsPlaying());

    // Without the outro the switch is at once.
    log.clear();
    panels->OpenPanel("Options", false);
    // Both calls happen inside OpenPanel, without a frame, even though Shop's intro was still
    // running.
    EXPECT_EQ(log, (std::vector<std::string>{"Shop.Close", "Options.Open"}));
}

TEST_F(PanelsTest, AnUnknownNameClosesTheCurrentPanelWarnsAndShowsNothing) {
    panel["Home"]->m_isDefaultPanel = true;
    world.Frame();
    // The current panel is closed even though the name leads nowhere, so the screen ends up with
    // no panel at all.
    panels->OpenPanel("Credits", false);
    EXPECT_EQ(engine::Log::Count("OpenPanelWithName() - No panel found with name 'Credits'"), 1u);
    EXPECT_FALSE(Shown("Home") || Shown("Shop") || Shown("Options"));
    // CurrentPanel being set does not mean that a panel is visible; check the object's active
    // state for that.
    EXPECT_EQ(panels->CurrentPanel(), panel["Home"]) << "still the closed panel";
}

TEST_F(PanelsTest, APanelDestroyedDuringItsOutroEndsTheSwitchWithNothingCalled) {
    panel["Home"]->m_isDefaultPanel = true;
    world.Frame();
    Seconds(0.6f);
    log.clear();
    panels->OpenPanel("Shop", true);
    Seconds(0.2f);
    // 0.2 seconds into the outro, with the switch to Shop still waiting for it to end. The switch
    // is dropped along with the panel: Shop is not opened later, and the current panel reads as
    // null.
    engine::Destroy(&panel["Home"]->gameObject());
    Seconds(1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Shown("Shop"));
    EXPECT_EQ(panels->CurrentPanel(), nullptr);

    // And the manager gone during a panel's outro: the outro ends, nothing else happens.
    panels->OpenPanel("Shop", false);
    // Shop opened from having no current panel; its Open is wiped here so that the log can be
    // checked for emptiness below.
    log.clear();
    panels->OpenPanel("Options", true);
    // Destroys the manager component while the panels live on, so Shop's outro runs to its end
    // with nobody left to finish the switch.
    engine::Destroy(panels);
    Seconds(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(PanelsTest, ThePopupPausesThePanelAndItsCloseCallbackComesAfterTheOutro) {
    panel["Home"]->m_isDefaultPanel = true;
    world.Frame();
    auto* home = panel["Home"]->UIAnimator();
    popup->ShowPopup();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(home->paused);
    // Read one frame into Home's intro. Left running, the intro would be over after the 0.6
    // seconds below and the scale would be 1, so an equal value shows that it stood still.
    const float scale = panel["Home"]->transform().localScale().x;
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(panel["Home"]->transform().localScale().x, scale) << "the panel's intro waits";
    int closed = 0;
    // The checks inside the callback fix the order: the popup is already hidden and the panel
    // already running again when the callback comes. The counter shows that it comes once, and not
    // before the half-second outro is over.
    popup->ClosePopup([&] {
        ++closed;
        EXPECT_FALSE(popup->gameObject().activeSelf());
        EXPECT_FALSE(home->paused);
    });
    Seconds(0.3f);
    EXPECT_EQ(closed, 0);
    Seconds(0.3f);
    EXPECT_EQ(closed, 1);

    // The popup's own close button, with no callback.
    popup->ShowPopup();
    // The button takes the same way through the outro, so the popup is hidden and the panel
    // resumed without a callback to rely on.
    popup->m_popupButtons->OnCloseClicked();
    Seconds(0.6f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(home->paused);
}

TEST(AnchorPresetsTest, EachPresetSetsItsAnchorsAndPivotWhateverTheOffsets) {
    using A = AnchorPresets;
    using V = engine::Vector2;
    // Values that differ from every anchor and pivot a preset sets, so a field left alone can be
    // told from one that was written.
    const V kPivot{0.3f, 0.7f}, kMin{0.1f, 0.2f}, kMax{0.8f, 0.9f};  // what the rectangle had
    struct Case {
        A preset;
        V min, max, pivot;
    };
    // kMin, kMax or kPivot in a row means that the preset must leave that field as it was. The
    // stretch presets keep the pivot, and the cast values 17 and -1, which match no row above
    // them, must change nothing.
    const Case cases[] = {
        {A::TopLeft, {0, 1}, {0, 1}, {0, 1}},
        {A::TopCenter, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
        {A::TopRight, {1, 1}, {1, 1}, {1, 1}},
        {A::MiddleLeft, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
        {A::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {A::MiddleRight, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
        {A::BottomLeft, {0, 0}, {0, 0}, {0, 0}},
        {A::BottomCenter, {0.5f, 0}, {0.5f, 0}, kPivot},
        {A::BottomRight, {1, 0}, {1, 0}, {1, 0}},
        {A::BottomStretch, kMin, kMax, kPivot},
        {A::VertStretchLeft, {0, 0}, {0, 1}, kPivot},
        {A::VertStretchRight, {1, 0}, {1, 1}, kPivot},
        {A::VertStretchCenter, {0.5f, 0}, {0.5f, 1}, kPivot},
        {A::HorStretchTop, {0, 1}, {1, 1}, kPivot},
        {A::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}, kPivot},
        {A::HorStretchBottom, {0, 0}, {1, 0}, kPivot},
        {A::StretchAll, {0, 0}, {1, 1}, kPivot},
        {static_cast<A>(17), kMin, kMax, kPivot},
        {static_cast<A>(-1), kMin, kMax, kPivot},
    };
    engine::World world;
    auto* rect = world.CreateObject("Rect")->AddComponent<engine::RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        // One rectangle serves all cases, so it is reset each time. Otherwise a preset that leaves
        // a field alone would show what the case before it had set.
        rect->anchorMin = kMin;
        rect->anchorMax = kMax;
        rect->pivot = kPivot;
        rect->anchoredPosition = {12, 34};
        // The offsets are large and unlike the position 12, 34, so the slightest use of them would
        // show in anchoredPosition.
        RectTransformExtensions::SetAnchor(*rect, c.preset, 500, -700);
        EXPECT_EQ(rect->anchorMin, c.min);
        EXPECT_EQ(rect->anchorMax, c.max);
        EXPECT_EQ(rect->pivot, c.pivot);
        EXPECT_EQ(rect->anchoredPosition, V(12, 34)) << "the offsets do not move it";
    }
}

TEST(FPSCounterDisplayTest, AverageConvergesAndTheLabelFollowsTheScreen) {
    engine::World world;
    auto* fps = world.CreateObject("FPS")->AddComponent<FPSCounterDisplay>();
    // Each frame closes a tenth of the gap to the new frame time. After 300 equal frames the share
    // left of any starting gap is 0.9 to the power 300, far below the tolerance.
    for (int i = 0; i < 300; ++i) world.Frame(0.02f);
    EXPECT_NEAR(fps->smoothedFrameTime(), 0.02f, 1e-6);
    EXPECT_EQ(FPSCounterDisplay::Text(fps->smoothedFrameTime()), "20.0 ms (50 fps)");
    // The gap is 0.12 - 0.02 = 0.1, and a tenth of it added to 0.02 gives 0.03.
    world.Frame(0.12f);
    EXPECT_NEAR(fps->smoothedFrameTime(), 0.03f, 1e-6) << "one tenth of the way to the slow frame";

    // The height is odd so that cutting and rounding give different results: 1442 / 50 is 28.84,
    // which must become 28 and not 29.
    engine::Screen::SetSize(1280, 721);
    world.Frame(0.02f);
    const auto& labels = engine::GUI::labels();
    // Hundreds of frames have run by now, yet there is one label: the list holds the latest
    // frame's labels and does not grow.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].rect.x, 0);
    EXPECT_EQ(labels[0].rect.y, 300);
    EXPECT_EQ(labels[0].rect.width, 1280);
    EXPECT_EQ(labels[0].rect.height, 14) << "(2 x 721) / 100, whole";
    EXPECT_EQ(labels[0].style.fontSize, 28) << "(2 x 721) / 50, whole";
    EXPECT_EQ(labels[0].style.alignment, engine::TextAnchor::UpperCenter);
    EXPECT_EQ(labels[0].style.textColor, (engine::Color{0, 0, 0.5f, 1}));
    EXPECT_EQ(labels[0].text, FPSCounterDisplay::Text(fps->smoothedFrameTime()));
    EXPECT_EQ(FPSCounterDisplay::Text(1.0f / 60), "16.7 ms (60 fps)");
}

}  // namespace
