// 3D contacts on Bullet through real frames: which pairings report, the layer switch, delivery
// while handlers destroy and deactivate, and the exit a leaving collider gives its partners.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/recorder.h"

namespace {

using namespace engine;
using physics_test::Recorder;
using physics_test::TakeLog;
using Lines = std::vector<std::string>;

// Which Rigidbody an object gets from Make. None adds no component, so the collider is a static
// one; the other two differ just in isKinematic.
enum class Body { None, Kinematic, Dynamic };

// Builds one participant with default collider sizes, a sphere of radius 0.5 or a box 1 wide, so a
// test can work out overlaps from the positions alone. Gravity is off on its body, so a body moves
// when the test moves it, unless a solid contact pushes it.
GameObject* Make(World& w, const std::string& name, Vector3 position, bool trigger, Body body, bool sphere = true) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(position);
    if (body != Body::None) {
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = body == Body::Kinematic;
        rb->useGravity = false;
    }
    // Both branches are cast to Collider* because the conditional operator needs one common type,
    // and two pointers to different derived classes do not convert to each other.
    Collider* c = sphere ? static_cast<Collider*>(o->AddComponent<SphereCollider>())
                         : static_cast<Collider*>(o->AddComponent<BoxCollider>());
    c->isTrigger = trigger;
    o->AddComponent<Recorder>();
    return o;
}

class Contacts3D : public ::testing::Test {
protected:
    // The recorder log is read without naming a world, so it outlives a test's World. Taking it
    // empties it, which keeps lines left by an earlier test out of the first comparison.
    void SetUp() override { TakeLog(); }
    void Step() { world.Frame(0.02f); }  // exactly one physics step
    // For the tests that play a single scene. The table tests build a World per row instead, so
    // objects of one row cannot touch those of the next.
    World world;
};

// One row: the trigger flag and body of A, then those of B. The text in reports is the first part
// of the callback name, so "Trigger" stands for TriggerEnter and TriggerExit alike.
struct Pairing {
    const char* name;
    bool aTrigger;
    Body aBody;
    bool bTrigger;
    Body bBody;
    const char* reports;  // "Trigger", "Collision" or "" (nothing)
};

// Taken together the rows say: with a trigger in the pair, one side having any body is enough;
// with two solid colliders, one side must be dynamic. So a kinematic body meeting a static
// collider is silent, while the same body meeting a trigger reports.
TEST_F(Contacts3D, EachPairingReportsEnterAndExitToBothSidesOrNothing) {
    const Pairing table[] = {
        {"trigger - dynamic body", true, Body::None, false, Body::Dynamic, "Trigger"},
        {"trigger - kinematic body", true, Body::None, false, Body::Kinematic, "Trigger"},
        {"trigger - static collider", true, Body::None, false, Body::None, ""},
        {"trigger - static trigger", true, Body::None, true, Body::None, ""},
        {"kinematic trigger - kinematic body", true, Body::Kinematic, false, Body::Kinematic, "Trigger"},
        {"dynamic trigger - dynamic trigger", true, Body::Dynamic, true, Body::Dynamic, "Trigger"},
        {"static collider - dynamic body", false, Body::None, false, Body::Dynamic, "Collision"},
        {"static collider - kinematic body", false, Body::None, false, Body::Kinematic, ""},
        {"dynamic body - dynamic body", false, Body::Dynamic, false, Body::Dynamic, "Collision"},
        {"kinematic body - kinematic body", false, Body::Kinematic, false, Body::Kinematic, ""},
        {"kinematic body - dynamic body", false, Body::Kinematic, false, Body::Dynamic, "Collision"},
    };
    for (const auto& p : table) {
        SCOPED_TRACE(p.name);
        World w;
        TakeLog();
        GameObject* a = Make(w, "A", {0, 0, 0}, p.aTrigger, p.aBody);
        GameObject* b = Make(w, "B", {5, 0, 0}, p.bTrigger, p.bBody, false);
        // A reaches to 0.5 and B starts at 4.5, so this frame has to be silent. It shows that the
        // enter after the move comes from the move and not from creating the objects.
        w.Frame(0.02f);
        EXPECT_EQ(TakeLog(), Lines{});
        b->transform().SetPosition({0.7f, 0, 0});  // box half 0.5 + sphere 0.5: overlapping by 0.3
        w.Frame(0.02f);
        const std::string kind = p.reports;
        if (kind.empty()) {
            EXPECT_EQ(TakeLog(), Lines{});
        } else {
            // The order is part of the expectation: A was created first and hears first, for the
            // exit as well.
            EXPECT_EQ(TakeLog(), (Lines{"A " + kind + "Enter B", "B " + kind + "Enter A"}));
        }
        w.Frame(0.02f);
        EXPECT_EQ(TakeLog(), Lines{}) << "no repeat while they stay in touch";
        // A leaves, whereas B did the arriving. In the rows where A has no body this also covers a
        // static collider being moved by its transform.
        a->transform().SetPosition({-10, 0, 0});
        w.Frame(0.02f);
        if (kind.empty()) {
            EXPECT_EQ(TakeLog(), Lines{});
        } else {
            EXPECT_EQ(TakeLog(), (Lines{"A " + kind + "Exit B", "B " + kind + "Exit A"}));
        }
    }
}

// A contact of a child collider is heard by the child's own object and by the object that carries
// the Rigidbody, while the trigger is told of the child and not of the parent.
TEST_F(Contacts3D, ColliderOnAChildBelongsToTheParentsBodyAndReportsToBoth) {
    GameObject* trigger = Make(world, "Trigger", {0, 0, 0}, true, Body::None);
    GameObject* parent = world.CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->AddComponent<Rigidbody>()->isKinematic = true;
    parent->AddComponent<Recorder>();
    GameObject* child = world.CreateObject("Child", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    child->AddComponent<SphereCollider>();
    child->AddComponent<Recorder>();
    GameObject* sibling = world.CreateObject("Sibling", &parent->transform());
    sibling->transform().SetLocalPosition({1.2f, 0, 0});  // overlaps Child: same body, never reports
    sibling->AddComponent<SphereCollider>();
    Step();
    EXPECT_EQ(TakeLog(), Lines{});
    // The collider has no Rigidbody on its own object and finds the one on its parent. That shared
    // body is why Child and Sibling do not report each other.
    EXPECT_EQ(child->GetComponent<SphereCollider>()->attachedRigidbody(), parent->GetComponent<Rigidbody>());

    parent->transform().SetPosition({-1, 0, 0});  // Child lands on the trigger at 0, Sibling at 0.2
    Step();
    // Parent appears twice because it hears once for each of its two colliders. Sibling has no
    // Recorder, so its own callback leaves no line and the list has five entries, not six.
    EXPECT_EQ(TakeLog(), (Lines{"Trigger TriggerEnter Child", "Child TriggerEnter Trigger", "Parent TriggerEnter Trigger",
                                "Trigger TriggerEnter Sibling", "Parent TriggerEnter Trigger"}));
    (void)trigger;
}

// The switch acts on pairs that already touch: turning it on ends them with an exit at the next
// step, and turning it off lets them enter again without either object moving.
TEST_F(Contacts3D, LayerSwitchStopsReportsAndPushOutAndTurnsBackOn) {
    // The names have to be set before NameToLayer can find them two lines below.
    LayerMask::SetName(8, "Player");
    LayerMask::SetName(9, "RCC");
    const int player = LayerMask::NameToLayer("Player"), rcc = LayerMask::NameToLayer("RCC");
    GameObject* body = Make(world, "Body", {0, 0, 0}, false, Body::Kinematic);
    body->SetLayer(player);
    // Zone's centre is 0.5 from Body's and both radii are 0.5, so they overlap by 0.5 from the
    // first step on.
    GameObject* trigger = Make(world, "Zone", {0.5f, 0, 0}, true, Body::None);
    trigger->SetLayer(rcc);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Body TriggerEnter Zone", "Zone TriggerEnter Body"}));

    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(player, rcc));
    Physics::IgnoreLayerCollision(player, rcc, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(rcc, player)) << "the switch is symmetric";
    // Ignoring a pair of layers says nothing about a layer against itself.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(player, player));
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Body TriggerExit Zone", "Zone TriggerExit Body"}));
    body->transform().SetPosition({0.1f, 0, 0});  // moving inside while switched off: still nothing
    Step();
    EXPECT_EQ(TakeLog(), Lines{});

    // Body is at 0.1 and still inside Zone, so the coming enter is due to the switch alone.
    Physics::IgnoreLayerCollision(player, rcc, false);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Body TriggerEnter Zone", "Zone TriggerEnter Body"}));

    // Solid contact too: a falling body passes through a floor on an ignored layer.
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "ignored" : "colliding");
        World w;
        // Set explicitly on both passes, so that neither relies on what the one before it left.
        Physics::IgnoreLayerCollision(player, rcc, ignore);
        GameObject* floor = w.CreateObject("Floor");
        floor->SetLayer(rcc);
        floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
        GameObject* ball = w.CreateObject("Ball");
        ball->SetLayer(player);
        ball->transform().SetPosition({0, 2, 0});
        ball->AddComponent<Rigidbody>();
        ball->AddComponent<SphereCollider>();
        w.RunFrames(100, 0.02f);
        if (ignore) {
            // 100 frames are 2 s, in which free fall covers about 19.6 m. From a height of 2 the
            // ball ends near -17.6, far below this bound.
            EXPECT_LT(ball->transform().position().y, -5.0f);
        } else {
            EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f) << "rests on the floor's top (0.5) + radius";
        }
    }
}

TEST_F(Contacts3D, DynamicBodyFallsLandsOnceAndKinematicStays) {
    GameObject* floor = world.CreateObject("Floor");
    floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
    floor->AddComponent<Recorder>();
    GameObject* ball = world.CreateObject("Ball");
    ball->transform().SetPosition({0, 3, 0});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Recorder>();
    GameObject* held = world.CreateObject("Held");
    held->transform().SetPosition({3, 3, 0});
    // Gravity is left at its default, the one that makes Ball fall, so isKinematic alone keeps
    // this body up.
    held->AddComponent<Rigidbody>()->isKinematic = true;
    held->AddComponent<SphereCollider>();
    // Ball has 2 m to fall before it touches, which takes about 0.64 s. The rest of the 3 s lets
    // it settle.
    world.RunFrames(150, 0.02f);
    const auto log = TakeLog();
    // An assertion, because the next lines index the log. More than two lines are accepted; just
    // the first two are fixed.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Floor CollisionEnter Ball");
    EXPECT_EQ(log[1], "Ball CollisionEnter Floor");
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity.y, 0.0f, 0.5f);
    // Compared exactly, unlike the ball: the simulation must not write to a kinematic body's
    // position at all.
    EXPECT_EQ(held->transform().position().y, 3.0f);
}

// A collider without a body still has to follow its transform, both when it is moved and when it
// is scaled.
TEST_F(Contacts3D, StaticColliderMovedByCodeMovesInTheWorld) {
    GameObject* body = Make(world, "Body", {0, 0, 0}, false, Body::Kinematic);
    GameObject* zone = Make(world, "Zone", {20, 0, 0}, true, Body::None, false);
    Step();
    EXPECT_EQ(TakeLog(), Lines{});
    zone->transform().SetPosition({0.8f, 0, 0});  // box from 0.3 to 1.3, sphere up to 0.5
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Body TriggerEnter Zone", "Zone TriggerEnter Body"}));
    // The box keeps its centre at 0.8 and now spans 0.75 to 0.85, while the sphere ends at 0.5, so
    // a gap of 0.25 opens.
    zone->transform().SetLocalScale({0.1f, 0.1f, 0.1f});  // shrinks away from the sphere
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Body TriggerExit Zone", "Zone TriggerExit Body"}));
    (void)body;
}

// One way for a handler to remove the other object, with the whole log of the frame in which it
// happens.
struct HandlerAction {
    const char* name;
    bool destroy;  // otherwise deactivate
    Lines expected;
};

TEST_F(Contacts3D, HandlerRemovingTheOtherObjectDuringDelivery) {
    // Gate and Alarm (static triggers) both catch Intruder in one step. Gate's handler removes it.
    const HandlerAction table[] = {
        // Destroyed: it hears nothing more, Alarm still learns it came; the exits come when it is
        // really gone at the end of the frame.
        {"destroy", true,
         {"Gate TriggerEnter Intruder", "Alarm TriggerEnter Intruder", "Gate TriggerExit Intruder",
          "Alarm TriggerExit Intruder"}},
        // Deactivated: it leaves at once, so Alarm's enter is dropped and Gate gets its exit in
        // the same delivery.
        {"deactivate", false, {"Gate TriggerEnter Intruder", "Gate TriggerExit Intruder"}},
    };
    for (const auto& action : table) {
        SCOPED_TRACE(action.name);
        World w;
        TakeLog();
        GameObject* gate = Make(w, "Gate", {0, 0, 0}, true, Body::None);
        Make(w, "Alarm", {0.4f, 0, 0}, true, Body::None);
        GameObject* intruder = Make(w, "Intruder", {10, 0, 0}, false, Body::Kinematic);
        const bool destroy = action.destroy;
        // Gate alone reacts, and it hears before Alarm. So the removal happens while Alarm's enter
        // for the same object is still waiting to be delivered.
        gate->GetComponent<Recorder>()->react = [destroy](const std::string& callback, GameObject& other) {
            // Gate also hears the exit that its own action causes. Without this check it would
            // remove the object a second time from inside that exit.
            if (callback != "TriggerEnter") return;
            if (destroy) Destroy(&other);
            else other.SetActive(false);
        };
        w.Frame(0.02f);
        // At 0.2 Intruder is 0.2 from Gate and 0.2 from Alarm, so one step finds both pairs. Gate
        // and Alarm overlap too, but two static triggers report nothing.
        intruder->transform().SetPosition({0.2f, 0, 0});
        w.Frame(0.02f);
        EXPECT_EQ(TakeLog(), action.expected);
        // A few more frames show that nothing is delivered late or twice after the removal.
        w.RunFrames(3, 0.02f);
        EXPECT_EQ(TakeLog(), Lines{});
    }
}

// One way of leaving a contact. The action gets both objects, so a row can take away the trigger
// as well as the body inside it.
struct Leaving {
    const char* name;
    std::function<void(GameObject& inside, GameObject& zone)> leave;
    Lines expected;  // right after `leave` and the end of that frame
};

// Who hears the exit depends on what left. A deactivated or destroyed object hears nothing, but
// one that merely lost its collider is still active, so in that row both sides hear it.
TEST_F(Contacts3D, LeavingColliderGivesItsPartnersTheirExitAtOnce) {
    const Leaving table[] = {
        {"object deactivated", [](GameObject& inside, GameObject&) { inside.SetActive(false); },
         {"Zone TriggerExit Inside"}},
        {"object destroyed", [](GameObject& inside, GameObject&) { Destroy(&inside); }, {"Zone TriggerExit Inside"}},
        {"collider disabled",
         [](GameObject& inside, GameObject&) { inside.GetComponent<SphereCollider>()->SetEnabled(false); },
         {"Zone TriggerExit Inside", "Inside TriggerExit Zone"}},
        {"trigger deactivated", [](GameObject&, GameObject& zone) { zone.SetActive(false); },
         {"Inside TriggerExit Zone"}},
        {"parent of the trigger destroyed", [](GameObject&, GameObject& zone) { Destroy(&zone.transform().root().gameObject()); },
         {"Inside TriggerExit Zone"}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        World w;
        TakeLog();
        // A parent for Zone, needed by the row that destroys the trigger through the root of its
        // hierarchy.
        GameObject* root = w.CreateObject("Root");
        GameObject* zone = w.CreateObject("Zone", &root->transform());
        zone->AddComponent<BoxCollider>()->isTrigger = true;
        zone->AddComponent<Recorder>();
        GameObject* inside = Make(w, "Inside", {0, 0, 0}, false, Body::Kinematic);
        w.Frame(0.02f);
        EXPECT_EQ(TakeLog(), (Lines{"Zone TriggerEnter Inside", "Inside TriggerEnter Zone"}));
        c.leave(*inside, *zone);
        // Destroy takes effect at the end of a frame, so those rows need this one. The log is read
        // after it for all rows, which also picks up exits delivered during the action itself.
        w.Frame(0.02f);
        EXPECT_EQ(TakeLog(), c.expected);
        w.RunFrames(2, 0.02f);
        EXPECT_EQ(TakeLog(), Lines{}) << "no second exit";
    }
}

TEST_F(Contacts3D, ComingBackAfterDeactivationEntersAgain) {
    Make(world, "Zone", {0, 0, 0}, true, Body::None, false);
    GameObject* inside = Make(world, "Inside", {0, 0, 0}, false, Body::Kinematic);
    Step();
    TakeLog();
    inside->SetActive(false);
    // No step runs between the deactivation and this check, so the exit has to come from within
    // SetActive.
    EXPECT_EQ(TakeLog(), Lines{"Zone TriggerExit Inside"}) << "delivered at the moment it leaves";
    // Neither object has moved. The pair must count as new because its collider went away, not
    // because the positions changed.
    inside->SetActive(true);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Zone TriggerEnter Inside", "Inside TriggerEnter Zone"}));
}

// With time stopped no physics step runs, so gravity does not act and an overlap created meanwhile
// goes unreported until time runs again.
TEST_F(Contacts3D, NothingAtTimeScaleZero) {
    Make(world, "Zone", {0, 0, 0}, true, Body::None);
    GameObject* ball = Make(world, "Ball", {0, 5, 0}, false, Body::Dynamic);
    // Make turned gravity off. It has to be on here, or the unchanged height would prove nothing.
    ball->GetComponent<Rigidbody>()->useGravity = true;
    Time::SetTimeScale(0);
    world.RunFrames(10, 0.02f);
    EXPECT_EQ(ball->transform().position().y, 5.0f);
    // Puts Ball right inside Zone during the pause. The single step after the pause must then find
    // the overlap.
    ball->transform().SetPosition({0, 0, 0});
    world.RunFrames(10, 0.02f);
    EXPECT_EQ(TakeLog(), Lines{});
    Time::SetTimeScale(1);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
}

}  // namespace
