// Loops, ping-pong, delays, real time, and the callbacks by name: when they run, with what, and
// that none runs after a stop or after the object is destroyed.
#include "tween_fixture.h"

namespace tweens_test {
namespace {

using engine::Vector3;
using tweens::Hash;
using tweens::iTween;

// The cube hangs under a moved, turned and scaled parent, so its local height is what an "islocal"
// tween sets. For an object without a parent it equals the world height.
float LocalY(engine::GameObject* o) { return o->transform().localPosition().y; }

// The scale pulse of the world's effects: x and y to 1.1 and back, endlessly, z untouched.
TEST_F(TweenTest, PingPongGoesThereAndBackEndlesslyCompletingAtEachEnd) {
    ASSERT_TRUE(iTween::ScaleTo(object, Hash("x", 1.1f, "y", 1.1f, "time", 1.0f, "easetype", "linear", "looptype",
                                             "pingPong", "oncomplete", "Done")));
    // Times count from the start and each leg lasts 1 s. At 1.25 s the way back is a quarter done,
    // 1.1 - 0.025 = 1.075, with one end reached; at 3.25 s the same point comes round again after
    // three ends.
    const struct {
        float at, scale;
        size_t completions;
    } samples[] = {{0.5f, 1.05f, 0}, {1.25f, 1.075f, 1}, {2.0f, 1.0f, 2}, {2.5f, 1.05f, 2}, {3.25f, 1.075f, 3}};
    float now = 0;
    for (const auto& s : samples) {
        // Seconds takes a duration, so the time already run is subtracted. The gaps are whole
        // numbers of frames, 30 or 45, so rounding does not shift the samples.
        Seconds(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_NEAR(object->transform().localScale().x, s.scale, 2e-3f);
        EXPECT_NEAR(object->transform().localScale().y, s.scale, 2e-3f);
        EXPECT_FLOAT_EQ(object->transform().localScale().z, 1);
        EXPECT_EQ(probe->calls.size(), s.completions);
    }
    // Completing at an end does not remove a looping tween.
    EXPECT_EQ(iTween::Count(object), 1);
}

// At 1.25 s the second cycle is a quarter done, so y is 4 * 0.25 = 1, where a ping-pong would be
// on its way back at 3. At 2.25 s it reads the same. The tolerance of 0.1 covers one frame's
// travel of 4/60, about 0.07.
TEST_F(TweenTest, LoopStartsOverFromTheBeginning) {
    ASSERT_TRUE(iTween::MoveTo(object, Hash("y", 4.0f, "islocal", true, "time", 1.0f, "easetype", "linear", "looptype",
                                            tweens::LoopType::loop)));
    Seconds(0.5f);
    EXPECT_NEAR(LocalY(object), 2, 1e-2f);
    Seconds(0.75f);
    EXPECT_NEAR(LocalY(object), 1, 0.1f);
    Seconds(1);
    EXPECT_NEAR(LocalY(object), 1, 0.1f);
}

// A rotateBy that loops keeps turning: each cycle adds its turn again.
TEST_F(TweenTest, AddedAmountsAddUpOverLoops) {
    ASSERT_TRUE(iTween::MoveAdd(object, Hash("y", 1.0f, "space", tweens::Space::World, "time", 0.5f, "easetype", "linear",
                                             "looptype", "loop")));
    Seconds(1.5f);
    // 1.5 s make three cycles of 0.5 s and a height of 3. The extra frame puts the tween past the
    // third turnover and adds 1/30, since y rises by 1 in thirty frames.
    world.RunFrames(1, kFrame);
    EXPECT_NEAR(object->transform().position().y, 3 + 1.0f / 30, 0.05f);
}

// Delays: nothing moves until the delay ends; the start is where the object is then.
TEST_F(TweenTest, ADelayHoldsTheStartAndTakesTheStartValueWhenItEnds) {
    // The tween waits until 2 s and ends at 4.5 s.
    ASSERT_TRUE(iTween::MoveTo(object, Hash("y", 2.5f, "islocal", true, "time", 2.5f, "delay", 2.0f, "easetype",
                                            "linear", "onstart", "Started")));
    Seconds(1);
    EXPECT_FLOAT_EQ(LocalY(object), 0);
    object->transform().SetLocalPosition({0, -2.5f, 0});  // moved by something else meanwhile
    Seconds(1.0f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Started"}));
    // 3.25 s is 1.25 s into the 2.5 s move. From the new start of -2.5 that is a height of 0; had
    // the start been taken when the call was made, it would be 1.25.
    Seconds(1.25f);
    EXPECT_NEAR(LocalY(object), 0, 0.05f);  // halfway from -2.5 to 2.5
    Seconds(1.3f);
    EXPECT_FLOAT_EQ(LocalY(object), 2.5f);
}

TEST_F(TweenTest, IgnoreTimescaleRunsByRealTimeWhileTheTimeScaleIsZero) {
    // The second object is the control: its tween lacks "ignoretimescale" and so must stand still
    // throughout.
    engine::GameObject* other = world.CreateObject("Other");
    ASSERT_TRUE(iTween::MoveTo(object, Hash("y", 1.0f, "islocal", true, "time", 1.0f, "easetype", "linear",
                                            "ignoretimescale", true)));
    ASSERT_TRUE(iTween::MoveTo(other, Hash("y", 1.0f, "time", 1.0f, "easetype", "linear")));
    // Both tweens are started before the scale changes, so an assertion that ends the test early
    // leaves the global scale as it was.
    engine::Time::SetTimeScale(0);
    Seconds(0.5f);
    EXPECT_NEAR(LocalY(object), 0.5f, 1e-2f);
    EXPECT_FLOAT_EQ(LocalY(other), 0);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(LocalY(object), 1);
    EXPECT_FLOAT_EQ(LocalY(other), 0);
    // The time scale is global state and would stop the clock for later tests if left at 0.
    engine::Time::SetTimeScale(1);
}

// The pulley's lever: a local turn after a delay that calls back by name on another object.
TEST_F(TweenTest, CompletionRunsOnceOnItsTargetWithItsParameters) {
    // The receiver sits on another object than the one that turns, so the two probes can show
    // which of them was called.
    engine::GameObject* trigger = world.CreateObject("Trigger");
    auto* receiver = trigger->AddComponent<TweenProbe>();
    ASSERT_TRUE(iTween::RotateTo(object, Hash("x", 40.0f, "islocal", true, "time", 1.0f, "delay", 1.0f, "easetype",
                                              "linear", "oncomplete", "DoneWith", "oncompletetarget", trigger,
                                              "oncompleteparams", 7)));
    // Delay and time add up to 2 s. At 1.9 s nothing may have been sent, and at 2.1 s the call
    // must have arrived.
    Seconds(1.9f);
    EXPECT_TRUE(receiver->calls.empty());
    Seconds(0.2f);
    // The 7 reaches DoneWith as its int argument, which the probe records as "Done 7".
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Done 7"}));
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_NEAR(object->transform().localEulerAngles().x, 40, 1e-3f);
    Seconds(2);
    EXPECT_EQ(receiver->calls.size(), 1u);
}

TEST_F(TweenTest, NoCallbackRunsAfterAStopOrAfterTheObjectIsDestroyed) {
    engine::GameObject* watcher = world.CreateObject("Watcher");
    auto* receiver = watcher->AddComponent<TweenProbe>();
    // Callbacks go to the watcher, which outlives the object being tweened and can therefore
    // record a call that comes too late.
    auto start = [&](engine::GameObject* o) {
        return iTween::MoveTo(o, Hash("y", 1.0f, "time", 1.0f, "onupdate", "Value", "onupdatetarget", watcher,
                                      "onupdateparams", 1.0f, "oncomplete", "Done", "oncompletetarget", watcher));
    };
    // Stopped halfway.
    ASSERT_TRUE(start(object));
    Seconds(0.5f);
    // The count at the moment of stopping is the reference; it must be above 0, or the later
    // comparison would prove nothing.
    const size_t updates = receiver->values.size();
    EXPECT_GT(updates, 0u);
    iTween::Stop(object);
    Seconds(1);
    EXPECT_EQ(receiver->values.size(), updates);
    EXPECT_TRUE(receiver->calls.empty());

    // Destroyed halfway: even within the frame it is destroyed in, nothing more is sent.
    receiver->values.clear();
    ASSERT_TRUE(start(object));
    Seconds(0.5f);
    engine::Destroy(object);
    const size_t before = receiver->values.size();
    // Runs the frame right after the Destroy call on its own, so an update sent during that frame
    // would show up in the count.
    world.RunFrames(1, kFrame);
    EXPECT_EQ(receiver->values.size(), before);
    Seconds(1);
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_EQ(iTween::Count(), 0);
}

// Results are read from the journal because the cube's probe is destroyed together with the cube.
// The journal also keeps the order of the calls across both objects.
TEST_F(TweenTest, ACallbackMayDestroyItsOwnObjectOrStopItsOwnTweens) {
    engine::GameObject* second = world.CreateObject("Second");
    auto* secondProbe = second->AddComponent<TweenProbe>();
    ASSERT_TRUE(iTween::MoveTo(object, Hash("y", 1.0f, "time", 0.5f, "onupdate", "DestroySelf", "oncomplete", "Done")));
    ASSERT_TRUE(iTween::ScaleTo(object, Hash("x", 2.0f, "time", 0.5f, "oncomplete", "Done")));
    ASSERT_TRUE(iTween::MoveTo(second, Hash("y", 1.0f, "time", 0.5f, "onstart", "StopMine", "oncomplete", "Done")));
    // No frame has run, so "onstart" was sent during the call that started the tween. Stopping
    // from inside it still lets that call return true.
    EXPECT_EQ(secondProbe->calls, (std::vector<std::string>{"StopMine"}));
    Seconds(1);
    // The first update destroys the cube; neither of its tweens calls anything after that.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Second:StopMine", "Cube:DestroySelf"}));
    // The tween was stopped by its own start callback, so the object has not moved at all.
    EXPECT_FLOAT_EQ(second->transform().position().y, 0);
    EXPECT_EQ(iTween::Count(), 0);
}

TEST_F(TweenTest, ATimeOfZeroCompletesAtOnceWithItsCallbacks) {
    // Start, end value and both callbacks all happen within this call; the checks that follow run
    // no frame.
    ASSERT_TRUE(iTween::MoveTo(object, Hash("y", 3.0f, "islocal", true, "time", 0, "onstart", "Started", "oncomplete", "Done")));
    EXPECT_FLOAT_EQ(LocalY(object), 3);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Started", "Done"}));
    EXPECT_EQ(iTween::Count(), 0);
    // After a delay, at once when the delay ends.
    ASSERT_TRUE(iTween::FadeTo(object, Hash("alpha", 0.0f, "time", -1.0f, "delay", 0.5f, "oncomplete", "Done")));
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(renderer->color.a, 0);
    // Two calls came from the move and the third is the fade's "Done". Its time of -1 acts like 0:
    // the fade is complete as soon as its delay has ended.
    EXPECT_EQ(probe->calls.size(), 3u);
}

// A newer tween of the same kind on the object takes over from the running one; others go on.
TEST_F(TweenTest, ANewerTweenOfTheSameKindReplacesTheRunningOne) {
    ASSERT_TRUE(iTween::MoveTo(object, Hash("y", 10.0f, "islocal", true, "time", 1.0f, "oncomplete", "Done")));
    ASSERT_TRUE(iTween::ScaleTo(object, Hash("x", 2.0f, "time", 1.0f, "easetype", "linear")));
    Seconds(0.5f);
    // Replaces the first move halfway. This one has no "oncomplete", so any "Done" the probe
    // records would have to come from the replaced tween.
    ASSERT_TRUE(iTween::MoveTo(object, Hash("y", -1.0f, "islocal", true, "time", 0.5f, "easetype", "linear")));
    // 1.1 s in total, past the planned end of all three tweens: the first move would have reached
    // 10 by now, while the scale was left alone and has come to 2.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(LocalY(object), -1);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 2);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(TweenTest, StopsByKindAndByName) {
    ASSERT_TRUE(iTween::MoveTo(object, Hash("y", 1.0f, "time", 1.0f, "name", "slide")));
    ASSERT_TRUE(iTween::ColorTo(object, Hash("color", engine::Colors::red, "time", 1.0f)));
    ASSERT_TRUE(iTween::RotateBy(object, Hash("y", 1.0f, "time", 1.0f)));
    // Stopping "fade" also stops the colorTo, as the two count as the same kind. The count drops
    // from three to two.
    iTween::Stop(object, "fade");
    EXPECT_EQ(iTween::Count(object), 2);
    iTween::StopByName("slide");
    EXPECT_EQ(iTween::Count(object), 1);
    // The kind "rotate" matches a tween started with rotateBy, so the operation's full name is not
    // needed.
    iTween::Stop(object, "rotate");
    EXPECT_EQ(iTween::Count(object), 0);
}

TEST_F(TweenTest, ValueTweensHandTheirValueToACallbackInCode) {
    std::vector<engine::Vector3> seen;
    // The callback receives the value in a variant, and std::get throws if it holds another type
    // than Vector3. The list is captured by reference and so has to live as long as the tween.
    tweens::Callback collect = [&](const tweens::TweenValue& v) { seen.push_back(std::get<engine::Vector3>(v)); };
    ASSERT_TRUE(iTween::ValueTo(object, Hash("from", Vector3{0, 0, 0}, "to", Vector3{2, 4, 6}, "time", 0.5f, "easetype",
                                             "linear", "onupdate", collect)));
    Seconds(0.25f);
    // Must hold before back() is used, which is undefined on an empty vector.
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back().y, 2, 0.1f);
    Seconds(0.3f);
    // Compared exactly: the last value handed over must be the given end, not one computed a
    // rounding error away from it.
    EXPECT_EQ(seen.back(), (Vector3{2, 4, 6}));
}

}  // namespace
}  // namespace tweens_test
