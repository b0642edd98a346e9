/*
 * Drives the shop side of the game from a fresh install and prints the stored values after each
 * step, so the transcript shows what was saved as well as what was on screen. The steps build on
 * each other: the bonus and the videos bring in cash, the cash buys the items and the character,
 * and PlayTheCharacter then shows these in gameplay. After that the world is ended, the clock
 * moved and the game launched again on the same data folder, which is how the second day's bonus
 * comes up. Waits that fail stop the chapter at once, while taps that miss are remembered and fail
 * it at the end.
 */
#include "app/demo_economy.h"


#include <chrono>

#include "app/demo_hands.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/scratch_data_folder.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "game/core/playerPrefz.h"
#include "packages/ad_mediation/sdk.h"
#include "packages/character/HealthController.h"

namespace hallpass::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

const std::string kMenu = "MenuCanvas/MainMenu/";
const std::string kBonus = kMenu + "DailyBonusScreen/";
const std::string kInv = kMenu + "InventoryPanel/";
const std::string kSel = kMenu + "PlayerSelectionPanel/";
const std::string kPlayers = "Gameplay/CharacterManager/";
const std::string kLena = kPlayers + "Player2";
const std::string kHud = "Gameplay/GameplayHUD/";
const std::string kGoals = "Gameplay/Missions/Goals/";

// Reads the saved value itself, not the text on a panel, so a line can set the two side by side.
std::string Int(const char* key) { return std::to_string(engine::PlayerPrefs::GetInt(key)); }

// A fresh install in a data folder of its own; the device's clock goes back to the real one after.
class FreshInstall {
public:
    // A destructor's body runs before the members are destroyed, so the real clock is back before
    // the folder goes.
    ~FreshInstall() { engine::WallClock::SetNowForTests(std::nullopt); }
    engine::ScratchDataFolder folder{"economy"};
};

class Chapter : public DemoHands {
public:
    Chapter(const fs::path& outDir, const std::function<void(const std::string&)>& line) : DemoHands(outDir, line, "economy") {
        // RunUntil sleeps this long after each frame that has not met its condition. Simulated
        // time runs much faster than real time, so without the sleep a 10 s wait could be over
        // before an answer arrives; with it, about 600 frames leave at least 1.2 s of real time.
        pauseMicroseconds_ = 2000;  // answers from the loopback server
    }

    int Run() {
        if (!install_.folder.error().empty()) return Fail("no data folder: " + install_.folder.error());
        // The device's clock: 2026-12-30 15:00 UTC, then a day later less 59 minutes.
        const auto first = system_clock::time_point{sys_days{2026y / December / 30} + 15h};
        // Set before the launch, so the first daily bonus is already reckoned from this time.
        engine::WallClock::SetNowForTests(first);
        if (int code = LaunchToMenu()) return code;

        Say("fresh install: the daily bonus is open: " + YesNo(Active(kMenu + "DailyBonusScreen")) + ", day " +
            Int("DAILYBONUSI") + "; \"sysString\" = " + engine::PlayerPrefs::GetString("sysString"));
        Tap(kBonus + "Boxes/Day1");
        Say("day 1 collected: CASH " + Int("CASH"));
        Tap(kBonus + "Back");

        Tap(kMenu + "Inventory");
        CloseAds();
        Tap(kInv + "ItemList/Boxes/Weapon2");
        Say("inventory: " + TextOf(kInv + "Details/Name") + " costs " + TextOf(kInv + "Actions/Buy/Price") + ", cash " +
            TextOf(kInv + "Cash"));
        // Buy only opens the confirmation; the purchase is made by Yes, after which CASH is read.
        Tap(kInv + "Actions/Buy");
        Say("confirmation: \"" + TextOf(kInv + "BuyPanel/Box/Message") + "\"");
        Snap("60-economy-confirm");
        Tap(kInv + "BuyPanel/Box/Yes");
        Say("bought with exactly enough cash: CASH " + Int("CASH") + ", \"WEAPONSPurc2\" = " + Int("WEAPONSPurc2") +
            "; equip shown: " + YesNo(Active(kInv + "Actions/Equip")));
        Tap(kInv + "Actions/Equip");
        Say("equipped: \"WEAPONS\" = " + Int("WEAPONS") + "; the equipped marker shows: " + YesNo(Active(kInv + "Actions/Equipped")));
        Snap("61-economy-equipped");

        // GetCash opens the panel that holds the video button, hence the two paths. The panel
        // stays the chapter's to close, with the tap on Close below.
        if (!WatchToTheEnd(kInv + "GetCash", kInv + "CashPanel/Main/WatchVideo")) return Fail("the cash video never showed");
        Say("the cash video paid: CASH " + Int("CASH") + ", shown " + TextOf(kInv + "Cash"));
        Tap(kInv + "CashPanel/Main/Close");
        // A drink is counted in ITEMS1 and can be bought again, unlike the weapon above, whose Buy
        // gives way to Equip.
        Tap(kInv + "ItemList/Boxes/Item1");
        Tap(kInv + "Actions/Buy");
        Tap(kInv + "BuyPanel/Box/Yes");
        Say("an energy drink bought: CASH " + Int("CASH") + ", \"ITEMS1\" = " + Int("ITEMS1") + "; it can be bought again: " +
            YesNo(Active(kInv + "Actions/Buy")));

        Tap(kInv + "ItemList/Boxes/Item3");
        // No panel has to be opened first: the video button is among the actions of the item in
        // view, so the first path is empty.
        if (!WatchToTheEnd("", kInv + "Actions/WatchVideo")) return Fail("the unlock video never showed");
        Say("a rewarded video unlocked the " + TextOf(kInv + "Details/Name") + ": \"ITEMSPurc3\" = " + Int("ITEMSPurc3") +
            ", CASH still " + Int("CASH"));
        Tap(kInv + "Actions/Equip");
        Say("worn: \"ITEMS3\" = " + Int("ITEMS3"));
        // Two more cash videos, watched before the character is bought; each must pay out in full
        // or the chapter stops.
        for (int i = 0; i < 2; ++i)
            if (!WatchToTheEnd(kInv + "GetCash", kInv + "CashPanel/Main/WatchVideo")) return Fail("the cash video never showed");
        Tap(kInv + "CashPanel/Main/Close");
        Tap(kInv + "Back");

        Tap(kMenu + "Characters");
        Frames(1);
        Tap(kSel + "Next");
        Say("characters: " + TextOf(kSel + "Name") + " costs " + TextOf(kSel + "Buy/Price") + ", cash " + TextOf(kSel + "Cash"));
        Tap(kSel + "Buy");
        // Buying and selecting are separate steps, so SelectedPlayer is printed after each to show
        // which of them changes it.
        Say("bought: \"PLy1\" = " + Int("PLy1") + ", CASH " + Int("CASH") + "; still selected: character " + Int("SelectedPlayer"));
        Tap(kSel + "Select");
        Say("selected: \"SelectedPlayer\" = " + Int("SelectedPlayer") + "; its play button shows: " + YesNo(Active(kSel + "Play")));
        Snap("62-economy-character");
        if (int code = PlayTheCharacter()) return code;

        // A relaunch 23 h 01 later.
        Quit();
        // From 15:00 on 30 December this gives 14:01 on 31 December: a new calendar day in UTC
        // although less than 24 hours have passed. The old world has quit by then, so it never
        // sees the clock jump.
        engine::WallClock::SetNowForTests(first + 23h + 1min);
        if (int code = LaunchToMenu()) return code;
        Say("relaunched 23 h 01 later: the daily bonus is open: " + YesNo(Active(kMenu + "DailyBonusScreen")) + ", day " +
            Int("DAILYBONUSI") + ", box \"" + TextOf(kBonus + "IconName") + "\" in view");
        Snap("65-economy-day2");
        Tap(kBonus + "Boxes/Day2");
        Say("day 2 collected: \"ITEMS1\" = " + Int("ITEMS1") + ", next day " + Int("DAILYBONUSI"));
        Tap(kBonus + "Back");
        Quit();
        // Tap carries on after a miss so that the transcript stays complete; the misses are turned
        // into the exit code here.
        if (failed()) return Fail("a tap did not reach what it named (see above)");
        return 0;
    }

private:
    // The selected character's play button: gameplay with Lena, the bat in her hand and the cap on
    // her head; the thugs of mission 1 hurt her and the energy drink bought in the menu heals her.
    int PlayTheCharacter() {
        Tap(kSel + "Play");
        // Both are needed: the mission's goal being active shows that gameplay has been set up,
        // and the missing loading panel that it can be seen.
        if (!RunUntil([] { return Active(kGoals + "zeeMarket") && !Active("SceneFlow/LoadingPanel"); }, 8))
            return Fail("gameplay never became ready");
        CloseAds();
        Say("in play: " + Playing() + "; the bat in her hand: " + YesNo(Active(kLena + "/Model/RightArm/Hand/Holder/Weapon2")) +
            ", the cap on her head: " + YesNo(Active(kLena + "/Model/Head/Cap")) + "; the HUD's drink 1 button: " +
            TextOf(kHud + "OnFoot/Drink1/Count"));
        // A finger across the look pad swings the camera round to her side, where the bat shows.
        LookAround(-260);
        Snap("63-economy-lena-in-play");
        // The bat is in her hand, so it rises with her arm as she swings.
        const engine::Transform& bat = At(kLena + "/Model/RightArm/Hand/Holder/Weapon2")->transform();
        // The point 0.9 along the bat's own z axis is taken as its tip. Subtracting the height of
        // her feet leaves out the height of the ground, so the two readings can be compared
        // wherever she stands.
        const float resting = bat.TransformPoint({0, 0, 0.9f}).y - At(kLena)->transform().position().y;
        PressAttack(6);
        // Together with the 6 frames of the press this reads the bat 18 frames, 0.3 s, after the
        // finger went down, while the arm is up.
        Frames(12);
        const float raised = bat.TransformPoint({0, 0, 0.9f}).y - At(kLena)->transform().position().y;
        Say("a finger on Attack: she swings, and the bat's tip goes from " + Fixed(resting) + " m to " + Fixed(raised) +
            " m above her feet with her arm");
        Snap("63-economy-lena-swings");
        if (!WalkTo(kGoals + "zeeMarket", 0.5f)) return Fail("Lena never reached the market");
        if (!WalkTo("Gameplay/Missions/Stages/Mission1/Thug1", 1.2f)) return Fail("Lena never reached the thugs");
        // She has to be hurt before she drinks, or the healing would not show as a rise in the
        // numbers.
        if (!RunUntil([] { return Health() < 150; }, 40)) return Fail("the thugs never hurt Lena below 150");
        // Both readings drop their fraction, so 149.6 is told as 149 and the difference is one of
        // whole numbers.
        const int hurt = static_cast<int>(Health());
        Say("walked to the market and on to the thugs with the stick; they hurt her: health " + std::to_string(hurt));
        Tap(kHud + "OnFoot/Drink1");
        Frames(1);
        const int healed = static_cast<int>(Health());
        Say("drink 1 tapped: health " + std::to_string(hurt) + " -> " + std::to_string(healed) + " (+" +
            std::to_string(healed - hurt) + "), \"ITEMS1\" = " + Int("ITEMS1") + ", the drink button shows: " + YesNo(Active(kHud + "OnFoot/Drink1")));
        Snap("64-economy-drink-used");
        return 0;
    }
    // A finger held on the attack button for `frames` frames, as a player presses it.
    void PressAttack(int frames) {
        engine::GameObject* button = At(kHud + "OnFoot/Attack");
        if (!button) return;
        // A finger number other than the 5 used on the look pad, so the two touches stay distinct.
        constexpr int kFinger = 6;
        const engine::Vector2 at = button->GetComponent<engine::RectTransform>()->screenRect().center();
        engine::PointerEvents::Down(kFinger, at);
        Frames(frames);
        engine::PointerEvents::Up(kFinger, at);
    }
    void LookAround(float pixels) {
        engine::GameObject* pad = At(kHud + "OnFoot/Look");
        if (!pad) return;
        // High on its left, where no button covers it.
        const engine::Rect r = pad->GetComponent<engine::RectTransform>()->screenRect();
        // On a pad at (0, 0) of 400 by 300 the finger lands at (60, 240).
        const engine::Vector2 at{r.x + r.width * 0.15f, r.y + r.height * 0.8f};
        constexpr int kFinger = 5, kSteps = 20;
        engine::PointerEvents::Down(kFinger, at);
        Frames(1);
        for (int i = 1; i <= kSteps; ++i) {
            // Each position is worked out from the start, not added to the last one, so no
            // rounding builds up: -260 pixels in 20 steps is 13 to the left per frame, ending at
            // exactly -260. One frame per step lets the game see a drag and not a jump.
            engine::PointerEvents::Move(kFinger, at + engine::Vector2(pixels * i / kSteps, 0));
            Frames(1);
        }
        engine::PointerEvents::Up(kFinger, at + engine::Vector2(pixels, 0));
        Frames(1);
    }
    // Names every active character, not just the first, so two at once would show up as "Player,
    // Player2".
    static std::string Playing() {
        std::string on;
        for (const char* name : {"Player", "Player2", "Player3", "Player4"})
            if (Active(kPlayers + name)) on += (on.empty() ? "" : ", ") + std::string(name);
        return "the character in play is " + (on.empty() ? std::string("none") : on);
    }
    // Looks Lena up again on each call, which lets the waits use it without holding a pointer; 0
    // when she or her health is not there.
    static float Health() {
        engine::GameObject* lena = At(kLena);
        auto* health = lena ? lena->GetComponent<character::HealthController>() : nullptr;
        return health ? health->currentHealth() : 0;
    }
    bool WalkTo(const std::string& path, float radius, float seconds = 40) {
        return DemoHands::WalkTo(At(kLena), path, radius, seconds);
    }

    // Opens the panel (when `open` is set), asks for the video and watches it to the end.
    bool WatchToTheEnd(const std::string& open, const std::string& button) {
        if (!RunUntil([] { return ad_mediation::Sdk::IsRewardedAdLoaded(); }, 10)) return false;
        if (!open.empty()) Tap(open);
        Tap(button);
        if (!Active("AdRewardedVideo")) return false;
        RunSeconds(6.5f);
        Tap("AdRewardedVideo/Close");
        Frames(1);
        return true;
    }

    FreshInstall install_;
};

}  // namespace

int RunEconomyShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line) {
    line("");
    line("== The economy: daily bonus, inventory, characters ==");
    line("the main scene from a fresh install; only taps drive it, and the device clock moves between launches.");
    int code = 0;
    {
        // The inner scope ends the chapter, and with it the moved clock and the temporary folder,
        // before the function returns.
        Chapter chapter(outDir, line);
        code = chapter.Run();
    }
    return code;
}

}  // namespace hallpass::app
