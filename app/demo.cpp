// The scripted showcase: the shipped scenes played headless from a first launch to the main menu,
// its settings, play, the ways back, and delete-all. Every step prints what a player would see
// (mode, panels, texts) and what the game did underneath (stored keys, mixer levels, ads and
// analytics calls, links), with PNG snapshots of the key moments in the output folder.
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <set>
#include <system_error>

#include "app/demo_crosspromo.h"
#include "app/demo_drive.h"
#include "app/demo_sound.h"
#include "app/demo_tweens.h"
#include "app/headless.h"
#include "app/demo_ads.h"
#include "app/demo_arena.h"
#include "app/demo_missions.h"
#include "app/demo_economy.h"
#include "app/demo_town.h"
#include "app/demo_vehicle.h"
#include "app/showcase.h"
#include "app/script.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/snapshot.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/links.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/scratch_data_folder.h"
#include "engine/ui/text.h"
#include "game/core/cameraTransitionsMainMenu.h"
#include "game/core/mainSceneFlow.h"
#include "game/core/statics_.h"
#include "game/services/OrvoNativeAlert.h"
#include "packages/localisation/LocalizationManager.h"

namespace hallpass::app {

namespace {

namespace fs = std::filesystem;
// The step given to each frame of the demo. It is fixed, so game time depends on the number of
// frames and not on how fast the machine runs them.
constexpr float kFrame = 1.0f / 60.0f;

// Writes to the caller's stream and to transcript.txt in the output folder.
class Transcript {
public:
    // Opening the file empties a transcript left by an earlier run. The constructor reports
    // nothing, so the creator has to ask Good() before relying on it.
    Transcript(std::ostream& out, const fs::path& file) : out_(out), file_(file) {}
    // Does not flush; text written here directly can wait in the buffers until Flush.
    void Line(const std::string& text) {
        out_ << text << "\n";
        file_ << text << "\n";
    }
    void Flush() {
        out_.flush();
        file_.flush();
    }
    // Speaks for the transcript file alone, not for the caller's stream.
    bool Good() const { return file_.good(); }

private:
    std::ostream& out_;
    std::ofstream file_;
};

// Looks the path up afresh on each call. Scene reloads replace the objects, so a pointer kept from
// an earlier step could be stale. Callers test the result for null.
engine::GameObject* At(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }
// A missing object counts as inactive, and so does one whose parent is switched off. A "no" in the
// transcript therefore means not shown, for whichever reason.
bool Active(const std::string& path) {
    engine::GameObject* o = At(path);
    return o && o->activeInHierarchy();
}

// Plays the game's menu and mission flow once, in a private data folder and a world of its own.
// The helpers below Run drive frames and taps and print what changed. They share cursors into the
// logs, so that new lines are printed once by each reader, and failure marks that Run turns into
// its result at the end.
class Demo {
public:
    Demo(const fs::path& outDir, Transcript& t) : outDir_(outDir), t_(t) {}

    // The steps build on each other: stored keys, language and the open scene carry over from one
    // heading to the next, so moving a step changes what later ones see. A condition the rest
    // depends on ends the run at once through Fail. A missed tap or a failed snapshot is noted and
    // the run goes on, to be reported at the end.
    int Run() {
        Heading("First launch");
        // An empty path is how the scratch folder shows that it could not be made. The check
        // stands ahead of the first scene, whose loader writes to the store.
        if (store_.path().empty()) return Fail("cannot make a private data folder (" + store_.error() + ")");
        Line("fresh data folder for the store: " + store_.path().string());
        engine::AppInfo::Reload();
        Line("platform: " + std::string(engine::AppInfo::PlatformName(engine::AppInfo::Platform())) +
             ", application " + engine::AppInfo::Identifier() + " " + engine::AppInfo::Version());
        // Printed before a world exists, so that comparing it with the listing after scene 0 shows
        // what the loader itself stored.
        Line("store before the loader: " + Keys());
        world_ = std::make_unique<engine::World>();
        // The build list comes first because the next call names its scene by an index into that
        // list.
        if (!engine::SceneManager::LoadBuildList()) return Fail("the build list cannot be read");
        if (auto err = engine::SceneManager::LoadSceneNow(0)) return Fail(*err);
        Line("scene 0 (" + engine::SceneManager::GetActiveScene().name + ") loaded; target frame rate " +
             std::to_string(engine::Application::targetFrameRate()));
        Line("store after the loader's first-run initialisation: " + Keys());
        Services();
        Snap("01-loader");
        // The limit is game time, about 600 frames, so a loader that hangs ends the demo instead
        // of stalling it.
        if (!RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex == 1; }, 10))
            return Fail("the loader never loaded the main scene");
        Line("after " + Seconds() + " the loader loaded scene 1 (" + engine::SceneManager::GetActiveScene().name + ")");
        // The wait above ends right after the frame that brought in scene 1; one more frame lets
        // the new scene run before its state is printed.
        Frames(1);
        Mode();
        Line("loading panel shown: " + YesNo(Active("SceneFlow/LoadingPanel")));
        Services();
        Snap("02-main-scene-start");
        // Slightly over a second, 66 frames, so that something timed to one second has run out
        // before the panel is looked at.
        RunSeconds(1.1f);
        Line("1 s later the loading panel is shown: " + YesNo(Active("SceneFlow/LoadingPanel")));
        Snap("03-main-menu");

        Heading("Consent");
        // The dialog may need some frames to appear, so it gets up to 2 s. Its absence is a
        // printed outcome and not a failure.
        if (RunUntil([] { return Active("AdConsent"); }, 2)) {
            Line("the ad network asks for consent on the first launch");
            Snap("03-consent");
            Click("AdConsent/Box/Accept");
            Frames(1);
            Line("consent answered; the dialog is shown: " + YesNo(Active("AdConsent")));
        } else {
            Line("no consent dialog (already answered)");
        }
        Services();

        Heading("Daily bonus");
        const std::string bonus = "MenuCanvas/MainMenu/DailyBonusScreen";
        Line("a fresh install opens the daily bonus: " + YesNo(Active(bonus)) + "; day " +
             std::to_string(engine::PlayerPrefs::GetInt("DAILYBONUSI")) + ", box \"" + TextOf(bonus + "/IconName") +
             "\" in view; \"sysString\" = " + engine::PlayerPrefs::GetString("sysString"));
        Snap("03-daily-bonus");
        Click(bonus + "/Boxes/Day1");
        Line("day 1 collected: CASH " + std::to_string(engine::PlayerPrefs::GetInt("CASH")) + ", next day " +
             std::to_string(engine::PlayerPrefs::GetInt("DAILYBONUSI")));
        Click(bonus + "/Back");
        Line("back: the bonus screen is shown: " + YesNo(Active(bonus)));

        Heading("Background views of the menu");
        Line("view " + std::to_string(ShownView()) + " is on");
        // Long enough to see the cycle move on; changes are printed and pictured from inside the
        // watch.
        WatchViews(15.5f, "04-view");

        Heading("Settings");
        Click("MenuCanvas/MainMenu/Settings");
        Line("settings panel open: " + YesNo(Active("MenuCanvas/MainMenu/SettingsPanel")));
        Mixers();
        Services();
        Snap("05-settings");
        Click("MenuCanvas/MainMenu/SettingsPanel/Box/MusicButton");
        Line("music " + OnOff(statics_::music));
        Mixers();
        Click("MenuCanvas/MainMenu/SettingsPanel/Box/SoundButton");
        Line("sound " + OnOff(statics_::sound));
        Mixers();
        Snap("06-settings-music-sound-off");
        // A second tap on both buttons undoes the first, so the later steps do not run with music
        // and sound switched off.
        Click("MenuCanvas/MainMenu/SettingsPanel/Box/MusicButton");
        Click("MenuCanvas/MainMenu/SettingsPanel/Box/SoundButton");
        Line("music " + OnOff(statics_::music) + ", sound " + OnOff(statics_::sound));
        Mixers();
        Click("MenuCanvas/MainMenu/SettingsPanel/Box/Quality2/Button");
        Line("graphics quality chosen: 2; stored \"Quality\" = " + std::to_string(engine::PlayerPrefs::GetInt("Quality")));
        Services();
        Click("MenuCanvas/MainMenu/SettingsPanel/Box/Close");

        Heading("Language");
        Click("MenuCanvas/MainMenu/Language");
        Line("language panel open; highlighted: " + Highlighted());
        Click("MenuCanvas/MainMenu/LanguagePanel/Box/Row1");
        Line("picked row 1; highlighted: " + Highlighted());
        Snap("07-language");
        Click("MenuCanvas/MainMenu/LanguagePanel/Box/Confirm");
        Frames(1);
        Line("confirmed: stored \"Language\" = " + engine::PlayerPrefs::GetString("Language") +
             ", \"LanguageSettingsPanel\" = " + std::to_string(engine::PlayerPrefs::GetInt("LanguageSettingsPanel")) +
             "; the play button now reads \"" + TextOf("MenuCanvas/MainMenu/Play/Text") + "\"");
        Snap("08-menu-in-german");
        Line("the first language choice shows the daily bonus again: " + YesNo(Active(bonus)) +
             "; day 1 is ticked, nothing more to collect today");
        // Closes the screen that the language choice opened, so that the following taps reach the
        // menu through the hit test.
        Click(bonus + "/Back");

        Heading("Rate, more games, social links, exit");
        Click("MenuCanvas/MainMenu/Rate");
        Line("rate panel open: " + YesNo(Active("MenuCanvas/MainMenu/PanelRateUs")));
        Snap("09-rate");
        Click("MenuCanvas/MainMenu/PanelRateUs/Box/Yes");
        Click("MenuCanvas/MainMenu/MoreGames");
        Click("MenuCanvas/MainMenu/PanelMoreGames/Box/Yes");
        Click("MenuCanvas/MainMenu/Social/VideoChannel");
        Click("MenuCanvas/MainMenu/Exit");
        Line("exit panel open: " + YesNo(Active("MenuCanvas/MainMenu/PanelExit")));
        Click("MenuCanvas/MainMenu/PanelExit/Box/No");
        Line("exit declined; exit panel open: " + YesNo(Active("MenuCanvas/MainMenu/PanelExit")));
        // Prints together the links requested by the rate, more games and social taps above.
        Links();
        Services();

        Heading("Play");
        // Kept purely to compare addresses later and not dereferenced: after a reload the object
        // it points to may be gone.
        mainSceneFlow* flow = mainSceneFlow::instance.get();
        Click("MenuCanvas/MainMenu/Play");
        Services();
        // Two readings around the switch to gameplay: the first after 120 frames, the second after
        // 186, which is 3.1 s in all.
        RunSeconds(2.0f);
        Line("2 s after play: ");
        Mode();
        RunSeconds(1.1f);
        Line("3 s after play: ");
        Mode();
        // An unchanged instance means the scene was not reloaded. The extra test of flow stops two
        // null pointers from passing as the same scene.
        Line(std::string("same scene, no reload: ") + YesNo(mainSceneFlow::instance.get() == flow && flow));
        Line("loading panel shown until the player is ready: " + YesNo(Active("SceneFlow/LoadingPanel")));
        Services();
        Logged("Gameplay Load");
        Snap("10-gameplay");

        // The panel covers the screen, and a tap goes through the hit test, so the pause button
        // cannot be tapped until the panel has gone.
        if (!RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3))
            return Fail("the loading panel never left the gameplay");

        Heading("Back to the main menu (paused first)");
        Click("Gameplay/GameplayHUD/PauseBtn");
        Line("pause: time scale " + Number(engine::Time::timeScale()));
        Click("Gameplay/GameplayHUD/PausePanel/MainMenu");
        Click("Gameplay/GameplayHUD/Panels/Confirm/Yes");
        Frames(2);  // the reload ends the first frame; the new scene's first updates run in the second
        // A different instance shows that the scene was built anew. The time scale is printed
        // beside it to show whether the pause outlived the reload.
        Line("reloaded: " + YesNo(mainSceneFlow::instance.get() != flow) +
             "; time scale " + Number(engine::Time::timeScale()));
        Mode();
        Line("the background cycle goes on with view " + std::to_string(ShownView()));
        RunSeconds(1.1f);
        Snap("11-back-to-menu");

        Heading("Restart from a level");
        Services();
        Click("MenuCanvas/MainMenu/Play");
        // Covers in one go the 3 s that the first play was watched through in two parts.
        RunSeconds(3.1f);
        Mode();
        Services();
        if (!RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3))
            return Fail("the loading panel never left the gameplay");
        // Taken again because the return to the menu replaced the instance. Compared with the
        // older pointer, the check below would say "reloaded" even if Restart did nothing.
        flow = mainSceneFlow::instance.get();
        Click("Gameplay/GameplayHUD/PauseBtn");
        Click("Gameplay/GameplayHUD/PausePanel/Restart");
        // One frame here and not two: the mode is read straight after the reload, before the new
        // scene's first updates.
        Frames(1);
        Line("reloaded: " + YesNo(mainSceneFlow::instance.get() != flow));
        Mode();
        Services();
        RunSeconds(1.1f);
        Snap("12-restart");

        Heading("Try again from the mission list");
        if (!RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3))
            return Fail("the loading panel never left the gameplay");
        Click("Gameplay/GameplayHUD/PauseBtn");
        Click("Gameplay/GameplayHUD/PausePanel/MainMenu");
        Click("Gameplay/GameplayHUD/Panels/Confirm/Yes");
        Frames(2);
        // The menu has a loading panel too after a reload, and the mission button is under it.
        if (!RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3))
            return Fail("the loading panel never left the menu");
        Click("MenuCanvas/MainMenu/Missions");
        Line("mission list open: " + YesNo(Active("MenuCanvas/MainMenu/MissionList")) + ", first entry \"" +
             TextOf("MenuCanvas/MainMenu/MissionList/Content/Entry1/Text") + "\"");
        flow = mainSceneFlow::instance.get();
        Click("MenuCanvas/MainMenu/MissionList/TryAgain");
        // Read between the tap and the frame that reloads. The flags are static, so they carry the
        // choice across the reload, and this shows what the new scene will find.
        Line(std::string("before the reload: ") + Flags());
        Frames(1);
        Line("reloaded: " + YesNo(mainSceneFlow::instance.get() != flow));
        Mode();
        Services();

        Heading("Native alert");
        // Raised by a direct call and not by a tap; the frame after it gives the popup time to
        // appear before it is logged and pictured.
        OrvoNativeAlert::showAlertBox("Your progress is saved on this device.");
        Frames(1);
        Logged("OrvoNativePopup");
        Snap("13-native-alert");
        Click("OrvoNativePopup/Box/OK");
        Frames(1);
        // Tests that the object is gone and not merely hidden, hence At and not Active.
        Line("alert dismissed: " + YesNo(!At("OrvoNativePopup")));

        Heading("Delete all progress");
        if (!RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3))
            return Fail("the loading panel never left the gameplay");
        Click("Gameplay/GameplayHUD/PauseBtn");
        Click("Gameplay/GameplayHUD/PausePanel/MainMenu");
        Click("Gameplay/GameplayHUD/Panels/Confirm/Yes");
        Frames(2);
        Mode();
        if (!RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3))
            return Fail("the loading panel never left the menu");
        // Plants a recognisable amount so that the two listings differ visibly: CASH=750 belongs
        // in the first, and its absence from the second shows the wipe.
        engine::PlayerPrefs::SetInt("CASH", 750);
        Line("store before delete-all: " + Keys());
        Click("MenuCanvas/MainMenu/DeleteAll");
        Frames(1);
        Line("scene " + std::to_string(engine::SceneManager::GetActiveScene().buildIndex) + " (" +
             engine::SceneManager::GetActiveScene().name + ") loaded again; store: " + Keys());
        // Deleting leads back to the loader scene, so the same wait as on first launch is needed
        // before the menu can be read.
        if (!RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex == 1; }, 10))
            return Fail("the loader never loaded the main scene");
        Frames(1);
        Mode();
        Line("language back to " + localisation::LocalizationManager::CurrentLanguage() + ": the play button reads \"" +
             TextOf("MenuCanvas/MainMenu/Play/Text") + "\"");
        RunSeconds(1.1f);
        Snap("14-after-delete-all");

        Heading("End");
        // Quit is announced while the scene's objects still exist; the world is destroyed just
        // below.
        world_->NotifyQuit();
        const std::string played = Seconds();  // the clock goes with the world
        world_.reset();
        // Failures collected on the way surface here. If both kinds occurred, the snapshots are
        // named in this line, while the missed taps already have their own lines above.
        if (snapshotsFailed_ > 0)
            return Fail(std::to_string(snapshotsFailed_) + " snapshots could not be written to " + outDir_.string());
        if (failed_) return Fail("a tap did not reach what it named (see above)");
        Line("demo finished after " + played + " of game time; snapshots in " + outDir_.string());
        return 0;
    }

private:
    // Returns the exit code so that a step can report and leave in one statement.
    int Fail(const std::string& why) {
        Line("demo: " + why);
        return 1;
    }
    // Goes past Line so that titles are not indented like the steps under them.
    void Heading(const std::string& title) {
        t_.Line("");
        t_.Line("== " + title + " ==");
    }
    // Flushes after each line, so that if a later step crashes the transcript still shows how far
    // the demo came.
    void Line(const std::string& text) {
        t_.Line("  " + text);
        t_.Flush();
    }
    static std::string YesNo(bool b) { return b ? "yes" : "no"; }
    static std::string OnOff(bool b) { return b ? "on" : "off"; }
    // Whole values lose their decimals and others get two: 2.0 gives "2", 0.5 gives "0.50". The
    // cast requires a value that fits an int, which holds for the times, levels and scales printed
    // here.
    static std::string Number(double v) {
        std::ostringstream s;
        s << std::fixed << std::setprecision(v == static_cast<int>(v) ? 0 : 2) << v;
        return s.str();
    }
    std::string Seconds() const { return Number(engine::Time::realtimeSinceStartup()) + " s"; }

    // Problems are collected after the whole batch, so a warning is printed once the frames are
    // done and not between them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->Frame(kFrame);
        Problems();
    }
    // The added half rounds to the nearest frame. 1/60 is not exact in binary, so a quotient can
    // fall just under a whole number; 1.1 s still gives 66 frames and not 65.
    void RunSeconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Checks the condition after each frame, so one frame passes even when it already holds.
    // Returns false if it did not come true within the limit, and leaves it to the caller whether
    // that is an error.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world_->Frame(kFrame);
            if (done()) {
                Problems();
                return true;
            }
        }
        Problems();
        return false;
    }
    // A tap at the element's centre through the UI hit test, as the player's finger.
    void Click(const std::string& path) {
        // Comes first because an interstitial lies on top and would catch the tap meant for the
        // element below.
        CloseInterstitial();
        Line("tap " + path);
        if (auto error = TapObject(path)) {
            Line("demo: " + *error);
            // The demo continues so that the rest of the transcript is still written, but this
            // mark makes the final result 1.
            failed_ = true;
        }
        Problems();
    }

    // An interstitial covers the game until its close button wakes (2 s); a player waits, then
    // taps it, before going on.
    void CloseInterstitial() {
        // Two can be up at once (gameplay's first mission opens with its own); the top one first.
        for (int round = 0; round < 4; ++round) {
            if (Active("AdInterstitial")) {
                Line("an interstitial covers the game; waiting for its close button");
                // Pictured on its first appearance only; later ones look for the same file name
                // and would overwrite it.
                if (!interstitialSnapped_) Snap("05-interstitial");
                interstitialSnapped_ = true;
                // 126 frames, a little more than the button's delay, so the tap does not come too
                // early.
                RunSeconds(2.1f);
                Line("tap AdInterstitial/Close");
                if (auto error = TapObject("AdInterstitial/Close")) {
                    Line("demo: " + *error);
                    failed_ = true;
                }
                Frames(1);
                // Prints the service lines caused by the closing here, next to the tap, instead of
                // under a later step.
                Services();
            } else if (Active("CrossPromoInterstitialCanvas/InterstitialPanel")) {
                // The maker's own interstitial stands in when the ad network has none ready; it
                // closes at once.
                Line("the cross-promotion interstitial covers the game; tap its close button");
                if (auto error = TapObject("CrossPromoInterstitialCanvas/InterstitialPanel/Close")) {
                    Line("demo: " + *error);
                    failed_ = true;
                }
                Frames(1);
            } else {
                return;
            }
        }
    }

    // One line for the whole store, such as CASH=750, Quality=2. Strings are quoted so that an
    // empty one still shows as "".
    static std::string Keys() {
        std::string out;
        for (const auto& e : engine::PlayerPrefs::Entries()) {
            if (!out.empty()) out += ", ";
            out += e.key + "=";
            switch (e.type) {
                case engine::PlayerPrefs::Type::Int: out += std::to_string(e.intValue); break;
                case engine::PlayerPrefs::Type::Float: out += Number(e.floatValue); break;
                case engine::PlayerPrefs::Type::String: out += "\"" + e.stringValue + "\""; break;
            }
        }
        return out.empty() ? "(empty)" : out;
    }
    static std::string Flags() {
        return std::string("bd_mainMenuFirst=") + (statics_::bd_mainMenuFirst ? "true" : "false") +
               ", playGameBoolz=" + (statics_::playGameBoolz ? "true" : "false");
    }
    // "mixed" covers both roots being active and neither being active, as can be seen between two
    // scenes.
    void Mode() {
        const bool menu = Active("MenuCanvas"), gameplay = Active("Gameplay");
        const std::string mode = menu && !gameplay ? "menu mode" : gameplay && !menu ? "gameplay mode" : "mixed";
        Line("main scene in " + mode + " (" + Flags() + ")");
    }
    void Mixers() {
        float vM = 0, vFX = 0, master = 0;
        engine::AudioMixer::Find("MainMixer").GetFloat("vM", vM);
        engine::AudioMixer::Find("MainMixer").GetFloat("vFX", vFX);
        engine::AudioMixer::Find("CharacterMixer").GetFloat("Master", master);
        Line("mixers: MainMixer vM " + Number(vM) + " dB, vFX " + Number(vFX) + " dB; CharacterMixer Master " +
             Number(master) + " dB");
    }
    // The services' own lines since the last call: the ads manager's, the ad network's and the
    // services logger's.
    void Services() {
        const auto& lines = engine::Log::Lines();
        // A cursor beyond the end means the log has shrunk since the last call, so reading starts
        // again from its first line.
        if (servicesShown_ > lines.size()) servicesShown_ = 0;  // the log was cleared
        for (; servicesShown_ < lines.size(); ++servicesShown_) {
            const std::string& text = lines[servicesShown_].text;
            // rfind with position 0 can match at the start alone, which makes it a prefix test; a
            // line that mentions one of these tags further in is passed over. The cursor moves
            // past unmatched lines as well.
            if (text.rfind("[Yodo1 Mas]", 0) == 0 || text.rfind("OrvoLogsManager: ", 0) == 0 ||
                text.rfind("OrvoAdsManager: ", 0) == 0 || text.rfind("Rewarded_Video_Not_Available_On", 0) == 0)
                Line("services: " + text);
        }
    }
    void Links() {
        const auto& log = engine::Links::Log();
        // The cursor is a member, so a later call would print just the links added since this one.
        for (; linksShown_ < log.size(); ++linksShown_)
            Line("link " + std::string(log[linksShown_].accepted ? "opened" : "refused") + ": " + log[linksShown_].url);
    }
    // Warnings and errors as they happen.
    bool failed_ = false;  // a tap did not reach what it named
    bool interstitialSnapped_ = false;
    // Has its own cursor, apart from the one in Services. A service line logged as a warning can
    // therefore appear twice, once from each.
    void Problems() {
        const auto& lines = engine::Log::Lines();
        for (; logShown_ < lines.size(); ++logShown_) {
            const auto& l = lines[logShown_];
            if (l.level == engine::LogLevel::Warning || l.level == engine::LogLevel::Error)
                Line("[" + std::string(engine::Log::LevelName(l.level)) + "] " + l.text);
        }
    }
    // Searches the whole log without a cursor, so matches from earlier steps are printed again.
    // The fragment may stand anywhere in a line.
    void Logged(const std::string& fragment) {
        for (const auto& l : engine::Log::Lines())
            if (l.text.find(fragment) != std::string::npos) Line("log: " + l.text);
    }
    // Gives "" for a missing object, for one without a text and for an empty text alike, so the
    // transcript then shows a pair of quotes with nothing between them.
    static std::string TextOf(const std::string& path) {
        engine::GameObject* o = At(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
    static std::string Highlighted() {
        std::string out;
        // Rows are numbered without gaps, so the first missing one ends the list; eight is the
        // upper limit.
        for (int i = 0; i < 8; ++i) {
            engine::GameObject* row = At("MenuCanvas/MainMenu/LanguagePanel/Box/Row" + std::to_string(i) + "/Text");
            if (!row) break;
            auto* text = row->GetComponent<engine::Text>();
            // Green text is the mark of a chosen row. More than one green row would be listed with
            // commas, which makes a wrong highlight visible.
            if (text && text->color == engine::Colors::green) out += (out.empty() ? "" : ", ") + text->text;
        }
        return out.empty() ? "none" : out;
    }
    // Gives the index of the one view switched on: off, on, off gives 1. Returns -1 if none is on
    // or the views are missing, and -2 if several are.
    static int ShownView() {
        engine::GameObject* views = At("MenuViews");
        if (!views) return -1;
        int shown = -1;
        for (int i = 0; i < views->transform().childCount(); ++i) {
            // Looks at the view's own switch, so the answer does not depend on whether a parent is
            // hidden.
            if (!views->transform().GetChild(i)->gameObject().activeSelf()) continue;
            if (shown >= 0) return -2;  // more than one: the cycle has not started
            shown = i;
        }
        return shown;
    }
    // Steps frame by frame and compares the view after each, so a change is reported with the time
    // of the frame it happened in. Warnings logged meanwhile are printed by the next helper that
    // calls Problems.
    void WatchViews(float seconds, const std::string& snapPrefix) {
        int shown = ShownView();
        Snap(snapPrefix + std::to_string(shown));
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world_->Frame(kFrame);
            if (ShownView() != shown) {
                shown = ShownView();
                Line("after " + Seconds() + ": view " + std::to_string(shown) + " (next index " +
                     std::to_string(cameraTransitionsMainMenu::index) + ")");
                // insert().second is true just the first time an index is added, so a view that
                // comes round again is printed but not pictured again.
                if (snaps_.insert(shown).second) Snap(snapPrefix + std::to_string(shown));
            }
        }
    }
    void Snap(const std::string& name) {
        // A build without a renderer is not a failure: it is mentioned once and snapshotsFailed_
        // stays as it is.
        if (!engine::Snapshot::Available()) {
            if (!snapshotNoted_) Line("snapshots: no renderer in this build; going on without pictures");
            snapshotNoted_ = true;
            return;
        }
        std::error_code ec;
        // The result is not looked at, because a folder that could not be made shows up as an
        // error from the write below.
        fs::create_directories(outDir_, ec);
        const fs::path file = outDir_ / (name + ".png");
        if (auto err = engine::Snapshot::Write(file)) {
            Line("snapshot " + name + ": " + *err);
            // Counted and not fatal, so one bad picture does not cut the transcript short; Run
            // fails at the end if the count is above zero.
            ++snapshotsFailed_;
        } else {
            Line("snapshot: " + file.string());
        }
    }

    fs::path outDir_;
    Transcript& t_;
    // Declared ahead of world_, since members are destroyed in reverse order: on an early return
    // the world goes first, while its data folder still exists.
    engine::ScratchDataFolder store_{"demo"};
    std::unique_ptr<engine::World> world_;
    // Positions up to which each log reader has printed. They start at 0, which fits the logs that
    // RunDemo clears just before.
    size_t servicesShown_ = 0, linksShown_ = 0, logShown_ = 0;
    std::set<int> snaps_;
    bool snapshotNoted_ = false;
    int snapshotsFailed_ = 0;
};

}  // namespace

// Runs the main demo and then the further showcases into one folder and one transcript. A stage
// starts if those before it returned 0, so the result is the code of the first that failed, or 0.
int RunDemo(const std::filesystem::path& outDir, std::ostream& out) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    // create_directories reports no error for a folder that is already there, so existing folders
    // are reused. The second test makes sure that the path really is a folder.
    if (ec || !fs::is_directory(outDir, ec)) {
        out << "demo: cannot make the output folder " << outDir.string() << (ec ? " (" + ec.message() + ")" : "") << "\n";
        return 1;
    }
    Transcript transcript(out, outDir / "transcript.txt");
    if (!transcript.Good()) {
        out << "demo: cannot write " << (outDir / "transcript.txt").string() << "\n";
        return 1;
    }
    // Lives until the function returns and so spans the stages below. Declared after the
    // transcript, it is destroyed before it, and its callback does not outlast the object it
    // refers to.
    DemoSoundTrack soundTrack(outDir, [&](const std::string& l) { transcript.Line(l); });
    transcript.Line("hallpass demo: from the first launch to the main menu and back, headless");
    // These values and logs belong to the process and not to a world. Without the reset, something
    // run earlier in the same process could leak into what is shown as a first launch.
    statics_::ResetToLaunchValues();
    engine::Log::Clear();
    engine::Links::ClearLog();
    int code = 0;
    {
        // The inner block ends the demo's world and scratch data folder before the next showcase
        // sets up its own.
        Demo demo(outDir, transcript);
        code = demo.Run();
    }
    // The callback writes to the transcript directly, without the indent and the flush that Demo's
    // own lines get.
    if (code == 0) code = RunAdsShowcase(outDir, [&](const std::string& l) { transcript.Line(l); });
    if (code == 0) {
        transcript.Line("");
        transcript.Line("== Engine showcase ==");
        code = RunShowcase(outDir, [&](const std::string& l) { transcript.Line(l); });
    }
    if (code == 0) {
        transcript.Line("");
        transcript.Line("== Open-world packages: the town ==");
        code = RunTownShowcase(outDir, [&](const std::string& l) { transcript.Line(l); });
    }
    if (code == 0) {
        transcript.Line("");
        transcript.Line("== The wave arena ==");
        code = RunArenaShowcase(outDir, [&](const std::string& l) { transcript.Line(l); });
    }
    if (code == 0) code = RunTweenGallery(outDir, [&](const std::string& l) { transcript.Line(l); });
    if (code == 0) code = RunCrossPromoShowcase(outDir, [&](const std::string& l) { transcript.Line(l); });
    if (code == 0) code = RunMissionsShowcase(outDir, [&](const std::string& l) { transcript.Line(l); });
    if (code == 0) code = RunEconomyShowcase(outDir, [&](const std::string& l) { transcript.Line(l); });
    if (code == 0) code = RunVehicleShowcase(outDir, [&](const std::string& l) { transcript.Line(l); });
    if (code == 0) code = RunDriveShowcase(outDir, [&](const std::string& l) { transcript.Line(l); });
    // Needed because the showcase lines are not flushed one by one; it also runs after a failed
    // stage, so the lines leading up to the failure are written out.
    transcript.Flush();
    return code;
}

}  // namespace hallpass::app
