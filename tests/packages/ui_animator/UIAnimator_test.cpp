// The UI animator: intro and outro as data, played on real time with their easing, one completion
// call at the end, the pause flag, an interrupted animation dropping its callback, and an element
// destroyed mid-animation calling nothing afterwards.
#include "packages/ui_animator/UIAnimator.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using ui_animator::AnimationKind;
using ui_animator::Ease;
using ui_animator::UIAnimation;

class UIAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        element = world.CreateObject("Element");
        rect = element->AddComponent<engine::RectTransform>();
        // Position and alpha set here are the rest state that the animations work from: the
        // slide's -100 is an offset from y = 20, and the fade's 0 to 1 is a share of 0.8.
        rect->anchoredPosition = {10, 20};
        // The image sits on a child, so the fade tests also show that an animation on the element
        // reaches the graphics below it.
        image = world.CreateObject("Image", &element->transform())->AddComponent<engine::Image>();
        image->color.a = 0.8f;
        animator = element->AddComponent<ui_animator::UIAnimator>();
        // The three overlap: fade from 0 to 0.5 s, slide from 0.5 to 1 s after its delay, scale
        // over the whole second. The intro is complete when the last of them ends, at 1 s.
        animator->intro = {{AnimationKind::Fade, {0, 0}, {1, 1}, 0.5f, 0, Ease::Linear},
                           {AnimationKind::Slide, {0, -100}, {0, 0}, 0.5f, 0.5f, Ease::Linear},
                           {AnimationKind::Scale, {0.5f, 0.5f}, {1, 1}, 1.0f, 0, Ease::OutBack}};
        animator->outro = {{AnimationKind::Scale, {1, 1}, {0, 0}, 0.25f, 0, Ease::InQuad}};
    }
    void Seconds(float s) {
        // Adding 0.5 before the cut to int rounds to the nearest frame, so a product slightly
        // below a whole number does not lose one.
        const int frames = static_cast<int>(s * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60.0f);
    }
    engine::World world;
    engine::GameObject* element = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    ui_animator::UIAnimator* animator = nullptr;
};

TEST_F(UIAnimatorTest, AnIntroPlaysEveryAnimationOnRealTimeThenCallsBackOnce) {
    engine::Time::SetTimeScale(0);  // a paused game's menu still animates
    int done = 0;
    // The start values must be in place before the first frame, including those of the delayed
    // slide: alpha 0, y = 20 - 100 = -80 and scale 0.5.
    animator->PlayIntro([&] { ++done; });
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_EQ(rect->anchoredPosition, engine::Vector2(10, -80));
    EXPECT_FLOAT_EQ(element->transform().localScale().x, 0.5f);
    Seconds(0.25f);
    EXPECT_NEAR(image->color.a, 0.4f, 1e-4) << "half of the rest alpha, linearly";
    EXPECT_EQ(rect->anchoredPosition, engine::Vector2(10, -80)) << "the slide waits for its delay";
    Seconds(0.5f);
    // At 0.75 s the slide is 0.25 s into its 0.5 s, half of the way from -80 to 20.
    EXPECT_NEAR(rect->anchoredPosition.y, -30, 1e-3);
    EXPECT_GT(element->transform().localScale().x, 1.0f) << "OutBack overshoots before it settles";
    EXPECT_EQ(done, 0);
    Seconds(0.25f);
    world.Frame(1.0f / 60.0f);  // sixty sixtieths add up to a hair under a second
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    EXPECT_EQ(rect->anchoredPosition, engine::Vector2(10, 20));
    EXPECT_EQ(element->transform().localScale(), engine::Vector3(1, 1, 1));
    Seconds(1);
    EXPECT_EQ(done, 1) << "once";
    // Global state, so it has to be put back for later tests. The checks above do not end the test
    // on failure, so this line is reached even then.
    engine::Time::SetTimeScale(1);
}

TEST_F(UIAnimatorTest, PausedStandsStillAndAnotherAnimationDropsTheFirstOnesCallback) {
    int intro = 0, outro = 0;
    animator->PlayIntro([&] { ++intro; });
    Seconds(0.25f);
    animator->paused = true;
    const float alpha = image->color.a;
    // Much longer than what is left of the intro, so a pause that only slowed the animation would
    // show in the alpha or the callback.
    Seconds(2);
    EXPECT_FLOAT_EQ(image->color.a, alpha);
    EXPECT_EQ(intro, 0);
    animator->paused = false;
    Seconds(0.1f);
    animator->PlayOutro([&] { ++outro; });
    // The outro lasts 0.25 s, so it is over after 0.3 s.
    Seconds(0.3f);
    EXPECT_EQ(intro, 0) << "interrupted: never called";
    EXPECT_EQ(outro, 1);
    // A scale animation has two components and leaves z at 1.
    EXPECT_EQ(element->transform().localScale(), engine::Vector3(0, 0, 1));

    // An empty animation completes in the call that starts it.
    animator->intro.clear();
    animator->PlayIntro([&] { ++intro; });
    EXPECT_EQ(intro, 1);
}

TEST_F(UIAnimatorTest, AnElementDestroyedMidAnimationCallsNothingAfterwards) {
    int done = 0;
    animator->PlayOutro([&] { ++done; });
    // The outro needs 0.25 s, so the element is destroyed while it is still playing. The counter
    // belongs to the test and could still record a late call.
    Seconds(0.1f);
    engine::Destroy(element);
    Seconds(1);
    EXPECT_EQ(done, 0);
}

TEST(UIAnimationTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Runs over the enum's name table, so a curve added there is checked without a change to this
    // test.
    for (const auto& [name, ease] : engine::EnumNames<Ease>::values) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(ui_animator::Evaluate(ease, 0), 0);
        EXPECT_FLOAT_EQ(ui_animator::Evaluate(ease, 1), 1);
        EXPECT_FLOAT_EQ(ui_animator::Evaluate(ease, 2), 1) << "clamped";
    }
    EXPECT_FLOAT_EQ(ui_animator::Evaluate(Ease::Linear, 0.25f), 0.25f);
    // The ends alone cannot tell the curves apart, so two are also checked in between: InQuad
    // squares its input, 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(ui_animator::Evaluate(Ease::InQuad, 0.5f), 0.25f);
}

}  // namespace
