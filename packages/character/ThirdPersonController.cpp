/*
 * Moves a character's capsule by shape casts, one Step a frame. Step takes and clears the pending
 * input, rides a ground that moved, picks gait, speed and facing, moves across with MoveAcross,
 * then moves up or down and records the ground for the next step. Sweep does the casting for all
 * of these and keeps a skin of clearance. After the ride, the moves work on a trial position that
 * reaches the transform once, near the end. Move input lasts for one step, so the driver has to
 * give it again each frame.
 */
#include "packages/character/ThirdPersonController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/physics/physics.h"
#include "packages/character/HealthController.h"

HALLPASS_COMPONENT(character::ThirdPersonController, "ThirdPersonController") {
    using C = character::ThirdPersonController;
    type.Field("walkSpeed", &C::walkSpeed)
        .Field("runSpeed", &C::runSpeed)
        .Field("sprintSpeed", &C::sprintSpeed)
        .Field("rotationSpeed", &C::rotationSpeed)
        .Field("acceleration", &C::acceleration)
        .Field("jumpHeight", &C::jumpHeight)
        .Field("stepOffset", &C::stepOffset)
        .Field("slopeLimit", &C::slopeLimit)
        .Field("skinWidth", &C::skinWidth)
        .Field("collisionLayers", &C::collisionLayers)
        .Field("maxStamina", &C::maxStamina)
        .Field("staminaRecovery", &C::staminaRecovery)
        .Field("staminaRecoveryDelay", &C::staminaRecoveryDelay)
        .Field("sprintStaminaCost", &C::sprintStaminaCost)
        .Field("isInCar", &C::isInCar)
        .Field("lockOnTarget", &C::lockOnTarget)
        .Op("Jump", &C::Jump);
}

namespace character {

using engine::Vector3;

// Filled only when Sweep returns true; one that is reused keeps its old values after a miss.
struct SweepHit {
    float distance = 0;  // how far the capsule may go, the skin kept
    Vector3 normal{0, 1, 0};
    Vector3 point{0, 0, 0};
    engine::Collider* collider = nullptr;
};

namespace {
constexpr float kEpsilon = 1e-5f;
// Limits how many surfaces one move may turn along; whatever is left after the last pass is
// dropped.
constexpr int kSlideIterations = 3;

float Yaw(const engine::Quaternion& q) {
    const Vector3 f = q * Vector3{0, 0, 1};
    return std::atan2(f.x, f.z) * 57.29578f;
}
Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }
}  // namespace

void ThirdPersonController::Awake() {
    capsule_ = GetComponent<engine::CapsuleCollider>();
    if (!capsule_) {
        engine::Log::Error("ThirdPersonController on '" + transform().Path() +
                           "': needs a CapsuleCollider on its object; it stands still");
        reportedNoCapsule_ = true;
    }
    stamina_ = maxStamina;
    anim_.Bind(GetComponent<engine::Animator>(), "ThirdPersonController on '" + transform().Path() + "'",
               {{"InputMagnitude", engine::AnimatorControllerParameterType::Float},
                {"IsGrounded", engine::AnimatorControllerParameterType::Bool},
                {"IsSprinting", engine::AnimatorControllerParameterType::Bool},
                {"Jump", engine::AnimatorControllerParameterType::Trigger}});
}

void ThirdPersonController::SetMoveInput(const Vector3& worldDirection, bool sprint) {
    Vector3 d = Flat(worldDirection);
    if (!std::isfinite(d.x) || !std::isfinite(d.z)) d = {0, 0, 0};
    const float len = glm::length(d);
    // Only longer vectors are scaled down, so a half-pushed stick keeps its length and can still
    // pick a walk.
    if (len > 1) d /= len;
    input_ = d;
    sprintInput_ = sprint;
}

// Only notes the request; the next Step checks ground and health again before it leaves the
// ground.
bool ThirdPersonController::Jump() {
    if (!grounded_ || isInCar) return false;
    if (auto* h = GetComponent<HealthController>(); h && (h->isDead() || h->isStaggered())) return false;
    jumpInput_ = true;
    return true;
}

void ThirdPersonController::FaceDirection(const Vector3& worldDirection) {
    const Vector3 d = Flat(worldDirection);
    if (glm::length(d) > kEpsilon) transform().SetRotation(engine::LookRotation(glm::normalize(d)));
}

// The last bit of stamina pays for a whole action: with 3 left, a cost of 10 succeeds and leaves
// 0, and the next call fails. Each success also restarts the recovery delay.
bool ThirdPersonController::SpendStamina(float amount) {
    if (stamina_ <= 0) return false;
    stamina_ = std::max(0.0f, stamina_ - std::max(0.0f, amount));
    staminaUsedAt_ = engine::Time::time();
    return true;
}

void ThirdPersonController::RestoreStamina(float amount) {
    if (std::isfinite(amount) && amount > 0) stamina_ = std::min(float(maxStamina), stamina_ + amount);
}

engine::Collider* ThirdPersonController::ground() const { return grounded_ ? ground_.get() : nullptr; }

bool ThirdPersonController::Walkable(const Vector3& normal) const {
    // A steeper surface has a smaller upward normal: at a limit of 45 degrees, y must be at least
    // about 0.707. The tolerance admits a slope of exactly the limit.
    return normal.y >= std::cos(float(slopeLimit) * 0.0174533f) - 1e-4f;
}

// Needs capsule_ to be set, which Step checks before it sweeps. The capsule stands along world y
// however the object is tilted.
ThirdPersonController::Capsule ThirdPersonController::CapsuleAt(const Vector3& position) const {
    Capsule c;
    const engine::CapsuleCollider* col = capsule_.get();
    const Vector3 scale = transform().lossyScale();
    const float s = std::max(std::abs(scale.x), std::abs(scale.z));
    c.radius = col->radius * s;
    // Half the distance between the sphere centres: height 1.8 and radius 0.3 give 0.6. A capsule
    // shorter than its diameter becomes a sphere.
    const float half = std::max(0.0f, col->height * std::abs(scale.y) * 0.5f - c.radius);
    const Vector3 center = position + transform().rotation() * (col->center * scale);
    c.top = center + Vector3{0, half, 0};
    c.bottom = center - Vector3{0, half, 0};
    return c;
}

// Casts further by the skin and takes it off again, so the capsule halts that far short of a
// surface. With a skin of 0.02, a contact at 0.5 allows 0.48, and one nearer than the skin allows
// 0. Callers pass a unit direction, because they multiply it by the returned distance.
bool ThirdPersonController::Sweep(const Vector3& position, const Vector3& direction, float distance, SweepHit& hit) {
    const Capsule c = CapsuleAt(position);
    engine::RaycastHit rh;
    ++sweeps_;
    if (!engine::Physics::CapsuleCast(c.top, c.bottom, c.radius, direction, rh, distance + skinWidth,
                                      static_cast<uint32_t>(collisionLayers), engine::QueryTriggerInteraction::Ignore,
                                      &gameObject()))
        return false;
    hit.distance = std::max(0.0f, rh.distance - skinWidth);
    hit.normal = rh.normal;
    hit.point = rh.point;
    hit.collider = rh.collider;
    return true;
}

// Tries a ledge by sweeping up, forward and down. The caller's position changes only when all
// three succeed.
bool ThirdPersonController::TryStep(Vector3& position, const Vector3& delta) {
    const Vector3 flat = Flat(delta);
    const float len = glm::length(flat);
    if (len < kEpsilon || stepOffset <= 0) return false;
    SweepHit hit;
    float rise = stepOffset;
    // A low ceiling shortens the rise, and with it the highest ledge that can be climbed.
    if (Sweep(position, {0, 1, 0}, rise, hit)) rise = hit.distance;
    if (rise < 0.01f) return false;
    // Far enough that the capsule's foot ends over the ledge, not on its edge.
    const Vector3 forward = flat / len;
    // With radius 0.3 and skin 0.02 this is at least 0.34, so a step up can carry further than the
    // frame's own move.
    const float reach = std::max(len, CapsuleAt(position).radius + 2 * skinWidth);
    Vector3 p = position + Vector3{0, rise, 0};
    if (Sweep(p, forward, reach, hit)) return false;  // the ledge is higher than a step
    p += forward * reach;
    if (!Sweep(p, {0, -1, 0}, rise + skinWidth, hit) || !Walkable(hit.normal)) return false;
    p.y -= hit.distance;
    if (p.y <= position.y + 1e-3f) return false;  // nothing was climbed
    position = p;
    return true;
}

// Moves until something is hit, turns the rest of the move along that surface and tries again.
Vector3 ThirdPersonController::MoveAcross(Vector3 position, Vector3 delta) {
    bool stepped = false;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float len = glm::length(delta);
        if (len < kEpsilon) break;
        const Vector3 dir = delta / len;
        SweepHit hit;
        if (!Sweep(position, dir, len, hit)) {
            position += delta;
            break;
        }
        position += dir * hit.distance;
        Vector3 left = delta - dir * hit.distance;
        // Taking out the part into the surface tilts the move: 1 forward onto a 30 degree ramp
        // becomes 0.75 forward and 0.43 up. Nearly level contacts go to the other branch.
        if (Walkable(hit.normal) && hit.normal.y < 0.999f) {
            // A ramp it may walk: go on along it.
            left -= hit.normal * glm::dot(left, hit.normal);
        } else {
            // At most one step per move, and only from the ground, so a character in the air
            // cannot climb ledges this way.
            if (!stepped && grounded_ && TryStep(position, left)) {
                stepped = true;
                break;
            }
            // A wall or a slope too steep: keep only the part along it, on the ground plane.
            Vector3 n = Flat(hit.normal);
            // A level floor or ceiling has no horizontal part to normalize, so its full normal is
            // used.
            if (glm::length(n) < kEpsilon) n = hit.normal;
            n = glm::normalize(n);
            left -= n * glm::dot(left, n);
            // Drops any climb gained on a ramp, so sliding along a wall cannot lift the character.
            left.y = std::min(left.y, 0.0f);
        }
        delta = left;
    }
    return position;
}

// Compares where the remembered spot on the ground is now with where the character stands, and
// moves it by the difference. It must run before the step's own movement, which would otherwise
// look like a new placement.
void ThirdPersonController::RideGround() {
    engine::Collider* g = ground_.get();
    if (!g || !grounded_) return;
    engine::Transform& gt = g->transform();
    const Vector3 here = transform().position();
    // Placed somewhere else since the last step (a start point, a saved place, a portal): that is
    // where the character stands now, not a ground that moved.
    if (glm::length(here - placedAt_) > kEpsilon) {
        RememberGround(g);
        return;
    }
    const Vector3 now = gt.TransformPoint(groundLocalPoint_);
    const float yaw = Yaw(gt.rotation());
    if (glm::length(now - here) > kEpsilon) transform().SetPosition(now);
    // Crossing from 170 to -170 degrees gives -340, which is the same rotation as 20, so no
    // wrapping is needed.
    const float turned = yaw - groundYaw_;
    if (std::abs(turned) > 1e-3f) transform().SetRotation(engine::AngleAxis(turned, {0, 1, 0}) * transform().rotation());
}

// Reads the transform, so it must follow the step's final SetPosition. The spot is kept in the
// ground's own axes, which lets a turning platform carry the character around with it. A null
// ground still records the placement.
void ThirdPersonController::RememberGround(engine::Collider* g) {
    ground_ = g;
    placedAt_ = transform().position();
    if (!g) return;
    groundLocalPoint_ = g->transform().InverseTransformPoint(transform().position());
    groundYaw_ = Yaw(g->transform().rotation());
}

void ThirdPersonController::Update() { Step(engine::Time::deltaTime()); }

void ThirdPersonController::Step(float dt) {
    sweeps_ = 0;
    const Vector3 input = input_;
    const bool wantSprint = sprintInput_, wantJump = jumpInput_;
    // Cleared before the early return, so input given in a car or while time stands still is not
    // acted on later.
    input_ = {0, 0, 0};
    sprintInput_ = jumpInput_ = false;
    // The negated test also catches a NaN dt, and it protects the division by dt below.
    if (!capsule_ || isInCar || !(dt > 0)) {
        velocity_ = {0, 0, 0};
        return;
    }
    if (auto* rb = GetComponent<engine::Rigidbody>(); rb && !rb->isKinematic) {
        // A body the dynamics world moves (the game makes it so on foot): this controller places
        // it, so the world's gravity and spin stay out.
        if (rb->useGravity) rb->useGravity = false;
        if (!rb->freezeRotation) rb->freezeRotation = true;
        rb->velocity = {0, 0, 0};
        rb->angularVelocity = {0, 0, 0};
    }
    const auto* health = GetComponent<HealthController>();
    const bool dead = health && health->isDead();
    // Death and stagger only take away control; gravity and moving ground still act on the
    // character.
    const bool held = dead || (health && health->isStaggered());

    RideGround();
    engine::Transform& t = transform();
    // Taken after the ride, so velocity_ leaves out the platform's own motion.
    const Vector3 start = t.position();
    Vector3 position = start;

    // Gait and speed.
    const float magnitude = held ? 0.0f : std::min(1.0f, glm::length(input));
    float target = 0;
    gait_ = Gait::Idle;
    if (magnitude > 0.01f) {
        if (wantSprint && stamina_ > 0) {
            gait_ = Gait::Sprint;
            target = sprintSpeed;
        } else if (magnitude <= 0.5f) {
            gait_ = Gait::Walk;
            // The two ranges meet at walkSpeed: with the defaults, 0.25 gives 0.9, 0.5 gives 1.8
            // and 0.75 gives 2.9.
            target = walkSpeed * magnitude / 0.5f;
        } else {
            gait_ = Gait::Run;
            target = engine::Lerp(walkSpeed, runSpeed, (magnitude - 0.5f) / 0.5f);
        }
    }
    horizontalSpeed_ = engine::MoveTowards(horizontalSpeed_, target, float(acceleration) * dt);
    // Spending renews the time of last use each step, so recovery starts only once the delay has
    // passed after the sprint.
    if (gait_ == Gait::Sprint) SpendStamina(sprintStaminaCost * dt);
    else if (engine::Time::time() - staminaUsedAt_ >= staminaRecoveryDelay)
        stamina_ = std::min(float(maxStamina), stamina_ + staminaRecovery * dt);

    // Facing.
    Vector3 facing = magnitude > 0.01f ? input : Vector3{0, 0, 0};
    // The lock-on target wins over the move direction, even when standing still.
    if (engine::Transform* lock = lockOnTarget.get(); lock && !dead) facing = Flat(lock->position() - start);
    if (!dead && glm::length(Flat(facing)) > kEpsilon) {
        const auto goal = engine::LookRotation(glm::normalize(Flat(facing)));
        t.SetRotation(engine::RotateTowards(t.rotation(), goal, float(rotationSpeed) * dt));
    }

    // Across the ground.
    const Vector3 moveDir = magnitude > 0.01f ? input / glm::length(input) : Vector3{0, 0, 0};
    // Without input the speed drops to 0 at once; acceleration shapes speeding up and changes of
    // gait, not stopping.
    if (horizontalSpeed_ > 0 && glm::length(moveDir) > 0) position = MoveAcross(position, moveDir * horizontalSpeed_ * dt);
    else if (magnitude <= 0.01f) horizontalSpeed_ = 0;

    // Up and down.
    const bool wasGrounded = grounded_;
    if (wantJump && grounded_ && !held) {
        // The launch speed that gravity uses up at jumpHeight: with gravity 9.81 and height 1.2 it
        // is about 4.85.
        verticalSpeed_ = std::sqrt(2.0f * std::abs(engine::Physics::gravity().y) * float(jumpHeight));
        grounded_ = false;
        anim_.SetTrigger("Jump");
    }
    // Added on the ground too, so that dy is negative there and the downward sweep finds the
    // ground again each step.
    verticalSpeed_ += engine::Physics::gravity().y * dt;
    const float dy = verticalSpeed_ * dt;
    SweepHit hit;
    engine::Collider* standingOn = nullptr;
    if (dy > 0) {
        if (Sweep(position, {0, 1, 0}, dy, hit)) {
            position.y += hit.distance;
            // A ceiling ends the rise, and the fall begins with the next step.
            verticalSpeed_ = 0;
        } else {
            position.y += dy;
        }
        grounded_ = false;
    } else {
        // Keep to the ground walking down slopes and steps; fall freely off anything higher.
        const float snap = wasGrounded && !wantJump ? float(stepOffset) : 0.0f;
        if (Sweep(position, {0, -1, 0}, -dy + snap, hit)) {
            position.y -= hit.distance;
            if (Walkable(hit.normal)) {
                grounded_ = true;
                verticalSpeed_ = 0;
                standingOn = hit.collider;
            } else {
                // Too steep to stand on: slide down along it.
                grounded_ = false;
                // Keeps the part of the fall that runs along the slope: 0.1 down on a 60 degree
                // slope becomes 0.075 down and 0.043 outward. With grounded_ already cleared,
                // MoveAcross cannot step up here.
                Vector3 along = Vector3{0, dy, 0} - hit.normal * glm::dot(Vector3{0, dy, 0}, hit.normal);
                position = MoveAcross(position, along);
            }
        } else {
            position.y += dy;
            grounded_ = false;
        }
    }
    t.SetPosition(position);
    RememberGround(standingOn);
    velocity_ = (position - start) / dt;

    float animSpeed = 0;
    if (horizontalSpeed_ > 0) {
        // The floors keep the divisions below from reaching zero when a speed is 0 or running is
        // set no faster than walking.
        const float walk = std::max(0.01f, float(walkSpeed)), run = std::max(walk + 0.01f, float(runSpeed));
        // Maps the real speed, not the input, onto the animator's scale: with the defaults, 2.9
        // gives 0.75 and 5 gives 1.25.
        if (horizontalSpeed_ <= walk) animSpeed = 0.5f * horizontalSpeed_ / walk;
        else if (horizontalSpeed_ <= run) animSpeed = 0.5f + 0.5f * (horizontalSpeed_ - walk) / (run - walk);
        else animSpeed = 1.0f + 0.5f * std::min(1.0f, (horizontalSpeed_ - run) / std::max(0.01f, sprintSpeed - run));
    }
    anim_.SetFloat("InputMagnitude", animSpeed);
    anim_.SetBool("IsGrounded", grounded_);
    anim_.SetBool("IsSprinting", gait_ == Gait::Sprint);
}

}  // namespace character
