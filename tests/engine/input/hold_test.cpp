// Holding the game's input (a full-screen ad over the game): nothing reaches the game while held,
// and what was pressed for the screen, or held when it came up, stays silent after it until let go.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/input.h"

namespace engine {
namespace {

class HoldTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static void Frame() { Input::BeginFrame(); }
};

// One driver of each kind: how to press it, let it go, and whether the game sees it held.
struct Control {
    const char* what;
    std::function<void(bool)> drive;
    std::function<bool()> seen;
};

const Control kControls[] = {
    {"a key", [](bool on) { Input::SetKey(KeyCode::W, on); }, [] { return Input::GetKey(KeyCode::W); }},
    {"a button", [](bool on) { Input::SetButton("Jump", on); }, [] { return Input::GetButton("Jump"); }},
    {"an axis", [](bool on) { Input::SetAxis("Vertical", on ? 0.8f : 0.0f); }, [] { return Input::GetAxis("Vertical") != 0; }},
};

TEST_F(HoldTest, HeldWhenTheHoldStartsItStaysSilentUntilLetGo) {
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.what);
        Input::Reset();
        c.drive(true);
        Frame();
        ASSERT_TRUE(c.seen());
        Input::HoldGameInput();
        EXPECT_FALSE(c.seen());  // at once, in the frame the hold starts
        Frame();
        EXPECT_FALSE(c.seen());
        Input::ReleaseGameInput();
        Frame();
        EXPECT_FALSE(c.seen()) << "still held from before the hold";
        c.drive(true);  // the drivers repeat what they hold (the window re-sends its axes)
        Frame();
        EXPECT_FALSE(c.seen());
        c.drive(false);
        Frame();
        c.drive(true);
        Frame();
        EXPECT_TRUE(c.seen()) << "pressed anew after the hold";
    }
}

TEST_F(HoldTest, PressedDuringTheHoldItNeverActsNorAfter) {
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.what);
        Input::Reset();
        Input::HoldGameInput();
        c.drive(true);
        Frame();
        EXPECT_FALSE(c.seen());
        Input::ReleaseGameInput();
        Frame();
        EXPECT_FALSE(c.seen());
        c.drive(false);
        c.drive(true);
        Frame();
        EXPECT_TRUE(c.seen());
    }
}

TEST_F(HoldTest, EdgesOneFramePressesAndTheBackKeyUnderAHold) {
    Input::HoldGameInput();
    Input::PressKey(KeyCode::Space);
    Input::PressButton("Fire1");
    Input::SetKey(KeyCode::Escape, true);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDownUnheld(KeyCode::Escape));  // the back key's own route
    Frame();
    EXPECT_FALSE(Input::GetKeyDownUnheld(KeyCode::Escape));  // an edge, once
    Input::SetKey(KeyCode::Escape, false);

    // Holds nest: the game hears again only when the last one ends.
    Input::HoldGameInput();
    Input::ReleaseGameInput();
    Frame();
    EXPECT_TRUE(Input::gameInputHeld());
    Input::ReleaseGameInput();
    EXPECT_FALSE(Input::gameInputHeld());
    Input::ReleaseGameInput();  // one too many changes nothing
    EXPECT_FALSE(Input::gameInputHeld());

    // A one-frame press during the hold ended with its frame: a new one after the hold acts.
    Frame();
    Input::PressKey(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // A key held before the hold gives the game its release when the hold starts.
    Input::SetKey(KeyCode::D, true);
    Frame();
    Input::HoldGameInput();
    Frame();
    Input::ReleaseGameInput();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
}

}  // namespace
}  // namespace engine
