#pragma once
// What a person sees of a character built from primitives: a model (body, head, two arms and two
// legs, each pivoting at its shoulder or hip) posed each frame from the animator's state — legs and
// arms swinging with the walk and the run, tucked in a jump, a sword arm that rises and strikes
// through an attack, both arms up in a block, a flinch when hit, lying down when dead, and a hand on
// the door getting into or out of a car ("EnterCar", "ExitCar"). While the controller's in-car flag
// is set the character's renderers are off (the car hides it) and come back as they were.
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

    // The pose name of the last frame ("Idle", "Walk", "Attack", "Die", ...), for tests and the demo.
    const char* pose() const { return pose_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void ShowInCar();
    const char* pose_ = "Idle";
    bool hiddenInCar_ = false;
    std::vector<engine::Ref<engine::Renderer>> hidden_;
    float phase_ = 0;
};

}  // namespace character
