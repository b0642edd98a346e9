// The 3D broadphase keeps static colliders in a tree of their own: statics piled on one spot still
// meet every body that comes among them, whether the body arrives, rests there while they appear,
// or they are moved onto it; queries see a static the moment it is added; and the static tree
// stays shallow however the statics are laid out (a long branch is what made creation quadratic).
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/broadphase_3d.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/recorder.h"

namespace {

using namespace engine;
using physics_test::Recorder;
using physics_test::TakeLog;

class Broadphase3DTest : public ::testing::Test {
protected:
    void SetUp() override { TakeLog(); }
    void Step() { world.Frame(0.02f); }
    GameObject* Static(const std::string& name, Vector3 at, bool trigger) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->isTrigger = trigger;
        return o;
    }
    GameObject* Body(Vector3 at) {
        GameObject* o = world.CreateObject("Body");
        o->transform().SetPosition(at);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        o->AddComponent<SphereCollider>()->radius = 0.4f;
        o->AddComponent<Recorder>();
        return o;
    }
    static int Count(const std::vector<std::string>& log, const std::string& what) {
        int n = 0;
        for (const auto& line : log) n += line.find(what) != std::string::npos;
        return n;
    }
    World world;
};

TEST_F(Broadphase3DTest, StaticsOnOneSpotMeetABodyHoweverItComesAmongThem) {
    constexpr int kPile = 300;
    for (int i = 0; i < kPile; ++i) Static("Zone", {0, 0, 0}, true);
    GameObject* body = Body({20, 0, 0});
    Step();
    EXPECT_TRUE(TakeLog().empty()) << "statics never report to each other";

    body->transform().SetPosition({0.2f, 0, 0});  // the body walks in
    Step();
    EXPECT_EQ(Count(TakeLog(), "Body TriggerEnter Zone"), kPile);
    for (int i = 0; i < 5; ++i) Step();  // at rest long enough for Bullet to file it as still

    // New statics appear where the body rests, and one is moved onto it from afar.
    for (int i = 0; i < 10; ++i) Static("Late", {0, 0, 0}, true);
    GameObject* far = Static("Moved", {0, 0, 50}, true);
    Step();
    far->transform().SetPosition({0, 0, 0.5f});
    Step();
    auto log = TakeLog();
    EXPECT_EQ(Count(log, "Body TriggerEnter Late"), 10);
    EXPECT_EQ(Count(log, "Body TriggerEnter Moved"), 1);

    body->transform().SetPosition({20, 0, 0});
    Step();
    EXPECT_EQ(Count(TakeLog(), "Body TriggerExit"), kPile + 11);
}

TEST_F(Broadphase3DTest, QueriesSeeAStaticAtOnceAndNotOnceItIsGone) {
    GameObject* wall = Static("Wall", {0, 0, 5}, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20)) << "added this frame, before any step";
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f).size(), 1u);
    // Made and dropped before a step, one after another and out of order.
    GameObject* a = Static("A", {0, 0, 2}, false);
    GameObject* b = Static("B", {0, 0, 3}, false);
    world.Destroy(a);
    world.Destroy(b);
    world.Destroy(wall);
    Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
}

// Through a plain Bullet collision world, so the tree can be read back.
TEST(Broadphase3DTree, StaysShallowForPilesRowsAndGrids) {
    struct Layout {
        const char* name;
        int count;
        btVector3 (*at)(int);
    };
    const Layout layouts[] = {
        {"a pile on one spot", 20000, [](int) { return btVector3(0, 0, 0); }},
        {"a row", 20000, [](int i) { return btVector3(btScalar(i) * 3, 0, 0); }},
        {"a grid", 20000, [](int i) { return btVector3(btScalar(i % 141) * 3, 0, btScalar(i / 141) * 3); }},
        {"a few at a time", 2000, [](int i) { return btVector3(btScalar(i) * 3, 0, 0); }},
    };
    for (const Layout& layout : layouts) {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        physics_detail::Broadphase3D broadphase;
        btCollisionWorld world(&dispatcher, &broadphase, &config);
        btBoxShape box(btVector3(1, 1, 1));
        std::vector<std::unique_ptr<btCollisionObject>> objects;
        const bool trickle = std::string(layout.name) == "a few at a time";
        for (int i = 0; i < layout.count; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&box);
            btTransform x;
            x.setIdentity();
            x.setOrigin(layout.at(i));
            o->setWorldTransform(x);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
            if (trickle && i % 3 == 2) world.performDiscreteCollisionDetection();
        }
        world.performDiscreteCollisionDetection();
        EXPECT_EQ(broadphase.waitingCount(), 0u) << layout.name;
        EXPECT_EQ(broadphase.staticCount(), layout.count) << layout.name;
        EXPECT_EQ(world.getPairCache()->getNumOverlappingPairs(), 0) << layout.name << ": statics never pair";
        // Trickled in, each small batch is inserted the ordinary way until the next rebuild.
        const int balanced = int(std::ceil(std::log2(double(layout.count))));
        if (!trickle) EXPECT_LE(broadphase.staticDepth(), 2 * balanced + 4) << layout.name;
        else EXPECT_LE(broadphase.staticDepth(), layout.count / 4 + 2 * balanced) << layout.name;
        for (auto& o : objects) world.removeCollisionObject(o.get());
        EXPECT_EQ(broadphase.staticCount(), 0) << layout.name;
    }
}

}  // namespace
