#include "app/demo_economy.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "app/demo_data_folder.h"
#include "app/script.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/snapshot.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "game/core/cameraTransitionsMainMenu.h"
#include "game/core/playerPrefz.h"
#include "game/core/statics_.h"
#include "packages/ad_mediation/sdk.h"

namespace hallpass::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
constexpr float kFrame = 1.0f / 60.0f;

const std::string kMenu = "MenuCanvas/MainMenu/";
const std::string kBonus = kMenu + "DailyBonusScreen/";
const std::string kInv = kMenu + "InventoryPanel/";
const std::string kSel = kMenu + "PlayerSelectionPanel/";

engine::GameObject* At(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }
bool Active(const std::string& path) {
    engine::GameObject* o = At(path);
    return o && o->activeInHierarchy();
}
std::string TextOf(const std::string& path) {
    engine::GameObject* o = At(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
}
std::string YesNo(bool b) { return b ? "yes" : "no"; }
std::string Int(const char* key) { return std::to_string(engine::PlayerPrefs::GetInt(key)); }

// A fresh install in a data folder of its own; the device's clock goes back to the real one after.
class FreshInstall {
public:
    ~FreshInstall() { engine::WallClock::SetNowForTests(std::nullopt); }
    DemoDataFolder folder{"economy"};
};

class Chapter {
public:
    Chapter(const fs::path& outDir, const std::function<void(const std::string&)>& line) : out_(outDir), line_(line) {}

    int Run() {
        if (!install_.folder.error().empty()) return Fail("no data folder: " + install_.folder.error());
        // The device's clock: 2026-12-30 15:00 UTC, then a day later less 59 minutes.
        const auto first = system_clock::time_point{sys_days{2026y / December / 30} + 15h};
        engine::WallClock::SetNowForTests(first);
        if (int code = Launch()) return code;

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
        Tap(kInv + "Actions/Buy");
        Say("confirmation: \"" + TextOf(kInv + "BuyPanel/Box/Message") + "\"");
        Snap("60-economy-confirm");
        Tap(kInv + "BuyPanel/Box/Yes");
        Say("bought with exactly enough cash: CASH " + Int("CASH") + ", \"WEAPONSPurc2\" = " + Int("WEAPONSPurc2") +
            "; equip shown: " + YesNo(Active(kInv + "Actions/Equip")));
        Tap(kInv + "Actions/Equip");
        Say("equipped: \"WEAPONS\" = " + Int("WEAPONS") + "; the equipped marker shows: " + YesNo(Active(kInv + "Actions/Equipped")));
        Snap("61-economy-equipped");

        if (!WatchToTheEnd(kInv + "GetCash", kInv + "CashPanel/Main/WatchVideo")) return Fail("the cash video never showed");
        Say("the cash video paid: CASH " + Int("CASH") + ", shown " + TextOf(kInv + "Cash"));
        Tap(kInv + "CashPanel/Main/Close");
        Tap(kInv + "ItemList/Boxes/Item1");
        Tap(kInv + "Actions/Buy");
        Tap(kInv + "BuyPanel/Box/Yes");
        Say("an energy drink bought: CASH " + Int("CASH") + ", \"ITEMS1\" = " + Int("ITEMS1") + "; it can be bought again: " +
            YesNo(Active(kInv + "Actions/Buy")));

        Tap(kInv + "ItemList/Boxes/Item3");
        if (!WatchToTheEnd("", kInv + "Actions/WatchVideo")) return Fail("the unlock video never showed");
        Say("a rewarded video unlocked the " + TextOf(kInv + "Details/Name") + ": \"ITEMSPurc3\" = " + Int("ITEMSPurc3") +
            ", CASH still " + Int("CASH"));
        Tap(kInv + "Actions/Equip");
        Say("worn: \"ITEMS3\" = " + Int("ITEMS3"));
        for (int i = 0; i < 2; ++i)
            if (!WatchToTheEnd(kInv + "GetCash", kInv + "CashPanel/Main/WatchVideo")) return Fail("the cash video never showed");
        Tap(kInv + "CashPanel/Main/Close");
        Tap(kInv + "Back");

        Tap(kMenu + "Characters");
        Frames(1);
        Tap(kSel + "Next");
        Say("characters: " + TextOf(kSel + "Name") + " costs " + TextOf(kSel + "Buy/Price") + ", cash " + TextOf(kSel + "Cash"));
        Tap(kSel + "Buy");
        Say("bought: \"PLy1\" = " + Int("PLy1") + ", CASH " + Int("CASH") + "; still selected: character " + Int("SelectedPlayer"));
        Tap(kSel + "Select");
        Say("selected: \"SelectedPlayer\" = " + Int("SelectedPlayer") + "; its play button shows: " + YesNo(Active(kSel + "Play")));
        Snap("62-economy-character");
        Tap(kSel + "Back");

        // A relaunch 23 h 01 later.
        world_->NotifyQuit();
        world_.reset();
        engine::WallClock::SetNowForTests(first + 23h + 1min);
        if (int code = Launch()) return code;
        Say("relaunched 23 h 01 later: the daily bonus is open: " + YesNo(Active(kMenu + "DailyBonusScreen")) + ", day " +
            Int("DAILYBONUSI") + ", box \"" + TextOf(kBonus + "IconName") + "\" in view");
        Snap("63-economy-day2");
        Tap(kBonus + "Boxes/Day2");
        Say("day 2 collected: \"ITEMS1\" = " + Int("ITEMS1") + ", next day " + Int("DAILYBONUSI"));
        Tap(kBonus + "Back");
        world_->NotifyQuit();
        world_.reset();
        if (failed_) return Fail("a tap did not reach what it named (see above)");
        return 0;
    }

private:
    int Launch() {
        statics_::ResetToLaunchValues();
        cameraTransitionsMainMenu::index = 0;
        engine::Log::Clear();
        engine::Input::Reset();
        engine::PointerEvents::Reset();
        // The consent dialog was answered in an earlier chapter; the ad network fills as usual.
        ad_mediation::Sdk::SetUserConsent(true);
        world_ = std::make_unique<engine::World>();
        if (!engine::SceneManager::LoadBuildList()) return Fail("the build list cannot be read");
        if (auto err = engine::SceneManager::LoadSceneNow(0)) return Fail(*err);
        if (!RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex == 1; }, 10))
            return Fail("the loader never loaded the main scene");
        if (!RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3)) return Fail("the menu never showed");
        return 0;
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
    void CloseAds() {
        if (!Active("AdInterstitial")) return;
        line_("  an interstitial covers the menu; waiting for its close button");
        RunSeconds(2.1f);
        Tap("AdInterstitial/Close");
        Frames(1);
    }
    int Fail(const std::string& why) {
        line_("  economy: " + why);
        return 1;
    }
    void Say(const std::string& text) { line_("  " + text); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->Frame(kFrame);
    }
    void RunSeconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world_->Frame(kFrame);
            if (done()) return true;
            ::usleep(2000);  // answers from the loopback server
        }
        return false;
    }
    void Tap(const std::string& path) {
        line_("  tap " + path);
        if (auto error = TapObject(path)) {
            line_("  economy: " + *error);
            failed_ = true;
        }
    }
    void Snap(const std::string& name) {
        if (!engine::Snapshot::Available()) return;
        const auto file = out_ / (name + ".png");
        if (auto err = engine::Snapshot::Write(file)) line_("  snapshot: " + *err);
        else line_("  snapshot: " + file.string());
    }

    fs::path out_;
    std::function<void(const std::string&)> line_;
    FreshInstall install_;
    std::unique_ptr<engine::World> world_;
    bool failed_ = false;
};

}  // namespace

int RunEconomyShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line) {
    line("");
    line("== The economy: daily bonus, inventory, characters ==");
    line("the main scene from a fresh install; only taps drive it, and the device clock moves between launches.");
    int code = 0;
    {
        Chapter chapter(outDir, line);
        code = chapter.Run();
    }
    return code;
}

}  // namespace hallpass::app
