#pragma once
// Turns the on-screen joystick package's virtual axes and buttons ("zMouseX" … "zSprint") into
// the static values the character's input step reads, and, sitting on the player character, hands
// them to that step (in mobile mode) and grows two profile stats from the player's own play:
//
//   strength ("cpe_strength")  +1 when the accepted on-screen attacks reach strength × 20 + 25
//   stamina  ("cpe_stamina")   +1 when the sprinting frames reach stamina × 19 + 22
//
// The counters start at 0 with each new character object. From the start of a get-in until the
// get-out's door has shut the character takes no input at all: the vehicle's controls drive.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "packages/character/CharacterHooks.h"

class inputManagerZ_CN : public engine::Component, public character::InputStepHook {
public:
    enum class inputType : int32_t { mobile = 0, keyboard = 1 };

    // Virtual input names.
    struct cnInputs {
        std::string mouseInputX = "zMouseX";
        std::string mouseInputY = "zMouseY";
        std::string moveInputX;
        std::string moveInputY;
        std::string attackButton_1 = "zAttack1";
        std::string attackButton_2 = "zAttack2";
        std::string blockButton = "zBlock";
        std::string actionButton = "zAction";
        std::string jumpButton = "zJump";
        std::string lockButton = "zLock";
        std::string sprintButton = "zSprint";

        static void Describe(engine::RecordFields<cnInputs>& f) {
            f("mouseInputX", &cnInputs::mouseInputX)("mouseInputY", &cnInputs::mouseInputY)(
                "moveInputX", &cnInputs::moveInputX)("moveInputY", &cnInputs::moveInputY)(
                "attackButton_1", &cnInputs::attackButton_1)("attackButton_2", &cnInputs::attackButton_2)(
                "blockButton", &cnInputs::blockButton)("actionButton", &cnInputs::actionButton)(
                "jumpButton", &cnInputs::jumpButton)("lockButton", &cnInputs::lockButton)(
                "sprintButton", &cnInputs::sprintButton);
        }
    };

    static constexpr const char* kStrengthKey = "cpe_strength";
    static constexpr const char* kStaminaKey = "cpe_stamina";

    // --- what the character's input step reads ------------------------------------------------
    static inline inputType inputType_ = inputType::mobile;
    static inline float axis_mouseX = 0;
    static inline float axis_mouseY = 0;
    static inline bool attack1 = false;
    static inline bool attack2 = false;
    static inline bool bAction = false;
    static inline bool bJump = false;
    static inline bool bSprint = false;
    static inline bool Lock_button_ = false;  // set until the character consumes it

    // --- scene data ---------------------------------------------------------------------------
    inputType setThisInput = inputType::mobile;
    cnInputs cnInputs_;
    float sensitivityX = 50;  // percent
    float sensitivityY = 50;

    void Awake() override;
    // Samples the virtual inputs.
    void FixedUpdate() override;

    // True while the "zBlock" virtual button is held.
    static bool button_block();
    void zButton_sprintDown();
    void zButton_sprintUp();
    void zButton_sprintClick();

    // --- the character's input step -----------------------------------------------------------
    void OnInputStep(character::ThirdPersonInput& input, character::InputFrame& frame) override;
    void OnAttackAccepted(character::ThirdPersonInput& input, bool strong) override;
    void OnSprintFrame(character::ThirdPersonInput& input) override;

    int strengthCounter() const { return strengthCounter_; }
    int staminaCounter() const { return staminaCounter_; }

    // Puts every static back to its launch value (tests and the demo stand for a relaunch with it).
    static void ResetStatics();

private:
    friend struct inputManagerZ_CNFields;
    void LockReady();
    // counter += 1; at the threshold of `key`'s stat the counter restarts and the stat grows.
    static void Grow(int& counter, const char* key, int64_t perLevel, int64_t base);

    static inline std::string blockB = "zBlock";
    static inline std::string sprintButtonS = "zSprint";
    bool canChangeLock = false;
    int strengthCounter_ = 0;
    int staminaCounter_ = 0;
};
