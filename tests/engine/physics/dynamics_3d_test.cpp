// 3D dynamics on Bullet through real frames: bodies that fall and rest, bounce by their
// bounciness, slide with friction and roll, take forces in every mode, are pushed by kinematic
// bodies, do not pass through thin walls however fast, and report triggers and collisions while
// they move; bad values are refused with a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/recorder.h"

namespace {

using namespace engine;
using physics_test::Recorder;
using physics_test::TakeLog;
using Lines = std::vector<std::string>;

// A frame of this length runs one physics step, so frame counts read as time: 50 frames are 1 s.
constexpr float kStep = 0.02f;

// A 40 x 1 x 40 floor whose top is at y = 0.
GameObject* Floor(World& w, float friction = 0.6f) {
    GameObject* o = w.CreateObject("Floor");
    o->transform().SetPosition({0, -0.5f, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {40, 1, 40};
    box->friction = friction;
    o->AddComponent<Recorder>();
    return o;
}

// A dynamic body with default mass, gravity and free rotation, so it falls and rolls unless the
// test changes it. Recorder is on it, so its callbacks show up in the log beside those of Floor.
GameObject* Ball(World& w, const std::string& name, Vector3 at, float radius = 0.5f) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<Rigidbody>();
    o->AddComponent<SphereCollider>()->radius = radius;
    o->AddComponent<Recorder>();
    return o;
}

// The size holds full edge lengths: a crate of {2, 1, 2} rests with its centre 0.5 above the
// floor.
GameObject* Crate(World& w, const std::string& name, Vector3 at, Vector3 size = {1, 1, 1}) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<Rigidbody>();
    o->AddComponent<BoxCollider>()->size = size;
    o->AddComponent<Recorder>();
    return o;
}

class Dynamics3D : public ::testing::Test {
protected:
    // Two logs carry over between tests: the recorder's callbacks and the engine's messages. Both
    // are emptied, as the tests compare whole lists and count warnings.
    void SetUp() override {
        TakeLog();
        Log::Clear();
    }
    World world;
};

// Covers the ways a body gets its shape: a collider on its own object, or several on children that
// act as one body.
TEST_F(Dynamics3D, BodiesFallAndComeToRestOnTheFloor) {
    struct Case {
        const char* name;
        std::function<GameObject*(World&)> make;
        // Height of the object's origin once at rest, the floor's top being 0. It is half the
        // height of the shape when the shape is centred on the origin.
        float restY;
    } table[] = {
        {"sphere", [](World& w) { return Ball(w, "Body", {0, 4, 0}); }, 0.5f},
        {"box", [](World& w) { return Crate(w, "Body", {0, 4, 0}, {2, 1, 2}); }, 0.5f},
        {"upright capsule, rotation frozen", [](World& w) {
             GameObject* o = w.CreateObject("Body");
             o->transform().SetPosition({0, 4, 0});
             // An upright capsule balances on a single point and could tip over, which would break
             // the check that it stays upright.
             o->AddComponent<Rigidbody>()->freezeRotation = true;
             // The height includes the round ends, so the lowest point is 1 below the origin and
             // the body rests at 1.0.
             o->AddComponent<CapsuleCollider>()->height = 2;
             return o;
         }, 1.0f},
        {"two spheres on child objects", [](World& w) {
             GameObject* o = w.CreateObject("Body");
             o->transform().SetPosition({0, 4, 0});
             // The body's own object has no collider. Without the two spheres on its children
             // nothing would hold it up on the floor.
             o->AddComponent<Rigidbody>();
             for (float x : {-1.0f, 1.0f}) {
                 GameObject* c = w.CreateObject("Wheel", &o->transform());
                 c->transform().SetLocalPosition({x, 0, 0});
                 c->AddComponent<SphereCollider>();
             }
             return o;
         }, 0.5f},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        World w;
        Floor(w);
        GameObject* body = c.make(w);
        // One second of free fall would cover about 4.9 m, so a body that started at 4 must be
        // well under 3, whether it has landed or not.
        w.RunFrames(50, kStep);
        EXPECT_LT(body->transform().position().y, 3.0f) << "it falls";
        w.RunFrames(150, kStep);
        EXPECT_NEAR(body->transform().position().y, c.restY, 0.03f);
        // Near the right height is not enough: a body still bouncing or jittering there would pass
        // the check above but not this one.
        EXPECT_LT(glm::length(body->GetComponent<Rigidbody>()->velocity), 0.05f);
        EXPECT_NEAR(body->transform().up().y, 1.0f, 1e-3f) << "it lands flat and stays upright";
    }
}

// The speed after a bounce is e times the speed before, and height grows with the square of speed.
// For 0.8 the rise is 0.64 of 3 m, or 1.92 m.
TEST_F(Dynamics3D, BouncinessSetsTheHeightOfTheBounce) {
    // Dropped 3 m onto the floor: the first bounce rises about e^2 of that.
    for (float e : {0.0f, 0.5f, 0.8f}) {
        SCOPED_TRACE("bounciness " + std::to_string(e));
        World w;
        GameObject* floor = w.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
        GameObject* ball = w.CreateObject("Ball");
        ball->transform().SetPosition({0, 3.5f, 0});
        ball->AddComponent<Rigidbody>();
        // Set on the ball alone while the floor keeps its default, so the expected heights hold
        // only if the ball's value decides the bounce of the pair.
        ball->AddComponent<SphereCollider>()->bounciness = e;
        // The start value of lowest lies above the 3 m drop, so the first frame replaces it.
        float lowest = 10, peak = 0;
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            w.Frame(kStep);
            // Height of the ball's underside over the floor, so 0 means touching and the drop
            // begins at 3.
            const float y = ball->transform().position().y - 0.5f;
            lowest = std::min(lowest, y);
            if (y < 0.05f) landed = true;
            // Ends the loop before a second bounce. The peak is still 0 in the frame that first
            // counts as landed, so a ball still moving down in that frame does not end it.
            if (landed && ball->GetComponent<Rigidbody>()->velocity.y < 0 && peak > 0) break;  // past the peak
            if (landed) peak = std::max(peak, y);
        }
        ASSERT_TRUE(landed);
        EXPECT_GT(lowest, -0.1f) << "it does not sink into the floor";
        // The tolerance grows with the bounce: 0.15 m when the ball should stay down, about 0.34 m
        // around the 1.92 m expected for 0.8.
        EXPECT_NEAR(peak, e * e * 3.0f, 0.15f + 0.1f * e * e * 3.0f);
    }
}

TEST_F(Dynamics3D, FrictionStopsASlidingBoxAndABallRolls) {
    // With friction 0.6 the crate stops after about 0.85 s, long before the 3 s are over. Without
    // friction it keeps its speed and covers about 15 m.
    struct Case {
        float friction;
        float minTravel, maxTravel;  // after 3 s at 5 m/s to start
    } table[] = {
        {0.6f, 1.6f, 2.6f},  // v^2 / (2 mu g) = 2.1 m
        {0.0f, 14.0f, 15.5f},
    };
    for (const auto& c : table) {
        SCOPED_TRACE("friction " + std::to_string(c.friction));
        World w;
        GameObject* floor = w.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        auto* ground = floor->AddComponent<BoxCollider>();
        ground->size = {60, 1, 60};
        // Floor and crate get the same value, so the coefficient in the stopping distance is that
        // value as well.
        ground->friction = c.friction;
        GameObject* crate = w.CreateObject("Crate");
        crate->transform().SetPosition({0, 0.5f, 0});
        auto* rb = crate->AddComponent<Rigidbody>();
        crate->AddComponent<BoxCollider>()->friction = c.friction;
        // Lets the crate settle on the floor first, so that friction works on it from the first
        // step of the slide.
        w.RunFrames(5, kStep);
        rb->velocity = {5, 0, 0};
        w.RunFrames(150, kStep);
        const float travel = crate->transform().position().x;
        EXPECT_GT(travel, c.minTravel);
        EXPECT_LT(travel, c.maxTravel);
    }
    Floor(world);
    GameObject* ball = Ball(world, "Ball", {0, 0.5f, 0});
    world.RunFrames(5, kStep);
    // The ball starts out sliding without any spin. Friction then has 1 s to slow it and turn it
    // until both motions agree.
    ball->GetComponent<Rigidbody>()->velocity = {3, 0, 0};
    world.RunFrames(50, kStep);
    auto* rb = ball->GetComponent<Rigidbody>();
    // The ball must still be moving, since one at rest would satisfy the rolling check with zero
    // on both sides.
    ASSERT_GT(rb->velocity.x, 0.5f);
    // Without slipping the spin is speed over radius: at 2 m/s and radius 0.5 that is 4 rad/s,
    // negative about z for travel along +x.
    EXPECT_NEAR(rb->angularVelocity.z, -rb->velocity.x / 0.5f, 0.2f) << "rolls without slipping about -z";
    // The part w is the cosine of half the angle turned, so 0.99 means about 16 degrees. The
    // absolute value is used because a quaternion and its negative are the same rotation.
    EXPECT_LT(std::abs(ball->transform().rotation().w), 0.99f) << "the object turned with the body";
}

TEST_F(Dynamics3D, ForcesAndTorquesInEachModeChangeTheVelocityOfTheNextStep) {
    // Force and Acceleration act over the step, so they scale with its length; Force and Impulse
    // are divided by the mass. The four changes are thus 0.1, 0.2, 5 and 10 m/s.
    struct Case {
        ForceMode mode;
        float expected;  // velocity change from 10 along x on a body of mass 2, in one step
    } table[] = {
        {ForceMode::Force, 10 * kStep / 2},
        {ForceMode::Acceleration, 10 * kStep},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(int(c.mode));
        World w;
        GameObject* o = w.CreateObject("Body");
        auto* rb = o->AddComponent<Rigidbody>();
        rb->useGravity = false;
        // With a mass of 1, Force would equal Acceleration and Impulse would equal VelocityChange,
        // and mixing them up would go unnoticed.
        rb->mass = 2;
        rb->angularDrag = 0;
        o->AddComponent<SphereCollider>();
        w.Frame(kStep);
        rb->AddForce({10, 0, 0}, c.mode);
        w.Frame(kStep);
        EXPECT_NEAR(rb->velocity.x, c.expected, 1e-3f);
        w.Frame(kStep);
        EXPECT_NEAR(rb->velocity.x, c.expected, 1e-3f) << "once only";
        // Two steps of travel, not one: the step that applies the force already moves the body at
        // its new speed. For VelocityChange that is 10 * 0.02 * 2 = 0.4 m.
        EXPECT_NEAR(o->transform().position().x, c.expected * kStep * 2, 1e-3f);
    }
    // A torque spins a free sphere by torque / inertia (2/5 m r^2 = 0.2 for mass 2, radius 0.5).
    World w;
    GameObject* o = w.CreateObject("Spinner");
    auto* rb = o->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 2;
    // Any angular drag would slow the spin during the ten frames below and make the measured angle
    // too small.
    rb->angularDrag = 0;
    o->AddComponent<SphereCollider>();
    w.Frame(kStep);
    rb->AddTorque({0, 1, 0}, ForceMode::Impulse);
    w.Frame(kStep);
    EXPECT_NEAR(rb->angularVelocity.y, 1 / 0.2f, 0.05f);
    w.RunFrames(10, kStep);
    // Eleven steps count, the one that took the impulse and the ten after it: 5 rad/s for 0.22 s
    // is 1.1 rad, about 63 degrees.
    EXPECT_NEAR(glm::degrees(glm::angle(o->transform().rotation())), glm::degrees(5.0f * 11 * kStep), 1.0f);
    // The sphere is still spinning at 5 rad/s here, so freezing has to stop the present spin as
    // well as refuse the new torque.
    rb->freezeRotation = true;
    rb->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    const Quaternion held = o->transform().rotation();
    w.RunFrames(5, kStep);
    // The dot product of two unit quaternions is 1 or -1 when the orientations are equal, hence
    // the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(o->transform().rotation(), held)), 1.0f, 1e-6f) << "frozen: no turn";
}

// The crate's near face is at 1.5 and the pusher's front at 0.5. At 0.04 m a step they meet after
// about 25 of the 100 steps, and the rest is pushing.
TEST_F(Dynamics3D, KinematicPusherShovesTheCrateInItsWay) {
    Floor(world);
    GameObject* crate = Crate(world, "Crate", {2, 0.5f, 0});
    GameObject* pusher = world.CreateObject("Pusher");
    pusher->transform().SetPosition({0, 0.5f, 0});
    pusher->AddComponent<Rigidbody>()->isKinematic = true;
    pusher->AddComponent<BoxCollider>()->size = {1, 1, 2};
    pusher->AddComponent<Recorder>();
    world.RunFrames(10, kStep);
    // Drops what was reported while the crate settled, so the count at the end covers the pushing
    // alone.
    TakeLog();
    for (int i = 0; i < 100; ++i) {
        // The target is taken from the current position in every frame, so each call asks for one
        // step's travel at 2 m/s.
        pusher->GetComponent<Rigidbody>()->MovePosition(pusher->transform().position() + Vector3{2 * kStep, 0, 0});
        world.Frame(kStep);
        // Touching centres are 1.0 apart. The limit of 0.9 allows 0.1 of overlap, and a crate that
        // slipped through or aside would fall below it.
        const float gap = crate->transform().position().x - pusher->transform().position().x;
        ASSERT_GT(gap, 0.9f) << "the crate stays ahead of the pusher at step " << i;
    }
    EXPECT_NEAR(pusher->transform().position().x, 4.0f, 1e-3f) << "nothing moves a kinematic body";
    // In contact with a pusher at 4.0 the crate would be at 5.0; the bound leaves 0.2 for overlap.
    EXPECT_GT(crate->transform().position().x, 4.8f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    const auto log = TakeLog();
    // More than one enter is accepted, because a crate knocked ahead loses touch and is caught up
    // again.
    EXPECT_GE(std::count(log.begin(), log.end(), "Pusher CollisionEnter Crate"), 1);
}

// At 100 m/s a body covers 2 m in one step and at 400 m/s 8 m, while the wall is 0.05 thick.
// Looking for overlaps at the end of a step would miss it, so the path in between has to be
// tested.
TEST_F(Dynamics3D, FastBodiesDoNotPassThroughAThinWall) {
    struct Case {
        const char* name;
        bool sphere;
        float speed;
    } table[] = {
        {"ball at 100 m/s", true, 100},
        {"ball at 400 m/s", true, 400},
        {"crate at 200 m/s", false, 200},
        {"off-centre ball at 300 m/s", true, 300},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        World w;
        TakeLog();
        GameObject* wall = w.CreateObject("Wall");
        wall->transform().SetPosition({10, 0, 0});
        wall->AddComponent<BoxCollider>()->size = {0.05f, 10, 10};
        wall->AddComponent<Recorder>();
        GameObject* shot = w.CreateObject("Shot");
        auto* rb = shot->AddComponent<Rigidbody>();
        rb->useGravity = false;
        if (c.sphere) shot->AddComponent<SphereCollider>()->radius = 0.1f;
        else shot->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        // The row is picked by its name: renaming it would quietly turn it into another centred
        // ball.
        if (std::string(c.name).find("off-centre") != std::string::npos)
            shot->GetComponent<SphereCollider>()->center = {0, 0.3f, 0};  // a compound: swept by us, not Bullet
        rb->velocity = {c.speed, 0, 0};
        w.RunFrames(20, kStep);
        // Where the collider is, not the origin: an off-centre ball spins about its origin.
        const auto* ball = shot->GetComponent<SphereCollider>();
        // For the crate the pointer is null and the origin is used, as its box is centred there.
        const Vector3 at = shot->transform().TransformPoint(ball ? ball->center : Vector3{0, 0, 0});
        // The limit is the middle of the wall, whose near face is at 9.975.
        EXPECT_LT(at.x, 10.0f) << "stopped on the near side";
        const auto log = TakeLog();
        EXPECT_NE(std::find(log.begin(), log.end(), "Wall CollisionEnter Shot"), log.end());
    }
}

// A body whose origin is at its feet (its collider raised above it) is one our own sweep handles;
// sliding fast over the floor it rests on, it must not be held by that floor.
TEST_F(Dynamics3D, AFastBodyWithARaisedColliderSlidesOverTheFloorItRestsOn) {
    struct Case {
        const char* name;
        bool onChild;  // the collider on a child object instead of the body's own
    } table[] = {
        {"collider centre raised", false},
        {"collider on a raised child", true},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        World w;
        TakeLog();
        Floor(w, 0);
        GameObject* body = w.CreateObject("Sled");
        auto* rb = body->AddComponent<Rigidbody>();
        rb->freezeRotation = true;
        // Filled by either branch, so that the friction below is set the same way wherever the
        // collider sits.
        BoxCollider* box = nullptr;
        if (c.onChild) {
            GameObject* hull = w.CreateObject("Hull", &body->transform());
            // Half the height of the default box, which puts its underside level with the body's
            // origin, as in the other row.
            hull->transform().SetLocalPosition({0, 0.5f, 0});
            box = hull->AddComponent<BoxCollider>();
        } else {
            box = body->AddComponent<BoxCollider>();
            box->center = {0, 0.5f, 0};
        }
        box->friction = 0;
        w.RunFrames(30, kStep);  // settles on the floor: its origin at the floor's top
        // The slide below means something only if the body really rests on the floor, so the test
        // stops here if it does not.
        ASSERT_NEAR(body->transform().position().y, 0.0f, 0.05f);
        rb->velocity = {20, 0, 0};  // 0.4 m a step: over the sweep's threshold
        w.RunFrames(10, kStep);
        EXPECT_GT(body->transform().position().x, 3.0f) << "about 4 m in 0.2 s, not held where it started";
        EXPECT_NEAR(body->transform().position().y, 0.0f, 0.05f) << "still on the floor";
    }
}

TEST_F(Dynamics3D, AFallingBallPassesATriggerThenLandsAndStaysInTouch) {
    Floor(world);
    GameObject* zone = world.CreateObject("Zone");
    zone->transform().SetPosition({0, 3, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 1, 2};
    zone->AddComponent<Recorder>();
    GameObject* ball = Ball(world, "Ball", {0, 6, 0});
    // Keeps the details of a collision enter, which the log does not show. The values start at
    // zero, so a ball that never collided fails the checks below.
    struct Impact : Component {
        Vector3 relative{0, 0, 0};
        Vector3 normal{0, 0, 0};
        void OnCollisionEnter(Collision& c) override {
            relative = c.relativeVelocity;
            // An enter without contact points leaves the normal at zero instead of reading past
            // the end of an empty list.
            if (!c.contacts.empty()) normal = c.contacts[0].normal;
        }
    };
    auto* impact = ball->AddComponent<Impact>();
    // Zone spans 2.5 to 3.5, so the ball touches it while its centre falls from 4 to 2 and then
    // lands. Most of the 6 s is rest, during which a flickering contact would add lines.
    world.RunFrames(300, kStep);
    EXPECT_EQ(TakeLog(), (Lines{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone", "Zone TriggerExit Ball",
                                "Ball TriggerExit Zone", "Floor CollisionEnter Ball", "Ball CollisionEnter Floor"}))
        << "one enter and exit each: the resting ball never leaves the floor";
    // Fallen 5.5 m: about 10.4 m/s as they met; the floor is still, so relative to the ball it rises.
    EXPECT_NEAR(impact->relative.y, std::sqrt(2 * 9.81f * 5.5f), 0.5f);
    EXPECT_NEAR(impact->normal.y, 1.0f, 0.01f) << "from the floor towards the ball";
}

// The trigger belongs to the body through its parent and must follow it, yet it must not act as a
// solid part of it.
TEST_F(Dynamics3D, ATriggerOnAMovingBodyTravelsWithIt) {
    GameObject* post = world.CreateObject("Post");
    post->transform().SetPosition({5, 0, 0});
    post->AddComponent<BoxCollider>();
    post->AddComponent<Recorder>();
    GameObject* body = world.CreateObject("Body");
    auto* rb = body->AddComponent<Rigidbody>();
    rb->useGravity = false;
    body->AddComponent<SphereCollider>()->radius = 0.2f;
    GameObject* sensor = world.CreateObject("Sensor", &body->transform());
    sensor->transform().SetLocalPosition({1, 0, 0});
    sensor->AddComponent<SphereCollider>()->isTrigger = true;
    sensor->AddComponent<Recorder>();
    rb->velocity = {2, 0, 0};
    world.RunFrames(100, kStep);  // the sensor reaches the post's face (4.5) at about 1.5 s
    const auto log = TakeLog();
    // Just the first two lines are compared. A shorter log is compared whole, which avoids an
    // iterator past its end and shows what did arrive.
    EXPECT_EQ(log.size() >= 2 ? Lines(log.begin(), log.begin() + 2) : log,
              (Lines{"Post TriggerEnter Sensor", "Sensor TriggerEnter Post"}));
    // Free travel is 4 m in 2 s. A solid sensor would meet the post with the body at 3, so passing
    // 3.5 shows that the trigger does not block. The body's own sphere reaches only 4.2 and stays
    // clear of the post.
    EXPECT_GT(body->transform().position().x, 3.5f);
}

TEST_F(Dynamics3D, BadValuesAreRefusedWithOneWarningAndTheBodyGoesOn) {
    // Each row spoils one value of a running body, and the warning has to contain the word given
    // last.
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> spoil;
        const char* warning;
    } table[] = {
        {"NaN mass", [](Rigidbody& rb) { rb.mass = std::nanf(""); }, "mass"},
        {"negative mass", [](Rigidbody& rb) { rb.mass = -3; }, "mass"},
        {"infinite velocity", [](Rigidbody& rb) { rb.velocity = {INFINITY, 0, 0}; }, "velocity"},
        {"NaN spin", [](Rigidbody& rb) { rb.angularVelocity = {0, std::nanf(""), 0}; }, "angularVelocity"},
        {"NaN placement", [](Rigidbody& rb) { rb.transform().SetPosition({std::nanf(""), 0, 0}); }, "placement"},
        {"NaN drag", [](Rigidbody& rb) { rb.drag = std::nanf(""); }, "drag"},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        World w;
        // Cleared for each row, or the count would include the warnings of the rows before.
        Log::Clear();
        GameObject* floor = w.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
        GameObject* ball = w.CreateObject("Ball");
        ball->transform().SetPosition({0, 3, 0});
        auto* rb = ball->AddComponent<Rigidbody>();
        ball->AddComponent<SphereCollider>();
        // The body runs with good values first, so the bad one arrives in the middle of its fall.
        w.RunFrames(5, kStep);
        c.spoil(*rb);
        w.RunFrames(150, kStep);
        // Exactly one over 150 frames: a bad value must not be reported again at every step.
        EXPECT_EQ(Log::Count("Rigidbody on 'Ball'"), 1u);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.warning));
        const Vector3 p = ball->transform().position();
        // The row with the bad placement is held to its warning alone; where that ball ends up is
        // not checked.
        if (std::string(c.name) != "NaN placement") {
            EXPECT_NEAR(p.y, 0.5f, 0.05f) << "it still fell and landed";
            // These are the very components that two of the rows spoil, so the bad value must be
            // gone from the fields and not merely ignored by the simulation.
            EXPECT_TRUE(std::isfinite(rb->velocity.x) && std::isfinite(rb->angularVelocity.y));
        }
    }
    // A collider whose size is NaN stays out of harm's way, and the world goes on.
    World w;
    Log::Clear();
    GameObject* bad = w.CreateObject("Bad");
    bad->AddComponent<Rigidbody>();
    bad->AddComponent<SphereCollider>()->radius = std::nanf("");
    GameObject* ball = w.CreateObject("Ball");
    // Far enough from Bad never to meet it, so the two share nothing but the world.
    ball->transform().SetPosition({3, 3, 0});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    w.RunFrames(20, kStep);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Collider on 'Bad'"));
    // In 0.4 s the ball falls about 0.8 m, from 3 to near 2.2. Had the NaN spread through the
    // world, it would not get there.
    EXPECT_LT(ball->transform().position().y, 2.5f);
    EXPECT_TRUE(std::isfinite(ball->transform().position().y));
}

}  // namespace
