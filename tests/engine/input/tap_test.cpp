// Presses and releases within one frame and across frames, and what the game reads each frame:
// a quick tap (down and up between two frames) counts once, a press over frames is unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine {
namespace {

// What the game reads in one frame: D down, H held, U up, '-' for each that is false.
std::string Read(const std::function<bool()>& down, const std::function<bool()>& held, const std::function<bool()>& up) {
    return std::string(down() ? "D" : "-") + (held() ? "H" : "-") + (up() ? "U" : "-");
}

struct Driver {
    const char* what;
    std::function<void(bool)> drive;
    std::function<std::string()> read;
};

const Driver kDrivers[] = {
    {"a button", [](bool on) { Input::SetButton("zJump", on); },
     [] { return Read([] { return Input::GetButtonDown("zJump"); }, [] { return Input::GetButton("zJump"); },
                      [] { return Input::GetButtonUp("zJump"); }); }},
    {"a key", [](bool on) { Input::SetKey(KeyCode::F, on); },
     [] { return Read([] { return Input::GetKeyDown(KeyCode::F); }, [] { return Input::GetKey(KeyCode::F); },
                      [] { return Input::GetKeyUp(KeyCode::F); }); }},
    {"a gamepad button", [](bool on) { Input::SetGamepadButton(GamepadButton::Y, on); },
     [] { return Read([] { return Input::GetGamepadButtonDown(GamepadButton::Y); },
                      [] { return Input::GetGamepadButton(GamepadButton::Y); },
                      [] { return Input::GetGamepadButtonUp(GamepadButton::Y); }); }},
};

struct Pattern {
    const char* what;
    // Per frame, the driver's changes before that frame starts: '1' pressed, '0' let go.
    std::vector<std::string> changes;
    std::vector<std::string> reads;  // what the game reads in each frame
};

const Pattern kPatterns[] = {
    {"a tap within one frame", {"10", "", ""}, {"DHU", "---", "---"}},
    {"a press over frames", {"1", "", "0", ""}, {"DH-", "-H-", "--U", "---"}},
    {"a press for one frame", {"1", "0", ""}, {"DH-", "--U", "---"}},
    {"two taps in two frames", {"10", "10", ""}, {"DHU", "DHU", "---"}},
    {"tapped then pressed again within one frame", {"101", "", "0"}, {"DH-", "-H-", "--U"}},
    {"let go and tapped within one frame, while held", {"1", "010", ""}, {"DH-", "--U", "---"}},
    {"let go and pressed again within one frame", {"1", "01", "0"}, {"DH-", "-H-", "--U"}},
    {"repeated holds are one press", {"1", "1", "0"}, {"DH-", "-H-", "--U"}},
};

TEST(TapTest, WhatEachFrameReadsForPressesWithinAndAcrossFrames) {
    for (const Driver& d : kDrivers) {
        for (const Pattern& p : kPatterns) {
            SCOPED_TRACE(std::string(d.what) + ": " + p.what);
            Input::Reset();
            Input::SetGamepadConnected(true);
            ASSERT_EQ(p.changes.size(), p.reads.size());
            for (size_t f = 0; f < p.changes.size(); ++f) {
                for (char c : p.changes[f]) d.drive(c == '1');
                Input::BeginFrame();
                EXPECT_EQ(d.read(), p.reads[f]) << "frame " << f;
            }
        }
    }
    Input::Reset();
}

TEST(TapTest, ATapWhileGameInputIsHeldNeverActsNorAfter) {
    Input::Reset();
    Input::HoldGameInput();
    Input::SetButton("zAttack1", true);
    Input::SetButton("zAttack1", false);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButtonDown("zAttack1") || Input::GetButton("zAttack1") || Input::GetButtonUp("zAttack1"));
    Input::ReleaseGameInput();
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButtonDown("zAttack1") || Input::GetButton("zAttack1") || Input::GetButtonUp("zAttack1"));
    // The hold starts after the tap, before the frame: the screen on top takes it.
    Input::SetButton("zAttack1", true);
    Input::SetButton("zAttack1", false);
    Input::HoldGameInput();
    Input::BeginFrame();
    Input::ReleaseGameInput();
    EXPECT_FALSE(Input::GetButtonDown("zAttack1") || Input::GetButton("zAttack1"));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButtonDown("zAttack1") || Input::GetButton("zAttack1"));
    // The UI's own route of the back key still sees a tap, hold or not.
    Input::HoldGameInput();
    Input::SetKey(KeyCode::Escape, true);
    Input::SetKey(KeyCode::Escape, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDownUnheld(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDownUnheld(KeyCode::Escape));
    Input::Reset();
}

}  // namespace
}  // namespace engine
