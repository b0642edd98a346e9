#include "game/missions/inputManagerZ_CN.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/platform/player_prefs.h"
#include "game/missions/gameplayLinks.h"
#include "packages/character/ThirdPersonInput.h"
#include "packages/joystick/VirtualControls.h"

template <>
struct engine::EnumNames<inputManagerZ_CN::inputType> {
    static constexpr std::array<std::pair<const char*, inputManagerZ_CN::inputType>, 2> values{
        {{"mobile", inputManagerZ_CN::inputType::mobile}, {"keyboard", inputManagerZ_CN::inputType::keyboard}}};
};

struct inputManagerZ_CNFields {
    static void Describe(engine::TypeBuilder<inputManagerZ_CN>& type) {
        using I = inputManagerZ_CN;
        type.Field("setThisInput", &I::setThisInput)
            .Field("cnInputs_", &I::cnInputs_)
            .Field("sensitivityX", &I::sensitivityX)
            .Field("sensitivityY", &I::sensitivityY)
            .Op("zButton_sprintDown", &I::zButton_sprintDown)
            .Op("zButton_sprintUp", &I::zButton_sprintUp)
            .Op("zButton_sprintClick", &I::zButton_sprintClick)
            .Op("LockReady", &I::LockReady);
    }
};

HALLPASS_COMPONENT(inputManagerZ_CN, "inputManagerZ_CN") { inputManagerZ_CNFields::Describe(type); }

using joystick::VirtualControls;

namespace {
float Axis(const std::string& name) {
    if (name.empty()) return 0;
    const float v = VirtualControls::GetAxis(name);
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

void inputManagerZ_CN::ResetStatics() {
    inputType_ = inputType::mobile;
    axis_mouseX = axis_mouseY = 0;
    attack1 = attack2 = bAction = bJump = bSprint = Lock_button_ = false;
}

void inputManagerZ_CN::Awake() { inputType_ = setThisInput; }

void inputManagerZ_CN::FixedUpdate() {
    axis_mouseX = Axis(cnInputs_.mouseInputX) * (sensitivityX / 100);
    axis_mouseY = Axis(cnInputs_.mouseInputY) * (sensitivityY / 100);
    attack1 = VirtualControls::GetButton(cnInputs_.attackButton_1);
    attack2 = VirtualControls::GetButton(cnInputs_.attackButton_2);
    bAction = VirtualControls::GetButton(cnInputs_.actionButton);
    // Kept until the input step takes it: a frame may run no physics step, or two.
    if (VirtualControls::GetButtonDown(cnInputs_.jumpButton)) bJump = true;
    if (VirtualControls::GetButton(cnInputs_.lockButton) && !canChangeLock) {
        canChangeLock = true;
        Lock_button_ = true;
        Invoke("LockReady", 0.5f);
    }
}

void inputManagerZ_CN::LockReady() { canChangeLock = false; }

bool inputManagerZ_CN::button_block() { return VirtualControls::GetButton(blockB); }

void inputManagerZ_CN::zButton_sprintDown() {
    bSprint = true;
    engine::Log::Debug(gameObject().name() + " (inputManagerZ_CN)    down!");
}
void inputManagerZ_CN::zButton_sprintUp() { bSprint = false; }
void inputManagerZ_CN::zButton_sprintClick() { bSprint = !bSprint; }

void inputManagerZ_CN::OnInputStep(character::ThirdPersonInput&, character::InputFrame& frame) {
    if (gameplay_links::PlayerWithVehicle()) {
        // Getting in, driving or getting out: the car's controls drive, and nothing the on-foot
        // controls, keys or pad ask for reaches the character (a step away from the door would
        // leave it behind the car; an attack inside it would count toward strength).
        frame = {};
        bJump = Lock_button_ = bSprint = false;
        return;
    }
    if (inputType_ == inputType::mobile) {
        frame.look = {axis_mouseX, axis_mouseY};
        frame.weakAttack = attack1;
        frame.strongAttack = attack2;
    }
    frame.action = frame.action || bAction;
    // Edges last one frame, and a frame may run no physics step: the press is taken here too.
    if (VirtualControls::GetButtonDown(cnInputs_.jumpButton)) bJump = true;
    if (bJump) {
        frame.jump = true;
        bJump = false;
    }
    if (Lock_button_) {
        frame.lockOn = true;
        Lock_button_ = false;
    }
    frame.block = frame.block || button_block();
    frame.sprint = frame.sprint || bSprint;
}

void inputManagerZ_CN::OnAttackAccepted(character::ThirdPersonInput&, bool) {
    if (inputType_ != inputType::mobile) return;
    Grow(strengthCounter_, kStrengthKey, 20, 25);
}

void inputManagerZ_CN::OnSprintFrame(character::ThirdPersonInput&) {
    bSprint = false;
    Grow(staminaCounter_, kStaminaKey, 19, 22);
}

void inputManagerZ_CN::Grow(int& counter, const char* key, int64_t perLevel, int64_t base) {
    counter += 1;
    int32_t stat = engine::PlayerPrefs::GetInt(key, 0);
    if (stat < 0) {
        // A stat never falls: a negative one is a damaged store, and counts as none.
        engine::Log::Warning(std::string(key) + " was " + std::to_string(stat) + " in the store; it counts from 0");
        stat = 0;
        engine::PlayerPrefs::SetInt(key, 0);
    }
    // Worked out wide: a stat near the 32-bit limit would overflow the threshold.
    if (counter < static_cast<int64_t>(stat) * perLevel + base) return;
    counter = 0;
    if (stat == std::numeric_limits<int32_t>::max()) {
        engine::Log::Warning(std::string(key) + " is at its limit and stays there");
        return;
    }
    engine::PlayerPrefs::SetInt(key, stat + 1);
}
