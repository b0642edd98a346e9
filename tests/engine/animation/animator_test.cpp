// The animator's state machine, headless: events, parameters, transitions, IK pass, overrides,
// bones and loading from scene data, with a recording component on the animator's object.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

// Drives animators frame by frame without a window and compares what they call on their object
// with expected lists. Controllers come from JSON text, either straight through the fixture's
// helper or inside scene data. Components on the animator's object append each call to one
// process-wide list, which the fixture clears before a test, so order across components can be
// checked as well as content. The clip and override tables, the log, the time scale and the asset
// root are shared in the same way and have to be put back.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
// Makes the "@3" suffix of a recorded call: the number of the frame it came in.
std::string At() { return "@" + std::to_string(Time::frameCount()); }

// Records what the animator calls on its object, with the frame it came in.
class Recorder : public Component {
public:
    // When null, the IK pass is still recorded but no goal or weight is set.
    Ref<Transform> ikTarget;
    void Mark(int n) { Calls().push_back("Mark " + std::to_string(n) + At()); }
    void Say(std::string s) { Calls().push_back("Say " + s); }
    // Changes the state from inside an event, which lets a test see what becomes of the old
    // state's events that are due in the same frame.
    void Jump() {
        Calls().push_back("Jump");
        GetComponent<Animator>()->Play("Other");
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
    void OnAnimatorIK(int layer) override {
        Calls().push_back("IK " + std::to_string(layer) + At());
        if (!ikTarget) return;
        Animator* a = GetComponent<Animator>();
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
        a->SetIKPosition(AvatarIKGoal::RightHand, ikTarget->position());
    }
    // Per-test hooks, empty by default. The callers test them first because calling an empty
    // std::function throws.
    std::function<void()> onUpdate, onLateUpdate;
};

// A second receiver, to show an event reaches every component that has the operation.
class Echo : public Component {
public:
    void Mark(int n) { Calls().push_back("Echo " + std::to_string(n)); }
};

}  // namespace

// The operation names are what animation events give as "op", and the type name is what scene data
// gives as "type" and an event as "component".
HALLPASS_COMPONENT(Recorder, "test.Recorder") {
    type.Field("ikTarget", &Recorder::ikTarget)
        .Op("Mark", &Recorder::Mark)
        .Op("Say", &Recorder::Say)
        .Op("Jump", &Recorder::Jump);
}
// Shares the operation name "Mark" with the recorder, so an event that names no component reaches
// both.
HALLPASS_COMPONENT(Echo, "test.Echo") { type.Op("Mark", &Echo::Mark); }

namespace {

// Seconds per frame: a state of length 2 at speed 1 gets through 0.05 of its pass each frame.
constexpr float kFrame = 0.1f;

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Calls().clear();
        // The loaders return an error or nothing, hence ASSERT_FALSE for success. Tests rely on
        // these lengths: Talking is 3.5 s and Swing 1 s.
        ASSERT_FALSE(AnimationClipTable::LoadFromText(R"({"Idle": 2, "Talking": 3.5, "Swing": 1})", "clips.json"));
        // An override set without entries; the override test fills it.
        ASSERT_FALSE(AnimatorOverrideTable::LoadFromText(R"({"Guide": {}})", "overrides.json"));
    }
    void TearDown() override {
        AnimationClipTable::Reset();
        AnimatorOverrideTable::Reset();
    }

    // An object with a recorder and an animator playing `controllerJson`.
    Animator& Make(const std::string& controllerJson) {
        GameObject* o = world.CreateObject("Actor");
        // Points at the recorder of the latest actor made, so a second call to this helper
        // replaces it.
        recorder = o->AddComponent<Recorder>();
        Animator* a = o->AddComponent<Animator>();
        AnimatorController c;
        auto error = AnimatorController::FromText(controllerJson, "test", c);
        // ASSERT would not compile here, as it returns without a value and this function returns a
        // reference. The message reads *error only when the expectation fails.
        EXPECT_FALSE(error) << *error;
        a->SetController(c);
        return *a;
    }

    // gtest builds a new fixture for each test, so every test starts with a world of its own.
    World world;
    Recorder* recorder = nullptr;
};

// --- events -------------------------------------------------------------------------------------

struct EventCase {
    const char* what;
    bool loop;
    // Seconds of one frame; `frames` below is how many of them are run.
    float frame;
    int frames;
    // The expected calls in order, each with the frame it must come in.
    std::vector<std::string> calls;
};

// Traced for the last case, with frames of 0.3 s and a pass of 1 s: frame 1 ends at 0.3 and fires
// 0 and 0.25, frame 3 at 0.9 fires 0.75, frame 4 at 1.2 crosses the loop point and fires 0 again,
// and frame 5 at 1.5 fires the 0.25 of the second pass.
TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTime) {
    const EventCase cases[] = {
        {"one pass, small steps", false, 0.1f, 30, {"Mark 0@1", "Mark 25@3", "Mark 75@8"}},
        {"one pass, frames that jump over the events", false, 0.3f, 10, {"Mark 0@1", "Mark 25@1", "Mark 75@3"}},
        {"looping: again on every pass",
         true,
         0.1f,
         24,
         {"Mark 0@1", "Mark 25@3", "Mark 75@8", "Mark 0@10", "Mark 25@13", "Mark 75@18", "Mark 0@20", "Mark 25@23"}},
        {"looping, jumping over events and over the loop point",
         true,
         0.3f,
         8,
         {"Mark 0@1", "Mark 25@1", "Mark 75@3", "Mark 0@4", "Mark 25@5", "Mark 75@6", "Mark 0@7", "Mark 25@8"}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.what);
        World w;  // frame counts from 1 in each case
        Calls().clear();
        GameObject* o = w.CreateObject("Actor");
        o->AddComponent<Recorder>();
        Animator* a = o->AddComponent<Animator>();
        AnimatorController controller;
        // The events are listed from latest to earliest while the expected calls run from earliest
        // to latest, so firing must go by time and not by place in the list.
        const std::string json = std::string(R"({"states": [{"name": "Swing", "length": 1, "loop": )") +
                                 (c.loop ? "true" : "false") +
                                 R"(, "events": [{"time": 0.75, "op": "Mark", "arg": 75},
                                                 {"time": 0.25, "op": "Mark", "arg": 25},
                                                 {"time": 0, "op": "Mark", "arg": 0}]}]})";
        ASSERT_FALSE(AnimatorController::FromText(json, "test", controller));
        a->SetController(controller);
        w.RunFrames(c.frames, c.frame);
        EXPECT_EQ(Calls(), c.calls);
    }
}

TEST_F(AnimatorTest, EventsReachEveryReceiverWithTheirArgumentAndStopWhenTheStateChanges) {
    Animator& a = Make(R"({"states": [
        {"name": "Swing", "length": 1, "events": [{"time": 0.1, "op": "Mark", "arg": 1},
                                                   {"time": 0.2, "op": "Say", "arg": "hi"},
                                                   {"time": 0.3, "op": "Jump"},
                                                   {"time": 0.3, "op": "Mark", "arg": 99}]},
        {"name": "Other", "length": 1, "events": [{"time": 0.5, "op": "Missing"},
                                                   {"time": 0.6, "op": "Mark", "component": "test.Echo", "arg": 6}]}]})");
    // Added after the recorder, and its call is expected after the recorder's "Mark 1" too.
    a.gameObject().AddComponent<Echo>();
    world.RunFrames(4, 0.15f);  // 0.15, 0.3 (both events of 0.3 are due), then Other at 0.15, 0.3
    // Mark 1 falls in the first frame and Say in the second. Jump then switches to Other, so Mark
    // 99 must not fire although it is due at the same 0.3.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Mark 1@1", "Echo 1", "Say hi", "Jump"}));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Other"));
    Calls().clear();
    world.RunFrames(2, 0.15f);  // Other reaches 0.6
    // The event at 0.6 names test.Echo, so the recorder's own Mark stays silent. The one at 0.5
    // has no component to answer it and shows up only as the error checked below.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Echo 6"}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "AnimationEvent 'Missing' of state 'Other' on 'Actor' has no receiver"));
}

// --- parameters and transitions ---------------------------------------------------------------------

struct TransitionCase {
    const char* transition;  // a transition from Idle to To
    // Called once, after the actor is made and before its first frame.
    std::function<void(Animator&)> set;
    int frames;
    const char* expected;
};

// Each case puts its text into the one transition from Idle to To, runs its frames and looks at
// which of the two states is current.
TEST_F(AnimatorTest, TransitionsFollowTheirConditionsAndExitTime) {
    const char* params = R"("parameters": [{"name": "b", "type": "bool"}, {"name": "f", "type": "float"},
                                            {"name": "i", "type": "int", "default": 1}, {"name": "t", "type": "trigger"}])";
    auto nothing = [](Animator&) {};
    // Cases that set nothing rest on the starting values: b is false, f is below 0.5 and i is 1
    // from its default. "greater" is strict, so 0.5 against a threshold of 0.5 stays in Idle.
    const TransitionCase cases[] = {
        {R"("conditions": [{"parameter": "b", "mode": "if"}])", [](Animator& a) { a.SetBool("b", true); }, 1, "To"},
        {R"("conditions": [{"parameter": "b", "mode": "if"}])", nothing, 3, "Idle"},
        {R"("conditions": [{"parameter": "b", "mode": "ifNot"}])", nothing, 1, "To"},
        {R"("conditions": [{"parameter": "f", "mode": "greater", "threshold": 0.5}])",
         [](Animator& a) { a.SetFloat("f", 0.6f); }, 1, "To"},
        {R"("conditions": [{"parameter": "f", "mode": "greater", "threshold": 0.5}])",
         [](Animator& a) { a.SetFloat("f", 0.5f); }, 1, "Idle"},
        {R"("conditions": [{"parameter": "f", "mode": "less", "threshold": 0.5}])", nothing, 1, "To"},
        {R"("conditions": [{"parameter": "i", "mode": "equals", "threshold": 2}])",
         [](Animator& a) { a.SetInteger("i", 2); }, 1, "To"},
        {R"("conditions": [{"parameter": "i", "mode": "equals", "threshold": 2}])", nothing, 1, "Idle"},
        {R"("conditions": [{"parameter": "i", "mode": "notEqual", "threshold": 1}])", nothing, 1, "Idle"},
        {R"("conditions": [{"parameter": "i", "mode": "notEqual", "threshold": 1}])",
         [](Animator& a) { a.SetInteger("i", 0); }, 1, "To"},
        {R"("conditions": [{"parameter": "i", "mode": "greater", "threshold": 1}])",
         [](Animator& a) { a.SetInteger("i", 2); }, 1, "To"},
        {R"("conditions": [{"parameter": "t", "mode": "if"}])", [](Animator& a) { a.SetTrigger("t"); }, 1, "To"},
        {R"("conditions": [{"parameter": "t", "mode": "if"}])",
         [](Animator& a) {
             // Set and taken back before any frame runs, so the transition must never see it.
             a.SetTrigger("t");
             a.ResetTrigger("t");
         },
         1, "Idle"},
        {R"("hasExitTime": true, "exitTime": 0.5)", nothing, 9, "Idle"},   // 0.45 of 2 s
        {R"("hasExitTime": true, "exitTime": 0.5)", nothing, 11, "To"},    // 0.55
        {R"("hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "b", "mode": "if"}])",
         [](Animator& a) { a.SetBool("b", true); }, 9, "Idle"},
        {R"("hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "b", "mode": "if"}])",
         [](Animator& a) { a.SetBool("b", true); }, 11, "To"},
        {R"("hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "b", "mode": "if"}])", nothing, 11,
         "Idle"},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.transition);
        // The controller text is put together from the shared parameters, the two states and the
        // case's own part, which is why that part has no braces around it.
        Animator& a = Make(std::string("{") + params +
                           R"(, "states": [{"name": "Idle", "length": 2, "loop": true}, {"name": "To", "length": 1}],
                               "transitions": [{"from": "Idle", "to": "To", )" +
                           c.transition + "}]}");
        c.set(a);
        // The exit time cases use 9 and 11 frames; 10 would land right on 0.5 and leave the result
        // to float rounding.
        world.RunFrames(c.frames, kFrame);
        const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(c.expected)) << "in " << (info.IsName("To") ? "To" : "Idle");
        // The cases share the fixture's world. The old actor is destroyed and a frame of 0 s run,
        // which moves no time on, before the next actor is made.
        Destroy(&a.gameObject());
        world.Frame(0);
    }
}

TEST_F(AnimatorTest, TriggersResetOnceATransitionUsesThem) {
    Animator& a = Make(R"({"parameters": [{"name": "talk", "type": "trigger"}, {"name": "hit", "type": "trigger"}],
        "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Talk", "length": 0.2}, {"name": "Hurt", "length": 0.2}],
        "transitions": [{"from": "Idle", "to": "Talk", "conditions": [{"parameter": "talk", "mode": "if"}]},
                        {"from": "Talk", "to": "Idle", "hasExitTime": true, "exitTime": 1},
                        {"anyState": true, "to": "Hurt", "conditions": [{"parameter": "hit", "mode": "if"}]},
                        {"from": "Hurt", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})");
    // Set once and never reset by hand: taking the transition has to clear it, or Idle would leave
    // for Talk again.
    a.SetTrigger("talk");
    world.Frame(kFrame);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Talk"));
    world.RunFrames(3, kFrame);  // Talk ends and goes back to Idle
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    world.RunFrames(3, kFrame);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // the trigger was used up

    a.SetTrigger("hit");  // from any state
    world.Frame(kFrame);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Hurt"));
    // Hurt lasts 0.2 s and leaves at its end, so three frames of 0.1 s are enough to be back. A
    // trigger still set would send any state into Hurt again.
    world.RunFrames(3, kFrame);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, ParameterIdsAreEqualForEqualNames) {
    const std::vector<std::string> names = {"speed", "attacking", "firing", "state", "walk", "talk", "OpenDoor",
                                            "CloseDoor", "Base Layer.walk", ""};
    for (size_t i = 0; i < names.size(); ++i) {
        // The second argument is a fresh copy of the string, so equal ids must come from the
        // characters and not from where they are stored.
        EXPECT_EQ(Animator::StringToHash(names[i]), Animator::StringToHash(std::string(names[i]))) << names[i];
        // Starting at i + 1 compares each pair once, 45 pairs for the 10 names.
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(Animator::StringToHash(names[i]), Animator::StringToHash(names[j])) << names[i] << " " << names[j];
    }
    Animator& a = Make(R"({"parameters": [{"name": "speed", "type": "float"}, {"name": "firing", "type": "bool"}],
                           "states": [{"name": "walk", "length": 1}]})");
    const int speedId = Animator::StringToHash("speed");
    // Written by id and read by name here, then the other way round for the bool below: both ways
    // must reach the same parameter.
    a.SetFloat(speedId, 2.5f);
    EXPECT_EQ(a.GetFloat("speed"), 2.5f);
    a.SetBool("firing", true);
    EXPECT_TRUE(a.GetBool(Animator::StringToHash("firing")));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("walk"));
    // A state answers to its plain name and to the name with its layer in front.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.walk"));
    EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(0).IsName("run"));

    a.SetFloat("nope", 1);  // unknown: logged once, nothing else changes
    a.SetFloat("nope", 2);
    // The bool set to true above must survive this call; the last line checks that.
    a.SetFloat("firing", 1);  // wrong type
    EXPECT_EQ(Log::Count("parameter 'nope' does not exist"), 1u);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "parameter 'firing' is not a float"));
    EXPECT_TRUE(a.GetBool("firing"));
}

// --- time -------------------------------------------------------------------------------------------

TEST_F(AnimatorTest, NormalizedTimeFollowsScaledTimeAndSpeeds) {
    Animator& a = Make(R"({"states": [{"name": "Walk", "length": 2, "speed": 2, "loop": true},
                                     {"name": "Other", "length": 1}]})");
    a.speed = 0.5f;
    world.RunFrames(10, kFrame);  // 1 s × 0.5 × 2 / 2 s
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
    // The length stays that of the state in seconds; neither speed shortens it.
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 2.0f);

    // Frames still run but no scaled time passes, so the state must stand still. The scale is
    // shared by the whole process and is set back to 1 below.
    Time::SetTimeScale(0);
    world.RunFrames(10, kFrame);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
    Time::SetTimeScale(1);

    // A disabled animator holds its place: once enabled, it goes on from 0.5 and not from the
    // start.
    a.SetEnabled(false);
    world.RunFrames(10, kFrame);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
    a.SetEnabled(true);
    world.RunFrames(10, kFrame);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4);  // goes on past one pass

    a.Play("Walk");  // already playing: kept
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4);
    // With a start time given, even the state already playing is moved there. Without one, as just
    // above, the call changes nothing.
    a.Play("Walk", 0, 0.25f);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // The change shows at once, without a frame in between, and the new state starts at 0.
    a.Play("Other");
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Other"));
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // An unknown state leaves the current one playing and only logs a warning.
    a.Play("Nowhere");
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Other"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "state 'Nowhere' could not be found"));
}

TEST_F(AnimatorTest, AnimatorsAdvanceAfterUpdateAndBeforeLateUpdate) {
    Animator& a = Make(R"({"parameters": [{"name": "go", "type": "trigger"}],
        "states": [{"name": "Idle", "length": 1}, {"name": "Run", "length": 1}],
        "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "go", "mode": "if"}]}]})");
    // The hooks refer to this test's local `a`, so no frame may run once the test body has ended.
    recorder->onUpdate = [&] {
        Calls().push_back(std::string("update ") + (a.GetCurrentAnimatorStateInfo(0).IsName("Run") ? "Run" : "Idle"));
        // Set during the Update of frame 2. The animator must act on it in that same frame, so
        // "late Run" follows "update Idle".
        if (Time::frameCount() == 2) a.SetTrigger("go");
    };
    recorder->onLateUpdate = [&] {
        Calls().push_back(std::string("late ") + (a.GetCurrentAnimatorStateInfo(0).IsName("Run") ? "Run" : "Idle"));
    };
    world.RunFrames(3, kFrame);
    // Two entries a frame. The change falls between the two of frame 2, which places the animator
    // after Update and before LateUpdate.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"update Idle", "late Idle", "update Idle", "late Run", "update Run",
                                                  "late Run"}));
}

// --- IK, overrides, bones ------------------------------------------------------------------------------

TEST_F(AnimatorTest, IKPassReachesTheObjectsComponentsAndMovesTheHand) {
    Animator& a = Make(R"({"states": [{"name": "Idle", "length": 1, "loop": true}]})");
    GameObject& actor = a.gameObject();
    GameObject* arm = world.CreateObject("Arm", &actor.transform());
    GameObject* hand = world.CreateObject("Hand", &arm->transform());
    // The offset gives the hand a place of its own relative to the arm, so reaching the target
    // takes a real move in world space.
    hand->transform().SetLocalPosition({0, 1, 0});
    // Made without a parent, so the target does not move with the actor.
    GameObject* target = world.CreateObject("Handle");
    target->transform().SetPosition({3, 2, 1});
    // Bone paths start at the animator's object: "Arm/Hand" is the hand made above. The Head path
    // names a child that does not exist.
    a.bones = {{HumanBodyBones::RightHand, "Arm/Hand"}, {HumanBodyBones::Head, "Arm/Nowhere"}};
    recorder->ikTarget = &target->transform();
    Echo* other = actor.AddComponent<Echo>();  // has no IK hook: fine

    world.RunFrames(2, kFrame);
    EXPECT_TRUE(Calls().empty());  // the IK pass is off

    a.ikPass = true;
    world.RunFrames(2, kFrame);
    // Frames 1 and 2 went by with the pass off, so the first recorded calls carry frame 3. The 0
    // is the layer.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"IK 0@3", "IK 0@4"}));
    // The recorder set this weight in its IK callback; at 1 the hand goes all the way to the
    // target, (3, 2, 1).
    EXPECT_EQ(a.GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    const Vector3 p = hand->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 1, 1e-5);

    // The recorder made the two calls so far, so a count that stays at 2 shows it was passed over.
    recorder->SetEnabled(false);  // only enabled components take part
    world.Frame(kFrame);
    EXPECT_EQ(Calls().size(), 2u);
    (void)other;

    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::RightHand), &hand->transform());
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Head), nullptr);  // its path leads nowhere
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Neck), nullptr);  // not named
}

TEST_F(AnimatorTest, ClipOverrideChangesTheStateLength) {
    // Idle names no clip and is overridden under its own name, while Wave plays the clip Swing and
    // is overridden under that.
    Animator& a = Make(R"({"states": [{"name": "Idle", "length": 2, "loop": true},
                                     {"name": "Wave", "clip": "Swing", "length": 1}]})");
    AnimatorOverrideController set = AnimatorOverrideController::Find("Guide");
    ASSERT_TRUE(set);
    a.SetOverrideController(set);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 2.0f);

    // The animator was given the set earlier, yet the new clip counts at once: handles share one
    // set, and the length is looked up when asked for.
    set["Idle"] = AnimationClip::Find("Talking");  // through another handle of the same set
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 3.5f);
    world.RunFrames(7, kFrame);
    // Seven frames of 0.1 s in a clip of 3.5 s make 0.2. With the state's own 2 s it would be
    // 0.35.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f / 3.5f, 1e-4);

    a.Play("Wave");
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 1.0f);  // overrides go by clip name
    set.Set("Swing", AnimationClip("Long", 4));
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 4.0f);
    // An empty clip takes the override away, and the length is 1 again.
    set.Set("Swing", {});
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 1.0f);
    // The entry for Idle is still there after the changes to Swing. The cast reads the clip out of
    // what the index operator returns.
    EXPECT_EQ(AnimationClip(set["Idle"]).name(), "Talking");
}

// --- scene data ------------------------------------------------------------------------------------------

class AnimatorSceneTest : public AnimatorTest {
protected:
    void SetUp() override {
        // The base fixture goes first and loads the clips and the "Guide" set that the scenes here
        // refer to.
        AnimatorTest::SetUp();
        // The test's name is part of the path, so tests of this fixture do not write into each
        // other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("hallpass_anim_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "animation");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it. The event at time 1 sits at the very end of Opening.
        std::ofstream(folder / "animation" / "door.json") << R"({
            "parameters": [{"name": "OpenDoor", "type": "bool"}],
            "states": [{"name": "Closed", "length": 1, "loop": true},
                       {"name": "Opening", "clip": "Swing", "length": 0.5, "events": [{"time": 1, "op": "Say", "arg": "open"}]}],
            "transitions": [{"from": "Closed", "to": "Opening", "conditions": [{"parameter": "OpenDoor", "mode": "if"}]}]})";
        // Cut off in the middle on purpose of the "not valid JSON" case.
        std::ofstream(folder / "animation" / "broken.json") << R"({"states": [)";
        // The asset root is process-wide; it is kept so that TearDown can put it back.
        previousRoot = Assets::Root();
        Assets::SetRoot(folder);
    }
    void TearDown() override {
        // The steps of SetUp in reverse: the root stops pointing at the folder before the folder
        // is deleted, and the base fixture cleans up last.
        Assets::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
        AnimatorTest::TearDown();
    }
    std::filesystem::path folder, previousRoot;
};

TEST_F(AnimatorSceneTest, AnimatorsLoadFromSceneDataInlineOrByControllerFile) {
    // Door takes its controller by file name, found as animation/door.json under the asset root;
    // Guide has its controller written into the scene.
    const char* scene = R"({"name": "anim", "objects": [
        {"name": "Door", "components": [{"type": "test.Recorder"},
            {"type": "Animator", "fields": {"controller": "door", "speed": 2, "overrideController": "Guide"}}]},
        {"name": "Guide", "components": [
            {"type": "Animator", "fields": {"ikPass": true, "bones": [{"bone": "Head", "path": "Head"}],
                "controller": {"parameters": [{"name": "speed", "type": "float", "default": 0.4}],
                               "defaultState": "Walk",
                               "states": [{"name": "Idle", "length": 1}, {"name": "Walk", "length": 1, "loop": true}]}}}],
         "children": [{"name": "Head"}]}]})";
    ASSERT_EQ(SceneManager::LoadSceneFromText(scene, "anim.json"), std::nullopt);

    Animator* door = GameObject::Find("Door")->GetComponent<Animator>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->controller.file, "door");
    EXPECT_EQ(door->speed, 2.0f);
    // The scene gave only the name "Guide"; the handle must be equal to one found by that name.
    EXPECT_EQ(door->overrideController, AnimatorOverrideController::Find("Guide"));
    door->SetBool("OpenDoor", true);
    world.Frame(kFrame);
    EXPECT_TRUE(door->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    world.RunFrames(3, kFrame);  // 0.5 s at speed 2: three frames reach the end
    // At speed 2 the 0.5 s state is over after 0.25 s, and its event at time 1 must fire just
    // once.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Say open"}));

    Animator* guide = GameObject::Find("Guide")->GetComponent<Animator>();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->ikPass);
    EXPECT_FLOAT_EQ(guide->GetFloat("speed"), 0.4f);
    // Idle comes first in the list, so Walk can only be current because of "defaultState".
    EXPECT_TRUE(guide->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    Transform* head = guide->GetBoneTransform(HumanBodyBones::Head);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->gameObject().name(), "Head");

    // A copy gets its own state machine, from the same data.
    GameObject* copy = Instantiate(door->gameObject());
    Animator* copied = copy->GetComponent<Animator>();
    // The door itself has left Closed and has OpenDoor set to true, so neither the running state
    // nor the parameter values were carried over to the copy.
    EXPECT_TRUE(copied->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    EXPECT_FALSE(copied->GetBool("OpenDoor"));
}

TEST_F(AnimatorSceneTest, BadControllersAreLoadErrors) {
    struct Bad {
        // Raw JSON for the field's value, which is why the file names keep their quotes.
        const char* controller;
        // A part of the expected message, not the whole of it.
        const char* error;
    };
    // The first four cases are file names that cannot be used and a value of the wrong kind; the
    // rest are controllers written in place that break one rule each.
    const Bad cases[] = {
        {R"("nodoor")", "unknown animator controller 'nodoor'"},
        {R"("../door")", "without folder or extension"},
        {R"("broken")", "animation/broken.json: not valid JSON"},
        {R"(12)", "expected a controller file name or a controller"},
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A", "length": 0}]})", "state 'A': \"length\" is seconds above 0"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 'A': defined twice"},
        {R"({"states": [{"name": "A", "events": [{"time": 2, "op": "Say"}]}]})", "needs a time from 0 to 1"},
        {R"({"states": [{"name": "A", "events": [{"time": 0.5}]}]})", "needs \"op\""},
        {R"({"states": [{"name": "A", "events": [{"time": 0.5, "op": "Say", "arg": {"object": "Door"}}]}]})",
         "a number, string or bool"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "unknown state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})",
         "\"to\" names no state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "X", "to": "A", "hasExitTime": true}]})",
         "\"from\" names no state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "needs conditions or an exit time"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "p"}]}]})",
         "unknown parameter 'p'"},
        {R"({"parameters": [{"name": "p", "type": "bool"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "p", "mode": "greater"}]}]})",
         "does not fit bool parameter 'p'"},
        {R"({"parameters": [{"name": "p", "type": "float"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "p", "mode": "sideways"}]}]})",
         "unknown value 'sideways'"},
        {R"({"parameters": [{"name": "p", "type": "trigger", "default": true}], "states": [{"name": "A"}]})",
         "a trigger has no default"},
        {R"({"parameters": [{"name": "p", "type": "int", "default": 0.5}], "states": [{"name": "A"}]})",
         "expected a whole number"},
        {R"({"parameters": [{"name": "p", "type": "colour"}], "states": [{"name": "A"}]})", "unknown value 'colour'"},
        {R"({"states": [{"name": "A", "lenght": 1}]})", "unknown field"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.controller);
        const std::string scene = std::string(R"({"name": "bad", "objects": [{"name": "Box", "components": [)"
                                              R"({"type": "Animator", "fields": {"controller": )") +
                                  c.controller + "}}]}]}";
        auto error = SceneManager::LoadSceneFromText(scene, "bad_anim.json");
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        // Besides the reason, the message has to name the scene file and the object, so that the
        // bad data can be found.
        EXPECT_NE(error->find("bad_anim.json"), std::string::npos) << *error;
        EXPECT_NE(error->find("Box"), std::string::npos) << *error;
    }
    // Here the first member holds the component's whole "fields" object and not just a controller.
    const Bad fields[] = {
        {R"({"overrideController": "Nope"})", "unknown override set 'Nope'"},
        {R"({"bones": [{"bone": "Tail", "path": "x"}]})", "unknown value 'Tail'"},
    };
    for (const Bad& c : fields) {
        SCOPED_TRACE(c.controller);
        const std::string scene = std::string(R"({"name": "bad", "objects": [{"name": "Box", "components": [)"
                                              R"({"type": "Animator", "fields": )") +
                                  c.controller + "}]}]}";
        auto error = SceneManager::LoadSceneFromText(scene, "bad_anim.json");
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    }
    // None of the refused scenes may leave an animator behind.
    EXPECT_EQ(FindObjectOfType<Animator>(), nullptr);
}

// Found by fuzzing: a parameter type given as a number outside the four was taken, an int default
// too big for an int was cast out of range, and clip lengths that overflow or vanish as floats were
// taken as infinite or zero.
TEST_F(AnimatorTest, NumbersOutsideWhatTheControllerAndClipsHoldAreErrors) {
    AnimatorController controller;
    auto error = AnimatorController::FromText(R"({"parameters": [{"name": "p", "type": 7}], "states": [{"name": "A"}]})",
                                              "c.json", controller);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("parameter 'p' has an unknown type"), std::string::npos) << *error;
    // An int holds -2147483648 to 2147483647, so all three are whole numbers that do not fit.
    for (const char* d : {"1e300", "3000000000", "-3000000000"}) {
        const std::string text = std::string(R"({"parameters": [{"name": "p", "type": "int", "default": )") + d +
                                 R"(}], "states": [{"name": "A"}]})";
        error = AnimatorController::FromText(text, "c.json", controller);
        ASSERT_TRUE(error) << d;
        EXPECT_NE(error->find("out of range"), std::string::npos) << *error;
    }
    // A type may be given as a number inside the range, and the lowest int is still a valid
    // default.
    EXPECT_FALSE(AnimatorController::FromText(
        R"({"parameters": [{"name": "p", "type": 2}, {"name": "n", "type": "int", "default": -2147483648}], "states": [{"name": "A"}]})",
        "c.json", controller));
    // Index 1 is "n", the second parameter in the text.
    EXPECT_EQ(controller.def.parameters[1].defaultInt, -2147483648);

    // As a float, 1e300 overflows to infinity and 1e-60 drops to 0; neither can be a clip's
    // length.
    for (const char* text : {R"({"Idle": 1e300})", R"({"Idle": 1e-60})"}) {
        error = AnimationClipTable::LoadFromText(text, "clips.json");
        ASSERT_TRUE(error) << text;
        EXPECT_NE(error->find("clip 'Idle' needs a length"), std::string::npos) << *error;
    }
    // The refused loads left the table as SetUp filled it, with Idle at 2 s.
    EXPECT_FLOAT_EQ(AnimationClip::Find("Idle").length(), 2.0f);
}

}  // namespace
