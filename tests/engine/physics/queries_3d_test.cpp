// 3D queries against a small fixed layout: overlaps, ray casts and shape sweeps with layer masks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace {

using namespace engine;
using Names = std::vector<std::string>;

// Runs overlap, ray and sweep queries against four colliders on the x axis and checks which
// objects they name and, for rays and sweeps, at what distance, point and normal. The fixture
// builds the colliders anew for each test, and the expected numbers follow from unit shapes: a box
// or sphere at x covers x - 0.5 to x + 0.5. Queries go through static Physics functions, and a
// moved object is found at its new place only after a sync. The trigger setting and the mesh
// bounds provider belong to the whole process, so a test that changes one puts it back at its end.
constexpr int kEnemy = 8, kWall = 9;

class Queries3D : public ::testing::Test {
protected:
    // The surfaces lie at x 4.5 to 5.5 for Wall, 7.5 to 8.5 for Enemy, 11.5 to 12.5 for Zone and
    // -4.5 to -3.5 for Behind. The distances in the tables are measured to these faces, so moving
    // one object here changes numbers in several tests.
    void SetUp() override {
        // Along +x: a wall box at 5 (layer Wall), an enemy sphere at 8 (Enemy), a trigger at 12
        // (Default), and an enemy behind the start at -4.
        Place("Wall", {5, 0, 0}, kWall, false, false);
        Place("Enemy", {8, 0, 0}, kEnemy, true, false);
        Place("Zone", {12, 0, 0}, 0, true, true);
        Place("Behind", {-4, 0, 0}, kEnemy, true, false);
    }
    // Position and layer are set before the collider is added, so queries find it in place without
    // a sync; a move made afterwards stays unseen until one, as the test that moves Wall shows.
    GameObject* Place(const std::string& name, Vector3 at, int layer, bool sphere, bool trigger) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        // The two branches give pointers to different classes, and ?: needs one common type, hence
        // the casts to the base.
        Collider* c = sphere ? static_cast<Collider*>(o->AddComponent<SphereCollider>())
                             : static_cast<Collider*>(o->AddComponent<BoxCollider>());
        c->isTrigger = trigger;
        return o;
    }
    // Keeps the order of the query's result, so the comparisons with a Names list check the order
    // as well as the members.
    static Names NamesOf(const std::vector<Collider*>& cs) {
        Names out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        return out;
    }
    World world;
};

// At x 6.5 a radius of 1.1 spans 5.4 to 7.6 and reaches both neighbours, while 0.9 spans 5.6 to
// 7.4 and fits in the gap between them.
TEST_F(Queries3D, OverlapSphereFindsWhatTouchesItOnTheMaskedLayers) {
    struct Case {
        Vector3 center;
        float radius;
        // One bit per layer: 1u << 8 selects only Enemy's layer, and its complement drops Enemy
        // and Behind together.
        uint32_t mask;
        Names expected;
    } table[] = {
        {{0, 0, 0}, 1, Physics::kAllLayers, {}},
        {{0, 0, 0}, 4, Physics::kAllLayers, {"Behind"}},               // reaches -3.5
        {{6.5f, 0, 0}, 1.1f, Physics::kAllLayers, {"Wall", "Enemy"}},  // wall face 5.5, sphere 7.5
        {{6.5f, 0, 0}, 1.1f, 1u << kEnemy, {"Enemy"}},
        {{6.5f, 0, 0}, 1.1f, 1u << kWall, {"Wall"}},
        {{6.5f, 0, 0}, 0.9f, Physics::kAllLayers, {}},
        {{10, 0, 0}, 20, ~(1u << kEnemy), {"Wall", "Zone"}},
        {{12, 0, 0}, 0.1f, 1u << 0, {"Zone"}},  // inside counts
    };
    for (const auto& c : table) {
        SCOPED_TRACE("center x " + std::to_string(c.center.x) + " radius " + std::to_string(c.radius));
        EXPECT_EQ(NamesOf(Physics::OverlapSphere(c.center, c.radius, c.mask)), c.expected);
    }
}

// Distances are in world units along the unit direction, whatever the length of the vector passed
// in: {3, 0, 0} still meets Enemy at 7.5, not 2.5.
TEST_F(Queries3D, RaycastReturnsTheNearestHitOnTheMask) {
    struct Case {
        const char* name;
        Vector3 origin, direction;
        float maxDistance;
        uint32_t mask;
        const char* hit;  // nullptr: no hit
        // Distance and normal are read only for rows that expect a hit; the others fill them with
        // zeros.
        float distance;
        Vector3 normal;
    } table[] = {
        {"nearest of two", {0, 0, 0}, {1, 0, 0}, 100, Physics::kAllLayers, "Wall", 4.5f, {-1, 0, 0}},
        {"mask skips the nearer", {0, 0, 0}, {1, 0, 0}, 100, 1u << kEnemy, "Enemy", 7.5f, {-1, 0, 0}},
        {"direction need not be unit", {0, 0, 0}, {3, 0, 0}, 100, 1u << kEnemy, "Enemy", 7.5f, {-1, 0, 0}},
        {"too short", {0, 0, 0}, {1, 0, 0}, 4.4f, Physics::kAllLayers, nullptr, 0, {}},
        {"backwards", {0, 0, 0}, {-1, 0, 0}, 100, Physics::kAllLayers, "Behind", 3.5f, {1, 0, 0}},
        {"miss above", {0, 3, 0}, {1, 0, 0}, 100, Physics::kAllLayers, nullptr, 0, {}},
        {"triggers count", {10, 0, 0}, {1, 0, 0}, 100, Physics::kAllLayers, "Zone", 1.5f, {-1, 0, 0}},
        {"empty mask", {0, 0, 0}, {1, 0, 0}, 100, 0, nullptr, 0, {}},
        {"unlimited", {0, 0, 0}, {1, 0, 0}, std::numeric_limits<float>::infinity(), 1u << 0, "Zone", 11.5f, {-1, 0, 0}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
        // A wrong answer ends the whole test here, because the checks below would read a collider
        // that a miss does not provide.
        ASSERT_EQ(got, c.hit != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Rebuilds the expected point from the row. Without normalize, the {3, 0, 0} row would
        // look for it at x 22.5 instead of 7.5.
        EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-3f);
        EXPECT_EQ(hit.transform(), &hit.collider->transform());
    }
}

// Distance is how far the shape's centre travels before contact, so a 0.5 sphere from 0 stops at
// 4, not at the wall's face at 4.5. In the rim row the centre passes 0.4 above the wall's top
// edge, so contact comes sqrt(0.25 - 0.16) = 0.3 before the face, at 4.2. In the grazing capsule
// row the lower end passes 0.2 above it, which gives 4.5 - sqrt(0.09 - 0.04).
TEST_F(Queries3D, SweepsStopAtTheFirstSurfaceTheShapeMovesInto) {
    using QTI = QueryTriggerInteraction;
    const GameObject* wall = GameObject::Find("Wall");
    struct Case {
        const char* name;
        Vector3 a, b;  // a == b: a sphere
        float radius;
        // A shape that already overlaps is stopped only by motion into the surface: at x 4.3 a 0.5
        // sphere is 0.3 deep in Wall, yet moving away or along it reports no hit.
        Vector3 direction;
        uint32_t mask;
        const char* hit;  // nullptr: no hit
        float distance;
        Vector3 point;
        // The members from here on have defaults, so a row may leave them out; a row that sets a
        // later one must spell out those before it.
        QTI triggers = QTI::UseGlobal;
        const GameObject* ignore = nullptr;
        float tolerance = 0.02f;  // boxes have edges rounded by Bullet's collision margin
    } table[] = {
        {"sphere at the wall's face", {0, 0, 0}, {0, 0, 0}, 0.5f, {1, 0, 0}, Physics::kAllLayers, "Wall", 4, {4.5f, 0, 0}},
        {"mask skips the wall", {0, 0, 0}, {0, 0, 0}, 0.5f, {2, 0, 0}, 1u << kEnemy, "Enemy", 7, {7.5f, 0, 0}},
        {"the rim catches an edge a ray misses", {0, 0.9f, 0}, {0, 0.9f, 0}, 0.5f, {1, 0, 0}, Physics::kAllLayers,
         "Wall", 4.2f, {4.5f, 0.5f, 0}, QTI::UseGlobal, nullptr, 0.04f},
        {"passes above", {0, 1.01f, 0}, {0, 1.01f, 0}, 0.5f, {1, 0, 0}, 1u << kWall, nullptr, 0, {}},
        {"ignored object and what is under it", {0, 0, 0}, {0, 0, 0}, 0.5f, {1, 0, 0}, Physics::kAllLayers, "Enemy",
         7, {7.5f, 0, 0}, QTI::UseGlobal, wall},
        {"trigger by default", {10, 0, 0}, {10, 0, 0}, 0.5f, {1, 0, 0}, 1u << 0, "Zone", 1, {11.5f, 0, 0}},
        {"trigger ignored", {10, 0, 0}, {10, 0, 0}, 0.5f, {1, 0, 0}, 1u << 0, nullptr, 0, {}, QTI::Ignore},
        {"overlapping the wall, moving away", {4.3f, 0, 0}, {4.3f, 0, 0}, 0.5f, {-1, 0, 0}, 1u << kWall, nullptr, 0, {}},
        {"overlapping the wall, moving along", {4.3f, 0, 0}, {4.3f, 0, 0}, 0.5f, {0, 0, 1}, 1u << kWall, nullptr, 0, {}},
        {"upright capsule", {0, -0.5f, 0}, {0, 0.5f, 0}, 0.3f, {1, 0, 0}, Physics::kAllLayers, "Wall", 4.2f, {4.5f, 0, 0}},
        {"capsule whose lower end grazes the top", {0, 0.7f, 0}, {0, 2, 0}, 0.3f, {1, 0, 0}, Physics::kAllLayers, "Wall",
         4.5f - std::sqrt(0.05f), {4.5f, 0.5f, 0}, QTI::UseGlobal, nullptr, 0.04f},
        {"capsule clear above", {0, 0.81f, 0}, {0, 2, 0}, 0.3f, {1, 0, 0}, 1u << kWall, nullptr, 0, {}},
        {"tilted capsule falls on the wall", {5, 3, 0}, {5, 4, 1.5f}, 0.25f, {0, -1, 0}, Physics::kAllLayers, "Wall", 2.25f,
         {5, 0.5f, 0}},
        {"too short", {0, 0, 0}, {0, 0, 0}, 0.5f, {1, 0, 0}, Physics::kAllLayers, nullptr, 3.9f, {}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 0.5f, {0, 0, 0}, Physics::kAllLayers, nullptr, 0, {}},
        {"zero radius", {0, 0, 0}, {0, 0, 0}, 0, {1, 0, 0}, Physics::kAllLayers, nullptr, 0, {}},
        {"NaN radius", {0, 0, 0}, {0, 0, 0}, std::nanf(""), {1, 0, 0}, Physics::kAllLayers, nullptr, 0, {}},
        {"NaN origin", {std::nanf(""), 0, 0}, {0, 0, 0}, 0.5f, {1, 0, 0}, Physics::kAllLayers, nullptr, 0, {}},
        {"infinite direction", {0, 0, 0}, {0, 0, 0}, 0.5f, {INFINITY, 0, 0}, Physics::kAllLayers, nullptr, 0, {}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        // The reach is picked by the row's name, so renaming "too short" would silently give it
        // 100. Its 3.9 falls just under the 4 needed to touch the wall.
        const float reach = std::string(c.name) == "too short" ? c.distance : 100.0f;
        RaycastHit hit;
        // Equal ends choose SphereCast. The NaN origin row has unequal ends, so it is CapsuleCast
        // that gets tested with NaN there.
        const bool got = c.a == c.b ? Physics::SphereCast(c.a, c.radius, c.direction, hit, reach, c.mask, c.triggers, c.ignore)
                                    : Physics::CapsuleCast(c.a, c.b, c.radius, c.direction, hit, reach, c.mask,
                                                           c.triggers, c.ignore);
        ASSERT_EQ(got, c.hit != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, c.tolerance);
        // The point gets 0.01 more slack than the distance, since it can also be off sideways.
        EXPECT_NEAR(glm::length(hit.point - c.point), 0.0f, c.tolerance + 0.01f);
        // Only the sign matters, so directions that are not unit length need no normalizing here.
        EXPECT_LT(glm::dot(hit.normal, c.direction), 0) << "the normal faces the shape";
        EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-3f);
    }
}

// The upright capsule at x 4 reaches 4.6 with radius 0.6, past the wall's face at 4.5, but only
// 4.4 with radius 0.4. The Check calls repeat such shapes and must agree with the Overlap results.
TEST_F(Queries3D, CapsuleOverlapsAndChecksSeeTheSameColliders) {
    using QTI = QueryTriggerInteraction;
    const GameObject* wall = GameObject::Find("Wall");
    EXPECT_EQ(NamesOf(Physics::OverlapCapsule({4, -3, 0}, {4, 3, 0}, 0.6f)), Names{"Wall"});
    EXPECT_EQ(NamesOf(Physics::OverlapCapsule({4, -3, 0}, {4, 3, 0}, 0.4f)), Names{});
    // The capsule's axis runs from inside Wall through Enemy to the centre of Zone, so the thin
    // radius still meets all three.
    EXPECT_EQ(NamesOf(Physics::OverlapCapsule({5, 0, 0}, {12, 0, 0}, 0.1f)), (Names{"Wall", "Enemy", "Zone"}));
    EXPECT_EQ(NamesOf(Physics::OverlapCapsule({5, 0, 0}, {12, 0, 0}, 0.1f, Physics::kAllLayers, QTI::Ignore, wall)),
              Names{"Enemy"});
    EXPECT_TRUE(Physics::CheckCapsule({4, -3, 0}, {4, 3, 0}, 0.6f));
    EXPECT_FALSE(Physics::CheckCapsule({4, -3, 0}, {4, 3, 0}, 0.6f, Physics::kAllLayers, QTI::UseGlobal, wall));
    EXPECT_FALSE(Physics::CheckCapsule({4, -3, 0}, {4, 3, 0}, 0.6f, 1u << kEnemy));
    EXPECT_TRUE(Physics::CheckSphere({12, 0, 0}, 0.2f, Physics::kAllLayers));
    EXPECT_FALSE(Physics::CheckSphere({12, 0, 0}, 0.2f, Physics::kAllLayers, QTI::Ignore));
    // UseGlobal, the default, follows this switch, while an explicit Collide still finds the
    // trigger.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::CheckSphere({12, 0, 0}, 0.2f, Physics::kAllLayers));
    EXPECT_TRUE(Physics::CheckSphere({12, 0, 0}, 0.2f, Physics::kAllLayers, QTI::Collide));
    // Other tests expect triggers to be found by default, so the switch must go back on.
    Physics::SetQueriesHitTriggers(true);
    EXPECT_FALSE(Physics::CheckSphere({12, 0, 0}, std::nanf(""), Physics::kAllLayers));
    EXPECT_FALSE(Physics::CheckCapsule({0, 0, 0}, {INFINITY, 0, 0}, 0.5f));
}

TEST_F(Queries3D, QueriesFollowMovesAfterTheStepOrASyncAndSkipTriggersOnRequest) {
    GameObject* wall = GameObject::Find("Wall");
    // Moves the object only; its collider is still found with its face at 4.5 until the sync,
    // after which the face is at 2 - 0.5 = 1.5.
    wall->transform().SetPosition({2, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f) << "not synced yet";
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    // No sync follows, so deactivation has to reach the queries at once, unlike a move. The ray
    // then passes on to Enemy.
    wall->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Enemy") << "inactive objects are out of the world";

    // These calls pass no trigger argument, which shows that rays and overlaps both obey the
    // global switch.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {1, 0, 0}, hit, 100, 1u << 0));
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({12, 0, 0}, 1)), Names{});
    Physics::SetQueriesHitTriggers(true);
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({12, 0, 0}, 1)), Names{"Zone"});
}

// Each expected distance is 10 minus the shape's extent towards the ray: a box scaled by 4 has a
// half width of 2, giving 8, and a capsule of height 6 lying along x has a half length of 3,
// giving 7.
TEST_F(Queries3D, ShapesTakeTheObjectsScaleAndCenter) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build;
        float expected;  // distance of a ray from x = -10 along +x to the shape at x = 0
        float tolerance = 1e-3f;  // Bullet casts rays at rounded shapes by iteration
    } table[] = {
        {"box scaled", [](GameObject& o) { o.AddComponent<BoxCollider>(); o.transform().SetLocalScale({4, 1, 1}); }, 8},
        {"sphere radius", [](GameObject& o) { o.AddComponent<SphereCollider>()->radius = 2; }, 8},
        {"sphere centre", [](GameObject& o) { o.AddComponent<SphereCollider>()->center = {-1, 0, 0}; }, 8.5f},
        {"capsule along x", [](GameObject& o) {
             auto* c = o.AddComponent<CapsuleCollider>();
             // 0 selects the x axis. The next capsule row leaves the direction alone and stands
             // along y, so the ray meets its 0.5 radius and not its end.
             c->direction = 0;
             c->height = 6;
         }, 7, 0.02f},
        {"capsule along y", [](GameObject& o) { o.AddComponent<CapsuleCollider>()->height = 6; }, 9.5f, 0.02f},
        {"mesh box", [](GameObject& o) { o.AddComponent<MeshCollider>()->size = {3, 1, 1}; }, 8.5f},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        // The fixture's world is still alive, but the ray must see this one: Behind would
        // otherwise stop it at 5.5.
        World w;
        GameObject* o = w.CreateObject("Shape");
        c.build(*o);
        // The rows change size, centre or scale after adding the collider, so a sync has to carry
        // those values over before the ray.
        Physics::SyncTransforms();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit));
        EXPECT_NEAR(hit.distance, c.expected, c.tolerance);
    }
}

TEST_F(Queries3D, MeshColliderTakesTheRenderersBoundsWhenOneIsKnown) {
    // Installed before the colliders are added. Returning false means no bounds are known, and the
    // collider then keeps its own size, as Plain shows with a face at -0.5 and a distance of 9.5.
    MeshCollider::SetBoundsProvider([](const GameObject& o, Vector3& center, Vector3& size) {
        if (o.name() != "Rendered") return false;
        center = {0, 0, 0};
        size = {6, 1, 1};
        return true;
    });
    World w;
    GameObject* rendered = w.CreateObject("Rendered");
    rendered->AddComponent<MeshCollider>();
    GameObject* plain = w.CreateObject("Plain");
    // Five units up, so that each ray can meet only one of the two objects.
    plain->transform().SetPosition({0, 5, 0});
    plain->AddComponent<MeshCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({-10, 5, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // The provider would otherwise outlive this test and be asked about mesh colliders made in
    // others.
    MeshCollider::SetBoundsProvider(nullptr);
}

}  // namespace
