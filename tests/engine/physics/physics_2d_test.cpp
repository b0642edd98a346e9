// 2D physics on Box2D through real frames: pairings, forces against a raw Box2D world, ray casts
// with layer masks, pooling (deactivate and come back), and bodies placed from scene data.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <functional>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"
#include "tests/engine/physics/recorder.h"

namespace {

using namespace engine;
using physics_test::Recorder;
using physics_test::TakeLog;
using Lines = std::vector<std::string>;

// How an object made by Make2D takes part in the simulation. None leaves out the Rigidbody2D
// altogether, so the object is a bare static collider; the other two choose the body type of the
// Rigidbody2D it gets.
enum class Body { None, Kinematic, Dynamic };

// Builds a circle at a point on the z = 0 plane, with a Recorder that logs the callbacks it hears
// as "Name Callback Other". Gravity is switched off on the body, so a dynamic object rests where a
// test puts it and pairs change only when a test moves or alters something. With the default
// radius two of these touch when their centres are less than 1 apart.
GameObject* Make2D(World& w, const std::string& name, Vector2 at, bool trigger, Body body, float radius = 0.5f) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition({at.x, at.y, 0});
    if (body != Body::None) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->bodyType = body == Body::Kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
        rb->gravityScale = 0;
    }
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    o->AddComponent<Recorder>();
    return o;
}

// Runs one pair of circles through apart, overlapping and apart again for each combination of
// trigger flag and body kind. The table shows the rule: a trigger pair needs a body on at least
// one side, and a solid pair needs a dynamic one.
TEST(Physics2D, EachPairingReportsEnterAndExitToBothSidesOrNothing) {
    struct Pairing {
        const char* name;
        bool aTrigger;
        Body aBody;
        bool bTrigger;
        Body bBody;
        // The word between the object's name and "Enter2D" or "Exit2D" in the expected log lines.
        // When it is empty, neither side may hear anything at either move.
        const char* reports;
    } table[] = {
        {"sight - dynamic enemy", true, Body::None, false, Body::Dynamic, "Trigger"},
        {"sight - kinematic enemy", true, Body::None, false, Body::Kinematic, "Trigger"},
        {"kinematic sight - static collider", true, Body::Kinematic, false, Body::None, "Trigger"},
        {"kinematic sight - kinematic enemy", true, Body::Kinematic, false, Body::Kinematic, "Trigger"},
        {"sight - static collider", true, Body::None, false, Body::None, ""},
        {"static collider - dynamic body", false, Body::None, false, Body::Dynamic, "Collision"},
        {"dynamic - dynamic", false, Body::Dynamic, false, Body::Dynamic, "Collision"},
        {"static collider - kinematic body", false, Body::None, false, Body::Kinematic, ""},
    };
    for (const auto& p : table) {
        SCOPED_TRACE(p.name);
        World w;
        // Drops anything logged earlier, so a row's comparisons start from an empty log.
        TakeLog();
        GameObject* a = Make2D(w, "A", {0, 0}, p.aTrigger, p.aBody);
        GameObject* b = Make2D(w, "B", {5, 0}, p.bTrigger, p.bBody);
        w.Frame(0.02f);
        EXPECT_EQ(TakeLog(), Lines{});
        // The centres are now 0.8 apart and the radii add up to 1, so the circles overlap by 0.2.
        // The frame before this one ran with them 5 apart, which shows that the report comes from
        // the move and not from the colliders being created.
        b->transform().SetPosition({0.8f, 0, 0});
        w.Frame(0.02f);
        const std::string kind = p.reports;
        if (kind.empty()) EXPECT_EQ(TakeLog(), Lines{});
        else EXPECT_EQ(TakeLog(), (Lines{"A " + kind + "Enter2D B", "B " + kind + "Enter2D A"}));
        // This time A is the one moved, although B made the approach. In the rows where A has no
        // body this also checks that a static collider carried off by code ends its pair.
        a->transform().SetPosition({-10, 0, 0});
        w.Frame(0.02f);
        if (kind.empty()) EXPECT_EQ(TakeLog(), Lines{});
        else EXPECT_EQ(TakeLog(), (Lines{"A " + kind + "Exit2D B", "B " + kind + "Exit2D A"}));
    }
}

// Applies the same force in each fixed step. It has to sit on an object that has a Rigidbody2D,
// because the result of GetComponent is used unchecked.
class Pusher : public Component {
public:
    Vector2 force{0, 0};
    void FixedUpdate() override { GetComponent<Rigidbody2D>()->AddForce(force); }
};

// Steps an engine body and a hand-built Box2D body side by side and expects the same path. The two
// setups must agree in every value that affects motion, so a new engine default for one of them
// has to be repeated in the raw world.
TEST(Physics2D, ForceMovesABodyAsBox2DSays) {
    struct Case {
        const char* name;
        Vector2 force;
        float mass, gravityScale, drag;
    } table[] = {
        {"push right, no gravity", {3, 0}, 1, 0, 0},
        {"push up against gravity, heavy", {4, 30}, 2.5f, 1, 0},
        {"drag", {10, -2}, 0.5f, 0.3f, 1.5f},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        World w;
        GameObject* o = w.CreateObject("Ball");
        o->transform().SetPosition({1, 2, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->mass = c.mass;
        rb->gravityScale = c.gravityScale;
        rb->drag = c.drag;
        o->AddComponent<CircleCollider2D>()->radius = 0.25f;
        o->AddComponent<Pusher>()->force = c.force;

        // The raw world needs the same gravity the engine applies at gravityScale 1, or the two
        // rows with a gravity scale above zero drift apart.
        b2World raw(b2Vec2(0, -9.81f));
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(1, 2);
        def.gravityScale = c.gravityScale;
        def.linearDamping = c.drag;
        def.angularDamping = 0.05f;
        b2Body* body = raw.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.25f;
        b2FixtureDef fd;
        fd.shape = &circle;
        // Box2D derives a body's mass from density times area, so the wanted mass is divided by
        // the circle's area. For mass 2.5 and radius 0.25 the area is about 0.196 and the density
        // about 12.73.
        fd.density = c.mass / (b2_pi * 0.25f * 0.25f);
        fd.friction = 0.4f;
        body->CreateFixture(&fd);

        for (int step = 0; step < 60; ++step) {
            w.Frame(0.02f);
            // Box2D clears forces after a step, so the push is given again before each one, just
            // as Pusher does in FixedUpdate. The match relies on a 0.02 frame running exactly one
            // fixed step.
            body->ApplyForceToCenter(b2Vec2(c.force.x, c.force.y), true);
            raw.Step(0.02f, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
        }
        const Vector3 p = o->transform().position();
        EXPECT_NEAR(p.x, body->GetPosition().x, 1e-4f);
        EXPECT_NEAR(p.y, body->GetPosition().y, 1e-4f);
        EXPECT_NEAR(rb->velocity.x, body->GetLinearVelocity().x, 1e-4f);
        EXPECT_NEAR(rb->velocity.y, body->GetLinearVelocity().y, 1e-4f);
        // Two bodies that both stood still would pass all the comparisons above, so this asks for
        // real travel from the start at (1, 2). The first row, for example, goes about 2.2 units
        // to the right in its 60 steps.
        EXPECT_GT(std::abs(p.x - 1) + std::abs(p.y - 2), 0.1f) << "it did move";
        EXPECT_EQ(p.z, 0.0f);
    }
}

// Covers values written straight to the component: velocity, an impulse and a spin in degrees per
// second. The object starts at z = 3 to show that the 2D step writes back x, y and the turn about
// z but leaves depth alone.
TEST(Physics2D, VelocityAndImpulseSetByCodeTakeEffectAndRotationIsAboutZ) {
    World w;
    GameObject* o = w.CreateObject("Shot");
    o->transform().SetPosition({0, 0, 3});
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->mass = 2;
    o->AddComponent<BoxCollider2D>();
    rb->velocity = {5, 0};
    w.Frame(0.02f);
    // One step of 0.02 s at 5 units per second gives 0.1, so a velocity set before the first frame
    // already counts in that frame.
    EXPECT_NEAR(o->transform().position().x, 0.1f, 1e-5f);
    rb->AddForce({0, 4}, ForceMode2D::Impulse);  // +2 in y at once
    // The impulse of 4 on a mass of 2 must be readable from the component before any step has run.
    EXPECT_NEAR(rb->velocity.y, 2.0f, 1e-6f);
    rb->angularVelocity = 90;
    w.RunFrames(50, 0.02f);  // one second
    EXPECT_NEAR(o->transform().position().x, 5.1f, 1e-3f);
    EXPECT_NEAR(o->transform().position().y, 2.0f, 1e-3f);
    EXPECT_EQ(o->transform().position().z, 3.0f) << "z is kept";
    const Vector3 e = o->transform().eulerAngles();
    // The expected value is about 86.4 with a tolerance of 3, so an undamped turn of 90 degrees
    // would fall outside it.
    EXPECT_NEAR(e.z, 90 * 0.98f * 0.98f, 3.0f);  // angular drag 0.05 slows it slightly
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    // A y angle of a full turn means the same as none, so it is reduced before the comparison.
    EXPECT_NEAR(std::fmod(e.y, 360.0f), 0.0f, 1e-3f);
}

// Settings set by code between steps reach Box2D at the next step, including a return to an
// earlier value, checked against a raw Box2D body given the same changes at the same moments.
TEST(Physics2D, BodySettingsChangedBetweenStepsTakeEffectNextStep) {
    World w;
    GameObject* o = w.CreateObject("Ball");
    o->transform().SetPosition({0, 10, 0});
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>()->radius = 0.25f;

    // The raw twin repeats what the component is left with: full gravity, no linear drag and an
    // angular damping of 0.05. Nothing touches the ball and only gravity pulls on it, so mass and
    // friction do not influence the comparison.
    b2World raw(b2Vec2(0, -9.81f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0, 10);
    def.angularDamping = 0.05f;
    b2Body* body = raw.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.25f;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1.0f / (b2_pi * 0.25f * 0.25f);
    fd.friction = 0.4f;
    body->CreateFixture(&fd);

    // The rows build on each other: a setting stays in force until a later row changes it, so
    // their order matters. Each apply must make the same change on the component and on the raw
    // body. Spin is in degrees on the component and in radians in Box2D, hence the division.
    struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"as made", [] {}},
        {"less gravity", [&] { rb->gravityScale = 0.25f; body->SetGravityScale(0.25f); }},
        {"drag", [&] { rb->drag = 2; body->SetLinearDamping(2); }},
        {"velocity", [&] { rb->velocity = {3, 4}; body->SetLinearVelocity({3, 4}); }},
        {"gravity back as it was", [&] { rb->gravityScale = 1; body->SetGravityScale(1); }},
        {"no drag again", [&] { rb->drag = 0; body->SetLinearDamping(0); }},
        {"spin", [&] { rb->angularVelocity = 90; body->SetAngularVelocity(90 / 57.29577951308232f); }},
        {"frozen rotation", [&] { rb->freezeRotation = true; body->SetFixedRotation(true); }},
        {"angular drag", [&] { rb->freezeRotation = false; body->SetFixedRotation(false);
                               // Box2D sets the spin to zero when fixed rotation is switched, so
                               // both sides need a new one here; without it the angular drag set
                               // next would have nothing to slow down.
                               rb->angularVelocity = 45; body->SetAngularVelocity(45 / 57.29577951308232f);
                               rb->angularDrag = 3; body->SetAngularDamping(3); }},
        {"kinematic", [&] { rb->bodyType = RigidbodyType2D::Kinematic; body->SetType(b2_kinematicBody); }},
        {"dynamic again", [&] { rb->bodyType = RigidbodyType2D::Dynamic; body->SetType(b2_dynamicBody); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        // Ten steps per change let a setting that arrives a step late, or not at all, grow into a
        // visible difference. The checks below are ASSERTs because later rows start from the state
        // this one leaves.
        for (int step = 0; step < 10; ++step) {
            w.Frame(0.02f);
            raw.Step(0.02f, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
        }
        const Vector3 p = o->transform().position();
        ASSERT_NEAR(p.x, body->GetPosition().x, 1e-4f);
        ASSERT_NEAR(p.y, body->GetPosition().y, 1e-4f);
        ASSERT_NEAR(rb->velocity.x, body->GetLinearVelocity().x, 1e-4f);
        ASSERT_NEAR(rb->velocity.y, body->GetLinearVelocity().y, 1e-4f);
        ASSERT_NEAR(rb->angularVelocity, body->GetAngularVelocity() * 57.29577951308232f, 1e-2f);
        // The heading is compared through the right axis, whose x and y are the cosine and sine of
        // the angle. That avoids trouble with Box2D's angle running on past a full turn while
        // Euler angles may wrap.
        const Vector3 right = o->transform().right();
        ASSERT_NEAR(right.x, std::cos(body->GetAngle()), 1e-4f);
        ASSERT_NEAR(right.y, std::sin(body->GetAngle()), 1e-4f);
    }
}

// Rock, Near and Far stand in a row on the x axis, and the trigger Sight stands above the origin,
// so direction, length and mask alone decide which one a ray finds.
TEST(Physics2D, RaycastReturnsTheFirstHitOnTheMask) {
    World w;
    LayerMask::SetName(8, "Enemy");
    const int enemy = LayerMask::NameToLayer("Enemy");
    Make2D(w, "Rock", {3, 0}, false, Body::None)->SetLayer(0);
    Make2D(w, "Near", {6, 0}, false, Body::Dynamic)->SetLayer(enemy);
    Make2D(w, "Far", {9, 0}, false, Body::Dynamic)->SetLayer(enemy);
    Make2D(w, "Sight", {0, 5}, true, Body::None)->SetLayer(enemy);
    const uint32_t enemyOnly = LayerMask::GetMask({"Enemy"});
    const uint32_t notDefault = ~LayerMask::GetMask({"Default"});
    struct Case {
        const char* name;
        Vector2 origin, direction;
        float distance;
        uint32_t mask;
        const char* hit;
        // Distance to the circle's edge, not its centre: Rock at x = 3 with radius 0.5 is hit at
        // 2.5. Coming from x = 20, Far's edge at 9.5 gives 10.5. A length of 5.4 ends just before
        // Near's edge at 5.5.
        float at;
    } table[] = {
        {"nearest of all", {0, 0}, {1, 0}, 100, Physics2D::kAllLayers, "Rock", 2.5f},
        {"enemy layer only", {0, 0}, {1, 0}, 100, enemyOnly, "Near", 5.5f},
        {"every layer but Default", {0, 0}, {1, 0}, 100, notDefault, "Near", 5.5f},
        {"nearest of two enemies from behind", {20, 0}, {-1, 0}, 100, enemyOnly, "Far", 10.5f},
        {"too short", {0, 0}, {1, 0}, 5.4f, enemyOnly, nullptr, 0},
        {"miss", {0, 2}, {1, 0}, 100, Physics2D::kAllLayers, nullptr, 0},
        {"unlimited, not unit", {0, 0}, {2, 0}, std::numeric_limits<float>::infinity(), enemyOnly, "Near", 5.5f},
        {"trigger counts", {0, 0}, {0, 1}, 100, enemyOnly, "Sight", 4.5f},
        {"empty mask", {0, 0}, {1, 0}, 100, 0, nullptr, 0},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        // No frame has run in this world, so the query itself has to see newly made colliders and
        // the layers they were given after creation.
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        ASSERT_EQ(bool(hit), c.hit != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
        EXPECT_EQ(hit.transform(), &hit.collider->transform());
        EXPECT_NEAR(hit.distance, c.at, 1e-3f);
        // The direction is normalized here because distances are in world units whatever its
        // length: the {2, 0} ray must still report 5.5.
        const Vector2 expected = c.origin + glm::normalize(c.direction) * c.at;
        EXPECT_NEAR(glm::length(hit.point - expected), 0.0f, 1e-3f);
        // The rays that hit are aimed at circle centres, so the surface normal points straight
        // back along the ray.
        EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.direction)), -1.0f, 1e-3f);
    }
    // Comes after the table because the "trigger counts" row needs triggers to be hit. The same
    // ray, which found Sight there, must now find nothing.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 100, enemyOnly));
}

// Follows an enemy that is switched off and reused, then one destroyed from inside the callback
// that reports it. The turret's radius of 3 and the enemy's 0.5 make them touch when their centres
// are less than 3.5 apart.
TEST(Physics2D, PooledEnemyLeavesTheSightWhenDeactivatedAndEntersAgain) {
    World w;
    TakeLog();
    Make2D(w, "Turret", {0, 0}, true, Body::None, 3);
    GameObject* enemy = Make2D(w, "Enemy", {1, 0}, false, Body::Dynamic);
    w.Frame(0.02f);
    EXPECT_EQ(TakeLog(), (Lines{"Turret TriggerEnter2D Enemy", "Enemy TriggerEnter2D Turret"}));
    enemy->SetActive(false);
    // The exit is reported inside SetActive, without waiting for a step, and only to the turret:
    // the object being switched off hears nothing.
    EXPECT_EQ(TakeLog(), Lines{"Turret TriggerExit2D Enemy"});
    // Moved while inactive, so on its return the enemy must be taken up at x = 20 and not where it
    // was last seen in the sight.
    enemy->transform().SetPosition({20, 0, 0});
    enemy->SetActive(true);
    w.Frame(0.02f);
    EXPECT_EQ(TakeLog(), Lines{});
    enemy->transform().SetPosition({2, 0, 0});
    w.Frame(0.02f);
    EXPECT_EQ(TakeLog(), (Lines{"Turret TriggerEnter2D Enemy", "Enemy TriggerEnter2D Turret"}));
    // The turret's handler destroys what enters: the enemy gets nothing, and the exit follows.
    w.Frame(0.02f);
    GameObject* second = Make2D(w, "Second", {30, 0}, false, Body::Dynamic);
    // The first Recorder found must be the turret's, as the expected log below shows. The first
    // enemy is still inside the sight, but its pair is not new, so the handler is not called for
    // it and it survives.
    w.FindObjectOfType<Recorder>()->react = [](const std::string& callback, GameObject& other) {
        if (callback == "TriggerEnter2D") Destroy(&other);
    };
    // On the other side of the turret from the first enemy at x = 2. Their centres are 3 apart, so
    // the two enemies do not touch and add no collision lines to the log.
    second->transform().SetPosition({-1, 0, 0});
    w.Frame(0.02f);
    EXPECT_EQ(TakeLog(), (Lines{"Turret TriggerEnter2D Second", "Turret TriggerExit2D Second"}));
}

// A kinematic walker crossing a static sight in small steps: the pair begins at the first step
// its circle reaches the sight's and ends at the first step it is clear, however long it stayed
// inside the boxes that pairs are looked for in.
TEST(Physics2D, KinematicWalkerEntersAndLeavesAStaticSightAtTheStepsItTouchesAndClears) {
    // Both orders of creation are tried because the order decides who is told first, while the
    // steps at which the pair begins and ends must stay the same.
    for (const bool sightFirst : {true, false}) {
        SCOPED_TRACE(sightFirst ? "sight made first" : "walker made first");
        World w;
        TakeLog();
        GameObject* sight = sightFirst ? Make2D(w, "Sight", {0, 0}, true, Body::None, 1) : nullptr;
        GameObject* walker = Make2D(w, "Walker", {5, 0.2f}, false, Body::Kinematic);
        if (!sightFirst) sight = Make2D(w, "Sight", {0, 0}, true, Body::None, 1);
        std::vector<std::pair<int, Lines>> heard;
        for (int k = 1; k <= 200; ++k) {
            walker->transform().SetPosition({5 - 0.04f * float(k), 0.2f, 0});
            w.Frame(0.02f);
            // Keeps the step number with whatever was heard in it, so a repeated, early or late
            // report anywhere in the 200 steps breaks the single comparison at the end.
            if (Lines log = TakeLog(); !log.empty()) heard.emplace_back(k, log);
        }
        // Touching while the centres are nearer than 1.5 (the radii): x below sqrt(1.5^2 - 0.2^2).
        const float reach = std::sqrt(1.5f * 1.5f - 0.2f * 0.2f);
        // The first whole step past each boundary. The reach is about 1.487, so (5 - 1.487) / 0.04
        // = 87.8 makes step 88 the entry, at x = 1.48, and 6.487 / 0.04 = 162.2 makes step 163 the
        // exit, at x = -1.52.
        const int enter = int(std::floor((5 - reach) / 0.04f)) + 1, exit = int(std::floor((5 + reach) / 0.04f)) + 1;
        // Each pair is told to the side made first, then to the other.
        auto both = [&](const std::string& callback) {
            const Lines sightHears{"Sight " + callback + " Walker"}, walkerHears{"Walker " + callback + " Sight"};
            return sightFirst ? Lines{sightHears[0], walkerHears[0]} : Lines{walkerHears[0], sightHears[0]};
        };
        EXPECT_EQ(heard, (std::vector<std::pair<int, Lines>>{{enter, both("TriggerEnter2D")}, {exit, both("TriggerExit2D")}}));
        EXPECT_NE(sight, nullptr);
    }
}

// What can change under a kinematic trigger pair between steps, one after another on one pair:
// each change is heard at the step it happens, and only then.
TEST(Physics2D, KinematicTriggerPairFollowsMovesTypeChangesAndReactivation) {
    World w;
    TakeLog();
    GameObject* sight = Make2D(w, "Sight", {10, 0}, true, Body::None, 2);
    GameObject* enemy = Make2D(w, "Enemy", {0, 0}, false, Body::Kinematic);
    auto* rb = enemy->GetComponent<Rigidbody2D>();
    w.Frame(0.02f);
    ASSERT_EQ(TakeLog(), Lines{});
    const Lines enters{"Sight TriggerEnter2D Enemy", "Enemy TriggerEnter2D Sight"};
    const Lines exits{"Sight TriggerExit2D Enemy", "Enemy TriggerExit2D Sight"};
    struct Change {
        const char* name;
        std::function<void()> apply;
        // Reports made during the change itself are kept apart from those of the following step.
        // Only deactivation reports at once; moves, type changes and reactivation are heard after
        // the frame. The rows share one pair, so each starts where the last one ended, with
        // contact at centre distances below 2.5.
        Lines heardAtOnce, heardAfterAStep;
    } changes[] = {
        {"the static sight moved onto the resting enemy", [&] { sight->transform().SetPosition({1, 0, 0}); }, {}, enters},
        {"the sight moved within reach", [&] { sight->transform().SetPosition({1.5f, 0.5f, 0}); }, {}, {}},
        {"the enemy turned dynamic inside", [&] { rb->bodyType = RigidbodyType2D::Dynamic; }, {}, {}},
        {"and kinematic again", [&] { rb->bodyType = RigidbodyType2D::Kinematic; }, {}, {}},
        {"the enemy turned static: two static colliders never pair", [&] { rb->bodyType = RigidbodyType2D::Static; }, {}, exits},
        {"kinematic again, still inside", [&] { rb->bodyType = RigidbodyType2D::Kinematic; }, {}, enters},
        {"the enemy pooled away", [&] { enemy->SetActive(false); }, {"Sight TriggerExit2D Enemy"}, {}},
        {"back from the pool where it was", [&] { enemy->SetActive(true); }, {}, enters},
        {"pooled again", [&] { enemy->SetActive(false); }, {"Sight TriggerExit2D Enemy"}, {}},
        {"back far away", [&] { enemy->transform().SetPosition({30, 0, 0}); enemy->SetActive(true); }, {}, {}},
        {"and walked in", [&] { enemy->transform().SetPosition({2.5f, 0, 0}); }, {}, enters},
        {"the sight moved away", [&] { sight->transform().SetPosition({-10, 0, 0}); }, {}, exits},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        // Read before the frame runs; otherwise an exit reported by SetActive could not be told
        // from one found by the step.
        EXPECT_EQ(TakeLog(), c.heardAtOnce);
        w.Frame(0.02f);
        EXPECT_EQ(TakeLog(), c.heardAfterAStep);
    }
}

// The two circles overlap and rest throughout, so every report here comes from the layer switch
// alone. The switch is set before the first frame, which is why that overlap starts out silent.
TEST(Physics2D, LayerSwitchStopsTriggerReports) {
    World w;
    TakeLog();
    GameObject* sight = Make2D(w, "Sight", {0, 0}, true, Body::None, 2);
    sight->SetLayer(10);
    GameObject* enemy = Make2D(w, "Enemy", {1, 0}, false, Body::Dynamic);
    enemy->SetLayer(8);
    Physics2D::IgnoreLayerCollision(8, 10, true);
    // Asked with the layers the other way round, since the setting belongs to the pair and not to
    // an order.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 8));
    w.RunFrames(3, 0.02f);
    EXPECT_EQ(TakeLog(), Lines{});
    // Allowing the pair again must produce an enter at the next step although neither collider
    // moved; switching it off below must likewise produce an exit.
    Physics2D::IgnoreLayerCollision(8, 10, false);
    w.Frame(0.02f);
    EXPECT_EQ(TakeLog(), (Lines{"Sight TriggerEnter2D Enemy", "Enemy TriggerEnter2D Sight"}));
    Physics2D::IgnoreLayerCollision(8, 10, true);
    w.Frame(0.02f);
    EXPECT_EQ(TakeLog(), (Lines{"Sight TriggerExit2D Enemy", "Enemy TriggerExit2D Sight"}));
}

TEST(Physics2D, ArenaFromSceneData) {
    World w;
    TakeLog();
    // The scene gives the enemy's layer by name, so the name has to exist before the scene is
    // loaded.
    LayerMask::SetName(8, "Enemy");
    const std::string scene = R"({"name": "arena", "objects": [
        {"name": "Turret", "position": [0, 0, 0], "components": [
            {"type": "CircleCollider2D", "fields": {"isTrigger": true, "radius": 4, "offset": [0, 0]}}]},
        {"name": "Enemy", "tag": "Enemy", "layer": "Enemy", "position": [10, 0, 0], "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "gravityScale": 0, "mass": 3,
                                               "velocity": [-100, 0]}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.5}}]},
        {"name": "Crate", "position": [0, 20, 0], "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
            {"type": "BoxCollider2D", "fields": {"size": [2, 1], "isTrigger": false}}]}]})";
    // Loading returns no value on success and an error text on failure.
    ASSERT_EQ(SceneManager::LoadSceneFromText(scene, "arena.json"), std::nullopt);
    GameObject* enemy = GameObject::Find("Enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetComponent<Rigidbody2D>()->mass, 3.0f);
    // The scene sets only bodyType, by name, and isKinematic must follow from it.
    EXPECT_TRUE(GameObject::Find("Crate")->GetComponent<Rigidbody2D>()->isKinematic());
    // Added after loading and to the enemy alone, so the log holds just its side of the pair.
    enemy->AddComponent<Recorder>();
    // The enemy goes from 10 to 8, 6 and 4, and contact begins below 4.5, the sum of the radii, so
    // two steps would not be enough.
    w.RunFrames(3, 0.02f);  // -100 per second: 2 units per step, inside the sight by the third step
    EXPECT_EQ(TakeLog(), Lines{"Enemy TriggerEnter2D Turret"});
    // The ray starts inside the turret's own circle; the mask keeps that collider out of the
    // result.
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 20, LayerMask::GetMask({"Enemy"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Enemy");

    // An unknown enum name must make the load fail, with the offending word in the message, and
    // not fall back silently to a default body type.
    const std::string bad = R"({"name": "bad", "objects": [{"name": "E", "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Flying"}}]}]})";
    const auto error = SceneManager::LoadSceneFromText(bad, "bad.json");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("Flying"), std::string::npos) << *error;
}

}  // namespace
