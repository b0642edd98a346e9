/*
 * Checks the math, transforms, random numbers and move tracking that other engine code builds on.
 * Rotations and random numbers are tested as plain values, without a world. Tests that create
 * objects first make a local World, which must exist before GameObject::Create and ends with the
 * test. Floating-point results from rotations and placements are compared within a tolerance,
 * while random draws from equal seeds must match exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

using namespace engine;

// Order matters once two angles are set. For {90, 90, 0} the pitch takes up to +z and the yaw then
// takes +z to +x; the other way round, up would end at +z.
TEST(Rotations, EulerAnglesApplyZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 forwardTo;  // where +z ends up
        Vector3 upTo;       // where +y ends up
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},   // yaw right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},  // roll left
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}}, // pitch down, then yaw: up turns to +x
        {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},  // roll first, then yaw
    };
    for (const Case& c : cases) {
        const Quaternion q = FromEuler(c.euler);
        const Vector3 f = q * Vector3{0, 0, 1}, u = q * Vector3{0, 1, 0};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(f[i], c.forwardTo[i], 1e-5) << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z;
            EXPECT_NEAR(u[i], c.upTo[i], 1e-5) << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        }
        // Compares rotations and not angles, because at a pitch of 90 different triples describe
        // the same rotation.
        const Quaternion back = FromEuler(ToEuler(q));
        EXPECT_NEAR(Angle(q, back), 0, 1e-2);
    }
    // Angles come back between 0 and 360, so -30 returns as 330 while 350 stays.
    const Vector3 e = ToEuler(FromEuler({10, -30, 350}));
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 330, 1e-3);
    EXPECT_NEAR(e.z, 350, 1e-3);
}

TEST(Transforms, ReparentingKeepsWorldPlacementOrLocal) {
    World world;
    GameObject* parent = GameObject::Create("P");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("C");
    child->transform().SetPosition({0, 0, 5});
    // With true the child keeps its world position of (0, 0, 5), although the parent is moved and
    // turned.
    child->transform().SetParent(&parent->transform(), true);
    EXPECT_NEAR(glm::length(child->transform().position() - Vector3{0, 0, 5}), 0, 1e-4);
    // Leaves the parent empty, so that O is its child 0 in the checks below.
    child->transform().SetParent(nullptr, true);
    GameObject* other = GameObject::Create("O");
    other->transform().SetLocalPosition({0, 0, 1});
    // With false the local position is kept: the parent's yaw turns (0, 0, 1) into (1, 0, 0), and
    // adding its position gives (11, 0, 0).
    other->transform().SetParent(&parent->transform(), false);
    EXPECT_NEAR(glm::length(other->transform().localPosition() - Vector3{0, 0, 1}), 0, 1e-5);
    EXPECT_NEAR(glm::length(other->transform().position() - Vector3{11, 0, 0}), 0, 1e-4);
    EXPECT_EQ(parent->transform().GetChild(0), &other->transform());
    EXPECT_EQ(parent->transform().Find("O"), &other->transform());
    EXPECT_EQ(other->transform().Path(), "P/O");
}

TEST(RandomSource, RangesAndReproducibility) {
    // Equal seeds must give equal sequences, as long as both sources are asked for the same draws
    // in the same order.
    RandomSource a(7), b(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = a.Range(3, 6);
        EXPECT_EQ(n, b.Range(3, 6));
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 6) << "the top of an integer range is excluded";
        sawMin |= n == 3;
        sawMaxMinusOne |= n == 5;
        const float f = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        const float v = a.Value();
        // The result is not needed, but the draw keeps b in step with a for the next round.
        b.Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // A range with equal ends returns that end, even for integers, where excluding the top would
    // leave nothing to choose from.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

TEST(MoveChannels, ListEachMovedObjectOncePerChannelUntilTaken) {
    World world;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* still = GameObject::Create("still");
    // Opened after the objects are created, and each is taken from separately below.
    const int physics = world.OpenMoveChannel(), other = world.OpenMoveChannel();
    ASSERT_NE(physics, other);
    std::vector<SlotId> moved;
    a->transform().SetPosition({1, 0, 0});
    // A second move of a before the list is taken; it must not list a twice.
    a->transform().Translate({1, 0, 0});
    b->transform().SetLocalEulerAngles({0, 45, 0});
    world.TakeMoved(physics, moved);
    EXPECT_EQ(moved, (std::vector<SlotId>{a->slot(), b->slot()})) << "once each, in the order they first moved";
    world.TakeMoved(physics, moved);
    EXPECT_TRUE(moved.empty());
    // Changing the parent and the scale both count as moves, and together they list b once.
    b->transform().SetParent(&a->transform());
    b->transform().SetLocalScale({2, 2, 2});
    world.TakeMoved(physics, moved);
    EXPECT_EQ(moved, (std::vector<SlotId>{b->slot()}));
    // This channel was not taken before, so it still holds a and b from the first moves, and b's
    // later moves did not add it again.
    world.TakeMoved(other, moved);
    EXPECT_EQ(moved, (std::vector<SlotId>{a->slot(), b->slot()})) << "each channel keeps its own list";
    (void)still;
}
