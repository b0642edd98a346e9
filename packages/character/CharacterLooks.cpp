/*
 * Poses the character's parts by code each frame, from the animator's current state, the
 * controller's velocity and its in-car flag. LateUpdate turns these into a few angles, applies
 * them to the limbs, and then hands the in-car state to ShowInCar, which hides or restores
 * renderers when that state changes. Awake has to record the model's resting place first, since
 * each frame positions the model relative to it.
 */
#include "packages/character/CharacterLooks.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/render/renderers.h"
#include "packages/character/ThirdPersonController.h"

HALLPASS_COMPONENT(character::CharacterLooks, "CharacterLooks") {
    using L = character::CharacterLooks;
    type.Field("model", &L::model)
        .Field("body", &L::body)
        .Field("head", &L::head)
        .Field("leftArm", &L::leftArm)
        .Field("rightArm", &L::rightArm)
        .Field("leftLeg", &L::leftLeg)
        .Field("rightLeg", &L::rightLeg)
        .Field("rightHand", &L::rightHand)
        .Field("sitsInCar", &L::sitsInCar);
}

namespace character {

namespace {
// Sets the rotation outright instead of adding to it, so poses do not build up over frames. A part
// that is not assigned is skipped.
void Pitch(const engine::Ref<engine::Transform>& t, float degrees, float roll = 0) {
    if (engine::Transform* x = t.get()) x->SetLocalRotation(engine::FromEuler({degrees, 0, roll}));
}
}  // namespace

void CharacterLooks::Awake() {
    if (engine::Transform* m = model.get()) modelRest_ = m->localPosition();
    if (!GetComponent<engine::Animator>())
        engine::Log::Warning("CharacterLooks on '" + transform().Path() + "': no animator; the character stands still");
}

void CharacterLooks::LateUpdate() {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    const engine::AnimatorStateInfo s = animator->GetCurrentAnimatorStateInfo(0);
    const float t = s.normalizedTime - std::floor(s.normalizedTime);
    // Clamped so that a one-shot pose holds its end: at a normalized time of 1.7 this stays 1.
    const float once = std::min(1.0f, s.normalizedTime);
    const float dt = engine::Time::deltaTime();
    auto* motor = GetComponent<ThirdPersonController>();
    // Vertical velocity is left out, so falling does not quicken the stride.
    const float speed = motor ? glm::length(engine::Vector3{motor->velocity().x, 0, motor->velocity().z}) : 0.0f;
    // Without a controller the character counts as outside a car, whatever `sitsInCar` says.
    const InCar inCar = !(motor && motor->isInCar) ? InCar::No : sitsInCar ? InCar::Seated : InCar::Hidden;
    float arms = 0, legs = 0, rightSwing = 0, leftSwing = 0, lean = 0, lie = 0, headPitch = 0;
    if (inCar == InCar::Seated) {
        // Whatever the animator plays (the get-in's last frame), a driver sits.
        pose_ = "Sit";
        legs = -90;
        leftSwing = rightSwing = -65;
        lean = -6;
    } else if (s.IsName("Die")) {
        pose_ = "Die";
        // The fall takes the first half of the state: at 0.25 the model is at -45 degrees, and
        // from 0.5 on it lies at -90.
        lie = -90 * std::min(1.0f, once * 2);
        arms = 20;
    } else if (s.IsName("Hit")) {
        pose_ = "Hit";
        // Half a sine wave: the lean starts at 0, reaches -18 degrees midway and is back near 0 at
        // the end.
        lean = -18 * std::sin(once * 3.14159f);
        headPitch = -20 * std::sin(once * 3.14159f);
        arms = 25;
    } else if (s.IsName("Block")) {
        pose_ = "Block";
        leftSwing = rightSwing = -80;
        lean = 5;
    } else if (s.IsName("Jump")) {
        pose_ = "Jump";
        legs = 35;
        leftSwing = rightSwing = -50;
    } else if (s.IsName("Attack1") || s.IsName("Attack2") || s.IsName("Attack3") || s.IsName("StrongAttack")) {
        // The sword arm passes -75 degrees at 0.225, reaches -150 at 0.45 and 30 at 0.70, then
        // holds there until the state ends.
        pose_ = "Attack";
        // Raised over the shoulder for the first half, struck down and across for the rest.
        rightSwing = once < 0.45f ? engine::Lerp(0, -150, once / 0.45f) : engine::Lerp(-150, 30, std::min(1.0f, (once - 0.45f) / 0.25f));
        leftSwing = -20;
        lean = once < 0.45f ? -5 : 10;
    } else if (s.IsName("EnterCar") || s.IsName("ExitCar")) {
        pose_ = "Door";
        // A hand on the car's door.
        rightSwing = -70;
        lean = 4;
    } else if (s.IsName("Walk") || s.IsName("Run")) {
        pose_ = s.IsName("Run") ? "Run" : "Walk";
        // The phase is accumulated rather than computed from the clock, so a change of speed
        // alters the pace without making the legs jump. At speed 5 it advances 2 + 11 = 13 radians
        // a second.
        phase_ += dt * (2.0f + speed * 2.2f);
        const float swing = s.IsName("Run") ? 45.0f : 25.0f;
        legs = swing * std::sin(phase_);
        // The opposite sign makes each arm swing against the leg on its own side, at 0.8 of its
        // angle: 20 degrees for a walk's 25.
        arms = -swing * 0.8f * std::sin(phase_);
        lean = s.IsName("Run") ? 10 : 3;
    } else {
        pose_ = "Idle";
        phase_ += dt * 1.5f;
        headPitch = 2 * std::sin(phase_);
    }
    (void)t;
    // Compared as string_view because pose_ is a char pointer, and == on two pointers would
    // compare addresses, not text.
    if (pose_ == std::string_view("Walk") || pose_ == std::string_view("Run")) {
        Pitch(leftLeg, legs);
        Pitch(rightLeg, -legs);
        Pitch(leftArm, arms);
        Pitch(rightArm, -arms);
    } else if (inCar == InCar::Seated) {
        Pitch(leftLeg, legs);
        Pitch(rightLeg, legs);
        Pitch(leftArm, leftSwing, -8);
        Pitch(rightArm, rightSwing, 8);
    } else {
        // In a jump the legs tuck unevenly, -35 degrees left and -21 right; the other poses of
        // this branch keep them straight.
        Pitch(leftLeg, pose_ == std::string_view("Jump") ? -legs : 0);
        Pitch(rightLeg, pose_ == std::string_view("Jump") ? -legs * 0.6f : 0);
        // A swing of 0 stands for "not set" and falls back to the shared arm angle, which is how
        // Die and Hit move both arms.
        Pitch(leftArm, leftSwing != 0 ? leftSwing : arms, -8);
        Pitch(rightArm, rightSwing != 0 ? rightSwing : arms, 8);
    }
    Pitch(body, lean);
    Pitch(head, headPitch);
    // The angle is 0 in every pose but Die, so leaving that state stands the model up again.
    Pitch(model, lie);
    if (engine::Transform* m = model.get())
        m->SetLocalPosition(modelRest_ - engine::Vector3{0, inCar == InCar::Seated ? kSeatDrop : 0.0f, 0});
    ShowInCar(inCar);
}

void CharacterLooks::ShowInCar(InCar now) {
    // What is hidden in the car comes back as it was; what it carries stays as the game left it.
    if (now == inCar_) return;
    inCar_ = now;
    // Restoring comes before hiding, so a direct change from Seated to Hidden first gives the hand
    // its renderers back and then collects the whole character's.
    for (const auto& r : hidden_)
        if (auto* renderer = r.get()) renderer->SetEnabled(true);
    hidden_.clear();
    engine::GameObject* hide = nullptr;
    if (now == InCar::Hidden) hide = &gameObject();
    else if (now == InCar::Seated && rightHand) hide = &rightHand->gameObject();
    if (!hide) return;
    // Only renderers enabled now are recorded, so one the game had already switched off stays off
    // when the character gets out.
    for (auto* r : hide->GetComponentsInChildren<engine::Renderer>(true))
        if (r->enabled()) {
            r->SetEnabled(false);
            hidden_.push_back(r);
        }
}

}  // namespace character
