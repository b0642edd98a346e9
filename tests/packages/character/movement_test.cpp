// The controller's capsule against walls, ledges, slopes, jumps and platforms, and the camera
// against walls: real Bullet sweeps over static boxes read from scene data.
#include <cmath>

#include "engine/core/type_builder.h"
#include "packages/character/ThirdPersonCamera.h"
#include "tests/packages/character/character_fixture.h"

namespace character_test {
namespace {

using character::ThirdPersonController;

class Movement : public CharacterWorld {
protected:
    // Looked up by name on each call, so it stays right in tests that load a new scene for every
    // case, where a kept pointer would belong to the scene before.
    ThirdPersonController* Motor() { return Get<ThirdPersonController>("Player"); }
    // Holds the move input for `seconds`.
    void Walk(Vector3 direction, float seconds, bool sprint = false) {
        RunWhile(seconds, [&] { Motor()->SetMoveInput(direction, sprint); });
    }
};

TEST_F(Movement, StandsOnTheFloorAndWalksAtItsGaits) {
    Load({Floor(), Character("Player", "Player", {0, 0.5f, 0})});
    Run(0.5f);
    EXPECT_TRUE(Motor()->isGrounded());
    EXPECT_NEAR(PositionOf("Player").y, 0.0f, 0.05f);  // fell onto the floor, kept its skin
    struct Case {
        float input;
        bool sprint;
        float speed;
    } table[] = {{0.5f, false, 1.8f}, {1.0f, false, 4.0f}, {1.0f, true, 6.0f}};
    // The cases share one scene, so each begins at the speed of the one before. The first half
    // second absorbs the change; the distance over the next whole second is then the speed itself.
    for (const auto& c : table) {
        Walk({0, 0, c.input}, 0.5f, c.sprint);  // up to speed
        const float z0 = PositionOf("Player").z;
        Walk({0, 0, c.input}, 1.0f, c.sprint);
        EXPECT_NEAR(PositionOf("Player").z - z0, c.speed, 0.1f) << "input " << c.input << " sprint " << c.sprint;
    }
    // This relies on the sprint being the table's last case: no slower walk comes between it and
    // the reading.
    EXPECT_LT(Motor()->currentStamina(), Motor()->maxStamina);  // sprinting spent some
}

TEST_F(Movement, WalkingIntoAWallSlidesAlongIt) {
    // A wall across the way at z = 3; the walk goes diagonally into it.
    Load({Floor(), Box("Wall", {0, 1.5f, 3.5f}, {40, 3, 1}), Character("Player", "Player", {0, 0, 0})});
    Run(0.2f);
    // Normalized, the input is about 0.707 on each axis. At 4 units a second, 3 seconds in the
    // open would cover about 8.5 along x, so the bound of 4 leaves room for what the wall costs.
    Walk(glm::normalize(Vector3{1, 0, 1}), 3.0f);
    const Vector3 p = PositionOf("Player");
    EXPECT_LE(p.z, 3.0f - 0.4f + 1e-3f);  // never into the wall
    EXPECT_GT(p.z, 2.4f);                 // but right against it
    EXPECT_GT(p.x, 4.0f);                 // and on along it
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
}

TEST_F(Movement, ClimbsLedgesUpToTheStepHeightOnly) {
    struct Case {
        float height;
        bool climbed;
    } table[] = {{0.1f, true}, {0.3f, true}, {0.45f, false}, {0.8f, false}};
    for (const auto& c : table) {
        // The box rests on y = 0 with its top at the case's height, and its near face is at 7 - 10
        // / 2 = 2. The walk would cover about 6 in the open, so ending short of 2 means the ledge
        // held it.
        Load({Floor(), Box("Ledge", {0, c.height / 2, 7}, {10, c.height, 10}), Character("Player", "Player", {0, 0, 0})});
        Run(0.2f);
        Walk({0, 0, 1}, 1.5f);
        const Vector3 p = PositionOf("Player");
        if (c.climbed) {
            EXPECT_NEAR(p.y, c.height, 0.05f) << "ledge " << c.height;
            EXPECT_GT(p.z, 2.2f) << "ledge " << c.height;
        } else {
            EXPECT_NEAR(p.y, 0.0f, 0.05f) << "ledge " << c.height;
            EXPECT_LT(p.z, 2.0f - 0.4f + 1e-3f) << "ledge " << c.height;
        }
    }
}

TEST_F(Movement, WalksUpSlopesWithinTheLimitOnly) {
    struct Case {
        float degrees;
        bool up;
    } table[] = {{20, true}, {35, true}, {55, false}, {70, false}};
    for (const auto& c : table) {
        // A long ramp rising along +z from z = 2, its top face through (0, 0, 2).
        const float r = c.degrees * 0.0174533f;
        const float len = 12;
        // From the foot of the top face, go half the length up the slope, then half the 1-unit
        // thickness inwards, square to the face. At 20 degrees: y = 2.05 - 0.47 = 1.58 and z = 2 +
        // 5.64 + 0.17 = 7.81.
        const Vector3 center{0, std::sin(r) * len / 2 - std::cos(r) * 0.5f, 2 + std::cos(r) * len / 2 + std::sin(r) * 0.5f};
        // A negative turn about x is what raises the +z end.
        Load({Floor(), Box("Ramp", center, {10, 1, len}, {-c.degrees, 0, 0}), Character("Player", "Player", {0, 0, 0})});
        Run(0.2f);
        Walk({0, 0, 1}, 2.0f);
        const float y = PositionOf("Player").y;
        if (c.up) EXPECT_GT(y, 1.0f) << c.degrees << " degrees";
        else EXPECT_LT(y, 0.5f) << c.degrees << " degrees";
    }
}

TEST_F(Movement, AJumpRisesToItsHeightAndLands) {
    Load({Floor(), Character("Player", "Player", {0, 0, 0})});
    Run(0.2f);
    ASSERT_TRUE(Motor()->Jump());
    float top = 0;
    bool left = false, landed = false;
    RunWhile(2.0f, [&] {
        top = std::max(top, PositionOf("Player").y);
        // The character may still count as grounded just after Jump, so a landing is taken only
        // once it has been seen in the air.
        if (!Motor()->isGrounded()) left = true;
        else if (left) landed = true;
    });
    EXPECT_TRUE(left);
    EXPECT_TRUE(landed);
    // The top is sampled from the callback, so the true peak can fall between two samples; the
    // tolerance allows for it.
    EXPECT_NEAR(top, Motor()->jumpHeight, 0.1f);
    EXPECT_NEAR(PositionOf("Player").y, 0.0f, 0.05f);
}

// Moves its object along +x at a steady speed (a lift, a ferry).
class Conveyor : public engine::Component {
public:
    float speed = 1;
    void Update() override {
        transform().SetPosition(transform().position() + Vector3{speed * engine::Time::deltaTime(), 0, 0});
        transform().Rotate({0, 30 * engine::Time::deltaTime(), 0});
    }
};

TEST_F(Movement, RidesAMovingPlatform) {
    json platform = Box("Platform", {0, 0.25f, 0}, {4, 0.5f, 4});
    platform["components"].push_back({{"type", "TestConveyor"}});
    Load({Floor(), platform, Character("Player", "Player", {0, 0.6f, 0})});
    Run(0.3f);
    // This has to end the test on failure, because the next line goes through ground().
    ASSERT_TRUE(Motor()->isGrounded());
    EXPECT_EQ(Motor()->ground()->gameObject().name(), "Platform");
    auto yaw = [&](const char* path) {
        const Vector3 f = At(path)->transform().forward();
        // Yaw is 0 along +z and 90 along +x, within -180 to 180. Plain differences work here
        // because the platform only turns from about 9 to 69 degrees.
        return std::atan2(f.x, f.z) * 57.29578f;
    };
    const float playerYaw0 = yaw("Player"), platformYaw0 = yaw("Platform");
    const Vector3 offset0 = PositionOf("Player") - PositionOf("Platform");
    Run(2.0f);
    const Vector3 p = PositionOf("Player"), q = PositionOf("Platform");
    EXPECT_GT(q.x, 2.0f);
    // Lengths are compared, not vectors: the platform turns, and the offset of a rider it carries
    // turns with it.
    EXPECT_NEAR(glm::length(p - q), glm::length(offset0), 0.05f);  // carried along, where it stood
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    // Turned with it, about 60 degrees.
    EXPECT_NEAR(yaw("Platform") - platformYaw0, 60.0f, 1.0f);
    EXPECT_NEAR(yaw("Player") - playerYaw0, yaw("Platform") - platformYaw0, 0.5f);
}

TEST_F(Movement, TheCameraNeverEndsInsideAWall) {
    // A room of walls close around the character; the camera orbits all the way round.
    json camera = {{"name", "Camera"},
                   {"components", {{{"type", "ThirdPersonCamera"}, {"fields", {{"target", "Player"}, {"distance", 4}}}}}}};
    Load({Floor(), Box("North", {0, 2, 1.5f}, {6, 4, 0.4f}), Box("South", {0, 2, -1.5f}, {6, 4, 0.4f}),
          Box("East", {1.5f, 2, 0}, {0.4f, 4, 6}), Box("West", {-1.5f, 2, 0}, {0.4f, 4, 6}),
          Character("Player", "Player", {0, 0, 0}), camera});
    auto* rig = Get<character::ThirdPersonCamera>("Camera");
    Run(0.2f);
    int pulledIn = 0;
    for (int step = 0; step < 36; ++step) {
        // Dividing by the sensitivity cancels the rig's scaling, so 36 steps of 10 degrees make
        // one full turn. The vertical look alternates in sign and adds up to nothing.
        rig->AddLook(10.0f / rig->sensitivity, step % 2 ? 1.0f : -1.0f);
        Run(kFrame);
        const Vector3 cam = PositionOf("Camera");
        const Vector3 head = PositionOf("Player") + Vector3{0, 1.6f, 0};
        // The player is left out of both queries, so its own collider can't be mistaken for a
        // wall.
        EXPECT_FALSE(engine::Physics::CheckSphere(cam, 0.05f, engine::Physics::kAllLayers,
                                                  engine::QueryTriggerInteraction::Ignore, At("Player")))
            << "step " << step;
        // The ray stops just short of the camera, so a surface right at the camera's position
        // doesn't count as lying between.
        EXPECT_FALSE(engine::Physics::Raycast(head, cam - head, glm::length(cam - head) * 0.999f, engine::Physics::kAllLayers,
                                              engine::QueryTriggerInteraction::Ignore, At("Player")))
            << "a wall between head and camera at step " << step;
        if (glm::length(cam - head) < 3.0f) ++pulledIn;
    }
    EXPECT_EQ(pulledIn, 36);  // every wall is nearer than the camera's distance
}

TEST_F(Movement, ABodyTheDynamicsWorldMovesStillWalksWhereTheControllerPutsIt) {
    // On foot the game makes the player's body non-kinematic; gravity and spin stay the controller's.
    json player = Character("Player", "Player", {0, 0.3f, 0});
    // The body is found by its index in the fixture's component list, so changing that order would
    // send these settings to another component.
    player["components"][1]["fields"]["isKinematic"] = false;
    player["components"][1]["fields"]["useGravity"] = true;
    // The wall spans x = 0 to 6. Two seconds of diagonal walking cover at most about 5.7 along x,
    // so the character doesn't get past its end.
    Load({Floor(), Box("Wall", {3, 1.5f, 3.5f}, {6, 3, 1}), player});
    Run(0.5f);
    EXPECT_TRUE(Motor()->isGrounded());
    EXPECT_NEAR(PositionOf("Player").y, 0.0f, 0.05f);
    Walk(glm::normalize(Vector3{1, 0, 1}), 2.0f);
    const Vector3 p = PositionOf("Player");
    EXPECT_LE(p.z, 3.0f - 0.4f + 0.02f);
    EXPECT_GT(p.x, 3.0f);
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
    const Vector3 up = At("Player")->transform().up();
    // The y of a unit up vector is the cosine of the tilt, so this allows less than 3 degrees.
    EXPECT_NEAR(up.y, 1.0f, 1e-3f) << "it never tips over";
}

TEST_F(Movement, StandsStillInACarAndWithoutACapsule) {
    json noCapsule = Character("Walker", "Player", {5, 0, 0});
    // Entry 0 is the capsule, which the error looked for below confirms.
    noCapsule["components"].erase(0);
    Load({Floor(), Character("Player", "Player", {0, 0, 0}), noCapsule});
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "needs a CapsuleCollider"));
    Motor()->isInCar = true;
    Walk({0, 0, 1}, 1.0f);
    // Walk drives the object named Player only, so the second character needs a run of its own.
    RunWhile(1.0f, [&] { Get<ThirdPersonController>("Walker")->SetMoveInput({0, 0, 1}); });
    EXPECT_NEAR(PositionOf("Player").z, 0.0f, 1e-4f);
    EXPECT_NEAR(PositionOf("Walker").z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace character_test

using character_test::Conveyor;
HALLPASS_COMPONENT(Conveyor, "TestConveyor") { type.Field("speed", &Conveyor::speed); }
