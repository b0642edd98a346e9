// The step compares only what moved: a static collider moved by code (itself or through an
// ancestor) is seen by the next step, a still world compares nothing, and one mover among many
// triggers compares only itself.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/physics_world_3d.h"
#include "tests/engine/physics/recorder.h"

namespace {

using namespace engine;
using physics_test::Recorder;
using physics_test::TakeLog;
using Lines = std::vector<std::string>;

// Root (0,0,0) -> Arm (4,0,0) -> Zone (4,0,0): the zone starts at x = 8, the body sits at the
// origin with radius 0.5. Each move brings the zone over the body in one call.
struct Rig {
    GameObject* root;
    GameObject* arm;
    GameObject* zone;
};

struct Move {
    const char* name;
    std::function<void(Rig&)> apply;
};

const Move kMoves[] = {
    {"zone world position", [](Rig& r) { r.zone->transform().SetPosition({0.8f, 0, 0}); }},
    {"zone local position", [](Rig& r) { r.zone->transform().SetLocalPosition({-3.2f, 0, 0}); }},
    {"arm position", [](Rig& r) { r.arm->transform().SetPosition({-3.2f, 0, 0}); }},
    {"arm turned half round", [](Rig& r) { r.arm->transform().SetLocalEulerAngles({0, 0, 180}); }},
    {"root position", [](Rig& r) { r.root->transform().SetLocalPosition({-7.2f, 0, 0}); }},
};

Rig MakeRig(World& w) {
    Rig r;
    r.root = w.CreateObject("Root");
    r.arm = w.CreateObject("Arm", &r.root->transform());
    r.arm->transform().SetLocalPosition({4, 0, 0});
    r.zone = w.CreateObject("Zone", &r.arm->transform());
    r.zone->transform().SetLocalPosition({4, 0, 0});
    r.zone->AddComponent<Recorder>();
    return r;
}

TEST(Moves, StaticColliderMovedByCodeOrThroughAnAncestorIsSeenByTheNextStep3D) {
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.name);
        World w;
        TakeLog();
        auto* physics = PhysicsWorld3D::Current();
        GameObject* body = w.CreateObject("Body");
        body->AddComponent<Rigidbody>()->isKinematic = true;
        body->AddComponent<SphereCollider>();
        body->AddComponent<Recorder>();
        Rig rig = MakeRig(w);
        rig.zone->AddComponent<SphereCollider>()->isTrigger = true;
        w.Frame(0.02f);
        w.Frame(0.02f);
        EXPECT_EQ(TakeLog(), Lines{});
        EXPECT_EQ(physics->syncedLastPass(), 0u) << "nothing moved";
        m.apply(rig);
        w.Frame(0.02f);
        EXPECT_EQ(TakeLog(), (Lines{"Body TriggerEnter Zone", "Zone TriggerEnter Body"}));
        EXPECT_EQ(physics->syncedLastPass(), 1u) << "the zone alone";
    }
}

TEST(Moves, StaticColliderMovedByCodeOrThroughAnAncestorIsSeenByTheNextStep2D) {
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.name);
        World w;
        TakeLog();
        auto* physics = PhysicsWorld2D::Current();
        GameObject* body = w.CreateObject("Body");
        body->AddComponent<Rigidbody2D>()->gravityScale = 0;
        body->AddComponent<CircleCollider2D>();
        body->AddComponent<Recorder>();
        Rig rig = MakeRig(w);
        rig.zone->AddComponent<CircleCollider2D>()->isTrigger = true;
        w.Frame(0.02f);
        w.Frame(0.02f);
        EXPECT_EQ(TakeLog(), Lines{});
        EXPECT_EQ(physics->syncedLastPass(), 0u) << "nothing moved but what Box2D moves";
        m.apply(rig);
        w.Frame(0.02f);
        EXPECT_EQ(TakeLog(), (Lines{"Body TriggerEnter2D Zone", "Zone TriggerEnter2D Body"}));
        EXPECT_EQ(physics->syncedLastPass(), 1u) << "the zone alone";
    }
}

class Count : public Component {
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};

TEST(Moves, OneMoverAmongManyTriggersComparesOnlyWhatMoved3D) {
    World w;
    auto* physics = PhysicsWorld3D::Current();
    // 400 trigger boxes on a 20 x 20 grid, 4 apart; ten of them hang under one group object.
    GameObject* group = w.CreateObject("Group");
    for (int i = 0; i < 400; ++i) {
        GameObject* o = w.CreateObject("Zone", i < 10 ? &group->transform() : nullptr);
        o->transform().SetPosition({float(i % 20) * 4, 0, float(i / 20) * 4 + 8});
        auto* c = o->AddComponent<BoxCollider>();
        c->isTrigger = true;
        c->size = {2, 2, 2};
    }
    GameObject* player = w.CreateObject("Player");
    player->AddComponent<Rigidbody>()->isKinematic = true;
    player->AddComponent<SphereCollider>();
    auto* count = player->AddComponent<Count>();
    w.Frame(0.02f);
    EXPECT_EQ(physics->syncedLastPass(), 401u) << "the first step reads every new collider";
    for (int i = 0; i < 3; ++i) {
        w.Frame(0.02f);
        EXPECT_EQ(physics->syncedLastPass(), 0u);
    }
    player->transform().SetPosition({40, 0, 48});  // onto the zone of row 10, column 10
    w.Frame(0.02f);
    EXPECT_EQ(physics->syncedLastPass(), 1u);
    EXPECT_EQ(count->enters, 1);
    group->transform().SetPosition({0, 0, -8});  // the first row of ten moves to z = 0
    player->transform().SetPosition({8, 0, 0});  // where the third of them now is
    w.Frame(0.02f);
    EXPECT_EQ(physics->syncedLastPass(), 11u);
    EXPECT_EQ(count->enters, 2);
    w.Frame(0.02f);
    EXPECT_EQ(physics->syncedLastPass(), 0u);
}

// A move of an object with nothing of the 2D world on it stops there unless something sits below:
// a collider re-parented under such an object must still follow it, and join a body it gets.
TEST(Moves, ColliderReParentedUnderANewObjectFollowsItAndJoinsItsBody2D) {
    struct Case {
        const char* name;
        bool body;  // the new parent gets a kinematic body in the frame of the re-parenting
    };
    for (const Case c : {Case{"moved later by code", false}, Case{"carried by its new body", true}}) {
        SCOPED_TRACE(c.name);
        World w;
        TakeLog();
        auto* physics = PhysicsWorld2D::Current();
        GameObject* body = w.CreateObject("Body");
        // Box2D takes a body at most 2 units a step: the carried zone stops 1.4 units short of this one.
        if (c.body) body->transform().SetPosition({6.6f, 0, 0});
        body->AddComponent<Rigidbody2D>()->gravityScale = 0;
        body->AddComponent<CircleCollider2D>();
        body->AddComponent<Recorder>();
        Rig rig = MakeRig(w);
        rig.zone->AddComponent<CircleCollider2D>()->isTrigger = true;
        w.Frame(0.02f);
        GameObject* carrier = w.CreateObject("Carrier");
        rig.zone->transform().SetParent(&carrier->transform());  // still at x = 8
        if (c.body) {
            auto* rb = carrier->AddComponent<Rigidbody2D>();
            rb->bodyType = RigidbodyType2D::Kinematic;
            rb->velocity = {-75, 0};  // 1.5 units in the coming step, the zone with it
            w.Frame(0.02f);
            EXPECT_EQ(TakeLog(), (Lines{"Body TriggerEnter2D Zone", "Zone TriggerEnter2D Body"}));
            continue;
        }
        w.Frame(0.02f);
        EXPECT_EQ(TakeLog(), Lines{});
        carrier->transform().SetPosition({-7.2f, 0, 0});
        w.Frame(0.02f);
        EXPECT_EQ(TakeLog(), (Lines{"Body TriggerEnter2D Zone", "Zone TriggerEnter2D Body"}));
        EXPECT_EQ(physics->syncedLastPass(), 1u) << "the zone alone";
    }
}

TEST(Moves, BodiesMovedByBox2DAreNotComparedAgain2D) {
    World w;
    auto* physics = PhysicsWorld2D::Current();
    for (int i = 0; i < 200; ++i) {
        GameObject* o = w.CreateObject("Sight");
        o->transform().SetPosition({float(i % 20) * 3, float(i / 20) * 3 + 10, 0});
        auto* c = o->AddComponent<CircleCollider2D>();
        c->isTrigger = true;
        c->radius = 1;
    }
    std::vector<Count*> counts;
    for (int i = 0; i < 20; ++i) {
        GameObject* o = w.CreateObject("Enemy");
        o->transform().SetPosition({float(i) * 3, 0, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->velocity = {0, 5};  // up through a column of sights
        o->AddComponent<CircleCollider2D>()->radius = 0.3f;
        counts.push_back(o->AddComponent<Count>());
    }
    w.Frame(0.02f);
    EXPECT_EQ(physics->syncedLastPass(), 220u) << "the first step reads every new collider";
    for (int i = 0; i < 100; ++i) {  // two seconds: ten units up, into the first rows
        w.Frame(0.02f);
        ASSERT_EQ(physics->syncedLastPass(), 0u) << "step " << i;
    }
    for (Count* c : counts) EXPECT_GE(c->enters, 1) << "the enemies did move into the sights";
    GameObject::Find("Sight")->transform().SetPosition({100, 100, 0});
    w.Frame(0.02f);
    EXPECT_EQ(physics->syncedLastPass(), 1u);
}

TEST(Moves, BodyUnderABodyMovedByBox2DFollowsItsParent2D) {
    World w;
    GameObject* carrier = w.CreateObject("Carrier");
    auto* rb = carrier->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->velocity = {10, 0};
    carrier->AddComponent<CircleCollider2D>()->radius = 0.25f;
    GameObject* rider = w.CreateObject("Rider", &carrier->transform());
    rider->transform().SetLocalPosition({0, 5, 0});
    rider->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;  // never written back
    rider->AddComponent<CircleCollider2D>()->radius = 0.5f;
    w.RunFrames(25, 0.02f);  // half a second: the carrier is at x = 5
    const float x = carrier->transform().position().x;
    ASSERT_NEAR(x, 5.0f, 1e-3f);
    ASSERT_NEAR(rider->transform().position().x, x, 1e-5f);
    Physics2D::SyncTransforms();
    const RaycastHit2D hit = Physics2D::Raycast({-10, 5}, {1, 0}, 100, Physics2D::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Rider");
    EXPECT_NEAR(hit.point.x, x - 0.5f, 1e-3f) << "the rider's body went where its parent took it";
}

}  // namespace

namespace {

TEST(Moves, ALayerChangeOfAStillColliderIsSeenByTheNextStep) {
    World w;
    TakeLog();
    const int player = 8, rcc = 9;
    LayerMask::SetName(player, "Player");
    LayerMask::SetName(rcc, "RCC");
    Physics::IgnoreLayerCollision(player, rcc, true);
    GameObject* body = w.CreateObject("Body");
    body->SetLayer(player);
    body->AddComponent<Rigidbody>()->isKinematic = true;
    body->AddComponent<SphereCollider>();
    body->AddComponent<Recorder>();
    GameObject* zone = w.CreateObject("Zone");
    zone->AddComponent<SphereCollider>()->isTrigger = true;
    zone->AddComponent<Recorder>();
    w.Frame(0.02f);
    EXPECT_EQ(TakeLog(), (Lines{"Body TriggerEnter Zone", "Zone TriggerEnter Body"}));
    zone->SetLayer(rcc);  // nothing moves, but the pair is now switched off
    w.Frame(0.02f);
    EXPECT_EQ(TakeLog(), (Lines{"Body TriggerExit Zone", "Zone TriggerExit Body"}));
    Physics::IgnoreLayerCollision(player, rcc, false);
}

}  // namespace
