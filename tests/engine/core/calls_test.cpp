// Delayed calls, messages and event lists: calls by operation name.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "recorder.h"

using namespace engine;
using testing_fixtures::Joined;
using testing_fixtures::Recorder;

namespace {

// Gives each test its own world with one object "C" and a started Recorder. Joined returns what
// was recorded since the last call and empties it, so a bare Joined() discards events a test does
// not care about.
class Calls : public ::testing::Test {
protected:
    void SetUp() override {
        object = GameObject::Create("C");
        rec = object->AddComponent<Recorder>();
        // A frame of zero length runs Start without using up any time, so the delays in the tests
        // count from zero.
        world.Frame(0.0f);  // past Start
        Joined();
        Log::Clear();
    }
    World world;
    GameObject* object = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(Calls, DelayedCallReachesADisabledComponentInScaledTime) {
    rec->SetEnabled(false);
    // Drops the OnDisable caused by the line above.
    Joined();
    rec->Invoke("Ping", 0.25f);
    EXPECT_TRUE(rec->IsInvoking("Ping"));
    // Two frames reach 0.2, short of the 0.25 delay. The five frames at scale 0 add nothing, and
    // the last frame reaches 0.3, where the call comes.
    world.Frame(0.1f);
    world.Frame(0.1f);
    EXPECT_EQ(Joined(), "");
    Time::SetTimeScale(0);
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);
    EXPECT_EQ(Joined(), "") << "scaled time stands still";
    Time::SetTimeScale(1);
    world.Frame(0.1f);
    EXPECT_EQ(Joined(), "C:Ping");
    EXPECT_FALSE(rec->IsInvoking("Ping"));
}

TEST_F(Calls, RepeatingAndCancelledCalls) {
    rec->InvokeRepeating("Ping", 0.1f, 0.2f);
    for (int i = 0; i < 6; ++i) world.Frame(0.1f);  // due at 0.1, 0.3, 0.5
    EXPECT_EQ(Joined(), "C:Ping,C:Ping,C:Ping");
    rec->CancelInvoke("Ping");
    // Without the cancel, calls would come at 0.7, 0.9 and 1.1 within these frames.
    for (int i = 0; i < 6; ++i) world.Frame(0.1f);
    EXPECT_EQ(Joined(), "");
    rec->Invoke("NoSuchOp", 0);
    // No frame has run since Invoke, so an unknown name is reported when the call is requested and
    // not when it is due.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NoSuchOp"));
}

TEST_F(Calls, ADestroyedTargetsPendingCallsAndRoutinesNeverRun) {
    rec->Invoke("Ping", 0.1f);
    // The recorder is a parameter and not a capture because a coroutine keeps its parameters in
    // its own frame, while captures live in the lambda object.
    auto later = [](Recorder& r) -> Routine {
        co_await WaitForSeconds(0.1f);
        r.Note("routine");
    };
    rec->StartCoroutine(later(*rec));
    rec->InvokeRepeating("Ping", 0.05f, 0.1f);
    Destroy(object);
    EXPECT_FALSE(rec->IsInvoking("Ping")) << "a destroyed target's calls are over at once";
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);
    // All three were due by the first frame, at 0.05 and 0.1, yet only the teardown is recorded.
    EXPECT_EQ(Joined(), "C:OnDisable,C:OnDestroy");

    // A destroyed component alone: its object lives on, its calls never come.
    GameObject* other = GameObject::Create("D");
    auto* a = other->AddComponent<Recorder>();
    auto* b = other->AddComponent<Recorder>();
    b->label = "b";
    world.Frame(0.0f);
    Joined();
    a->InvokeRepeating("Ping", 0.05f, 0.1f);
    // Delays count from here: a is due at 0.05 and 0.15, b once at 0.15. The first frame reaches
    // 0.1, so just a's first call comes.
    b->Invoke("Ping", 0.15f);
    world.Frame(0.1f);
    EXPECT_EQ(Joined(), "D:Ping");
    // Destroys a alone. In the next frame both would be due at 0.15, but only b's call runs,
    // followed by a's teardown.
    Destroy(static_cast<Component*>(a));
    for (int i = 0; i < 3; ++i) world.Frame(0.1f);
    EXPECT_EQ(Joined(), "D.b:Ping,D:OnDisable,D:OnDestroy") << "the call of the frame, then the end of frame";
}

TEST_F(Calls, MessagesReachEveryReceiverAndNoReceiverIsFine) {
    auto* second = object->AddComponent<Recorder>();
    second->label = "two";
    Joined();
    object->SendMessage("Add", 3);
    EXPECT_EQ(Joined(), "C:Add3,C.two:Add3");
    GameObject* bare = GameObject::Create("Bare");
    bare->SendMessage("Add", 3);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "Add")) << "an object with no receiver is fine";
    // The last argument makes a receiver required, which turns the silent case above into an
    // error.
    bare->SendMessage("Add", 3, true);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no receiver"));
}

TEST_F(Calls, ArgumentsMustFitTheOperation) {
    struct Case {
        const char* op;
        Value arg;
        const char* expectCall;  // nullptr: refused with an error
    };
    const Case cases[] = {
        {"Add", 2, "C:Add2"},
        {"Add", 2.5f, nullptr},            // no silent narrowing
        {"Add", std::string("x"), nullptr},
        {"Add", Value{}, nullptr},         // missing argument
        {"Scale", 2, "C:Scale20"},         // a whole number is a fine float
        {"Ping", 7, "C:Ping"},             // an extra argument is ignored
    };
    for (const Case& c : cases) {
        // Several refused cases share the name "Add", so an old error left in the log would
        // satisfy the check for the next one.
        Log::Clear();
        // The return value, the recorded call and the logged error must agree: either the
        // operation ran without an error, or it was refused and nothing was recorded.
        EXPECT_EQ(rec->type().Call(*rec, c.op, c.arg), c.expectCall != nullptr) << c.op << " " << DescribeValue(c.arg);
        EXPECT_EQ(Joined(), c.expectCall ? c.expectCall : "") << c.op;
        EXPECT_EQ(Log::Contains(LogLevel::Error, c.op), c.expectCall == nullptr) << c.op;
    }
}

TEST_F(Calls, EventListsCallInOrderWithTheirArguments) {
    // The first entry's target, Panel, is defined after Button, so targets cannot depend on the
    // order in the file. Entries without a "component" still reach the Recorder that has the
    // operation.
    ASSERT_FALSE(SceneManager::LoadSceneFromText(R"({"objects": [
      {"name": "Button", "components": [{"type": "Recorder", "fields": {"onPing": [
         {"target": "Panel", "component": "Recorder", "op": "Add", "arg": 5},
         {"target": "Panel", "op": "Scale", "arg": 0.5},
         {"target": "Panel", "component": "GameObject", "op": "SetActive", "arg": false},
         {"target": "Button/Child", "op": "Ping"}]}}],
       "children": [{"name": "Child", "components": [{"type": "Recorder", "fields": {"label": "c"}}]}]},
      {"name": "Panel", "components": [{"type": "Recorder"}]}]})",
                                                  "events.json"));
    Joined();
    // Ping records itself and then runs its list. Switching Panel off shows as Panel:OnDisable
    // between the calls, so the entries run at once and one by one.
    GameObject::Find("Button")->GetComponent<Recorder>()->Ping();
    EXPECT_EQ(Joined(), "Button:Ping,Panel:Add5,Panel:Scale5,Panel:OnDisable,Child.c:Ping");
}

}  // namespace
