#pragma once
// The player's input step: each frame it reads the virtual axes and buttons named below (which the
// keyboard, a gamepad and the on-screen joystick all write), hands the frame to the object's
// InputStepHook components, then drives the character: movement relative to the camera, sprint,
// jump, attacks, block, aim and shoot, lock-on, and the camera's orbit.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "packages/character/Bounded.h"

namespace character {

class ThirdPersonCamera;

// What the player asks for this frame.
struct InputFrame {
    engine::Vector2 move{0, 0};  // stick or keys: x right, y forward, length up to 1
    engine::Vector2 look{0, 0};  // camera orbit
    bool sprint = false;
    bool jump = false;           // pressed this frame
    bool weakAttack = false;
    bool strongAttack = false;
    bool block = false;
    bool action = false;
    bool lockOn = false;         // pressed this frame: lock on, or let go
    bool aim = false;
    bool shoot = false;
    bool reload = false;
};

class ThirdPersonInput : public engine::Component {
public:
    // --- settings (scene data): the virtual input names ---------------------------------------
    std::string horizontalInput = "Horizontal";
    std::string verticalInput = "Vertical";
    std::string lookXInput = "Mouse X";
    std::string lookYInput = "Mouse Y";
    std::string sprintInput = "Sprint";
    std::string jumpInput = "Jump";
    std::string weakAttackInput = "Fire1";
    std::string strongAttackInput = "Fire2";
    std::string blockInput = "Block";
    std::string actionInput = "Action";
    std::string lockOnInput = "LockOn";
    std::string aimInput = "Aim";
    std::string shootInput = "Shoot";
    std::string reloadInput = "Reload";
    engine::Ref<ThirdPersonCamera> cameraRig;  // moves are relative to it (the main camera without)
    Distance lockOnRange = 12;
    bool lockInput = false;                    // ignore the player (cutscenes, menus)

    // --- state --------------------------------------------------------------------------------
    const InputFrame& lastFrame() const { return frame_; }
    // The move of the last frame in world axes.
    const engine::Vector3& worldMove() const { return worldMove_; }

    void Update() override;

private:
    void ToggleLockOn();
    InputFrame frame_;
    engine::Vector3 worldMove_{0, 0, 0};
};

}  // namespace character
