#pragma once
// What a person sees of a character built from primitives: a model (body, head, two arms and two
// legs, each pivoting at its shoulder or hip) posed each frame from the animator's state — legs and
// arms swinging with the walk and the run, tucked in a jump, a sword arm that rises and strikes
// through an attack, both arms up in a block, a flinch when hit, lying down when dead, and a hand on
// the door getting into or out of a car ("EnterCar", "ExitCar"). While the controller's in-car flag
// is set the character either sits (`sitsInCar`: legs forward, hands on the wheel, hips down on the
// seat, what the right hand holds put away) or, on no seat, is hidden (the car hides it); either
// way what it hid comes back as it was when the flag clears.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Renderer;
}

namespace character {

class CharacterLooks : public engine::Component {
public:
    engine::Ref<engine::Transform> model;  // the root of the visuals, laid down on death
    engine::Ref<engine::Transform> body, head;
    engine::Ref<engine::Transform> leftArm, rightArm, leftLeg, rightLeg;
    // Where the right hand holds things (under `rightArm`, so they swing with it); optional.
    engine::Ref<engine::Transform> rightHand;
    // Set by whoever put the character on a seat; read while the in-car flag is set.
    bool sitsInCar = false;
    // How far sitting lowers the hips (the model) below where they are standing.
    static constexpr float kSeatDrop = 0.4f;

    // The pose name of the last frame ("Idle", "Walk", "Attack", "Die", ...), for tests and the demo.
    const char* pose() const { return pose_; }

    void Awake() override;
    void LateUpdate() override;

private:
    enum class InCar { No, Seated, Hidden };
    void ShowInCar(InCar now);
    const char* pose_ = "Idle";
    InCar inCar_ = InCar::No;
    engine::Vector3 modelRest_{0, 0, 0};  // the model's place standing
    std::vector<engine::Ref<engine::Renderer>> hidden_;
    float phase_ = 0;
};

}  // namespace character
