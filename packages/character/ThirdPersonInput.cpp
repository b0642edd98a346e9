/*
 * Turns one frame of player input into calls on the character's sibling components. Update fills
 * an InputFrame from the virtual inputs, passes it to the hooks, stores the result in frame_, and
 * then drives the camera rig, the motor, melee and shooter in that order. The motor, melee,
 * shooter and rig are each optional, and the steps of an absent one are skipped. ToggleLockOn
 * keeps no state of its own: the lock lives in the motor's lockOnTarget.
 */
#include "packages/character/ThirdPersonInput.h"

#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "packages/character/CharacterHooks.h"
#include "packages/character/HealthController.h"
#include "packages/character/MeleeManager.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ThirdPersonCamera.h"
#include "packages/character/ThirdPersonController.h"

HALLPASS_COMPONENT(character::ThirdPersonInput, "ThirdPersonInput") {
    using I = character::ThirdPersonInput;
    type.Field("horizontalInput", &I::horizontalInput)
        .Field("verticalInput", &I::verticalInput)
        .Field("lookXInput", &I::lookXInput)
        .Field("lookYInput", &I::lookYInput)
        .Field("sprintInput", &I::sprintInput)
        .Field("jumpInput", &I::jumpInput)
        .Field("weakAttackInput", &I::weakAttackInput)
        .Field("strongAttackInput", &I::strongAttackInput)
        .Field("blockInput", &I::blockInput)
        .Field("actionInput", &I::actionInput)
        .Field("lockOnInput", &I::lockOnInput)
        .Field("aimInput", &I::aimInput)
        .Field("shootInput", &I::shootInput)
        .Field("reloadInput", &I::reloadInput)
        .Field("cameraRig", &I::cameraRig)
        .Field("lockOnRange", &I::lockOnRange)
        .Field("lockInput", &I::lockInput);
}

namespace character {

using engine::Input;
using engine::Vector3;

namespace {
// An empty name means the input is unbound and reads 0. The finite check comes first because clamp
// would let NaN through into the movement.
float Axis(const std::string& name) {
    if (name.empty()) return 0;
    const float v = Input::GetAxis(name);
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}
bool Held(const std::string& name) { return !name.empty() && Input::GetButton(name); }
bool Pressed(const std::string& name) { return !name.empty() && Input::GetButtonDown(name); }
}  // namespace

void ThirdPersonInput::Update() {
    InputFrame f;
    if (!lockInput) {
        f.move = {Axis(horizontalInput), Axis(verticalInput)};
        // Only vectors longer than 1 are shortened: (1, 1) becomes about (0.71, 0.71), so
        // diagonals are no faster, while a half-pushed stick keeps its half length.
        if (glm::length(f.move) > 1) f.move = glm::normalize(f.move);
        // Look skips Axis and its clamp, because a look axis carries a per-frame amount that may
        // well exceed 1.
        f.look = {lookXInput.empty() ? 0.0f : Input::GetAxis(lookXInput), lookYInput.empty() ? 0.0f : Input::GetAxis(lookYInput)};
        if (!std::isfinite(f.look.x) || !std::isfinite(f.look.y)) f.look = {0, 0};
        f.sprint = Held(sprintInput);
        // Jump, lock-on and reload fire on the press alone. The attacks use Held, so they are
        // asked for again on each frame the button stays down.
        f.jump = Pressed(jumpInput);
        f.weakAttack = Held(weakAttackInput);
        f.strongAttack = Held(strongAttackInput);
        f.block = Held(blockInput);
        f.action = Held(actionInput);
        f.lockOn = Pressed(lockOnInput);
        f.aim = Held(aimInput);
        f.shoot = Held(shootInput);
        f.reload = Pressed(reloadInput);
    }
    const auto hooks = gameObject().GetComponents<InputStepHook>();
    for (InputStepHook* h : hooks) h->OnInputStep(*this, f);
    // The lock is read a second time because a hook may have set it in between. The hooks run even
    // while locked, but whatever the frame holds by then is dropped.
    if (lockInput) f = InputFrame{};
    frame_ = f;

    auto* motor = GetComponent<ThirdPersonController>();
    auto* melee = GetComponent<MeleeManager>();
    auto* shooter = GetComponent<ShooterManager>();
    ThirdPersonCamera* rig = cameraRig.get();

    if (rig) rig->AddLook(f.look.x, f.look.y);

    // Relative to the view: up the stick is away from the camera.
    Vector3 forward{0, 0, 1}, right{1, 0, 0};
    if (rig) {
        forward = rig->planarForward();
        right = rig->planarRight();
    } else if (engine::Camera* cam = engine::Camera::main()) {
        const Vector3 fw = cam->transform().forward(), rt = cam->transform().right();
        // Flattened to the ground so that the camera's pitch does not slow the walk: (0, -0.6,
        // 0.8) becomes (0, 0, 1). A camera looking straight down has no flat part to normalize, so
        // the world axis stays.
        if (glm::length(Vector3{fw.x, 0, fw.z}) > 1e-4f) forward = glm::normalize(Vector3{fw.x, 0, fw.z});
        if (glm::length(Vector3{rt.x, 0, rt.z}) > 1e-4f) right = glm::normalize(Vector3{rt.x, 0, rt.z});
    }
    worldMove_ = forward * f.move.y + right * f.move.x;
    // worldMove_ is already set here, and the motor has not yet been given this frame's move.
    if (f.sprint)
        for (InputStepHook* h : hooks) h->OnSprintFrame(*this);
    if (motor) {
        motor->SetMoveInput(worldMove_, f.sprint);
        if (f.jump) motor->Jump();
    }
    if (f.lockOn) ToggleLockOn();
    if (melee) {
        // Sent on every frame, false included, so letting go of the button ends the block. Aiming
        // wins over blocking.
        melee->SetBlocking(f.block && !f.aim);
        // Strong is tried first. If it is refused, a held weak attack still gets its chance in the
        // same frame, and the hooks hear only of an accepted one.
        if (f.strongAttack && melee->StrongAttack()) {
            for (InputStepHook* h : hooks) h->OnAttackAccepted(*this, true);
        } else if (f.weakAttack && melee->WeakAttack()) {
            for (InputStepHook* h : hooks) h->OnAttackAccepted(*this, false);
        }
    }
    if (shooter) {
        shooter->SetAiming(f.aim);
        if (f.reload) shooter->Reload();
        // The shooter is asked whether it is aiming, after SetAiming, instead of trusting the
        // button.
        if (f.shoot && shooter->isAiming()) {
            Vector3 dir = rig ? rig->transform().forward() : transform().forward();
            shooter->Shoot(dir);
        }
    }
}

void ThirdPersonInput::ToggleLockOn() {
    auto* motor = GetComponent<ThirdPersonController>();
    if (!motor) return;
    // A press while locked only lets go; picking another target takes a second press.
    if (motor->lockOnTarget) {
        motor->lockOnTarget = nullptr;
        return;
    }
    // The nearest living enemy in reach, in front of the character rather than behind.
    const Vector3 here = transform().position();
    HealthController* best = nullptr;
    float bestScore = 1e30f;
    for (HealthController* h : engine::FindObjectsOfType<HealthController>()) {
        if (h->isDead() || !h->gameObject().CompareTag("Enemy") || &h->gameObject() == &gameObject()) continue;
        const Vector3 to = h->transform().position() - here;
        const float d = glm::length(to);
        // The lower bound also keeps the division by d below away from zero.
        if (d > lockOnRange || d < 1e-4f) continue;
        // Distance weighted by direction, lowest wins: times 1 straight ahead, 1.5 to the side, 2
        // behind. An enemy 6 ahead (6) beats one 4 behind (8), but one 2 behind (4) beats both.
        const float score = d * (1.5f - 0.5f * glm::dot(to / d, transform().forward()));
        if (score < bestScore) {
            bestScore = score;
            best = h;
        }
    }
    if (best) motor->lockOnTarget = &best->transform();
}

}  // namespace character
