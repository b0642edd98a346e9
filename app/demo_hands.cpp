/*
 * Shared hands of the demo chapters: launching the game, running frames, tapping, walking and
 * taking snapshots. Game time moves only when one of these methods calls the world's Frame, always
 * by a sixtieth of a second, so nothing happens in the game between two calls. LaunchToMenu has to
 * succeed before the others are used, since it creates the world they run.
 */
#include "app/demo_hands.h"

#include <unistd.h>

#include <cstdio>

#include "app/script.h"
#include "app/steer.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/snapshot.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "game/core/cameraTransitionsMainMenu.h"
#include "game/core/statics_.h"
#include "packages/ad_mediation/sdk.h"

namespace hallpass::app {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

engine::GameObject* At(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }

// A missing object counts as inactive, so waiting for a panel to go also ends when the panel does
// not exist.
bool Active(const std::string& path) {
    engine::GameObject* o = At(path);
    return o && o->activeInHierarchy();
}

std::string TextOf(const std::string& path) {
    engine::GameObject* o = At(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
}

std::string Fixed(float v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, double(v));
    return buf;
}

std::string YesNo(bool b) { return b ? "yes" : "no"; }

DemoHands::DemoHands(std::filesystem::path outDir, Line line, std::string name)
    : line_(std::move(line)), out_(std::move(outDir)), name_(std::move(name)) {}

int DemoHands::LaunchToMenu() {
    // Static state outlives a World, so it is reset before the new one is made; a second launch in
    // the same process then starts like the first.
    statics_::ResetToLaunchValues();
    cameraTransitionsMainMenu::index = 0;
    engine::Log::Clear();
    engine::Input::Reset();
    engine::PointerEvents::Reset();
    ad_mediation::Sdk::SetUserConsent(true);
    world_ = std::make_unique<engine::World>();
    if (!engine::SceneManager::LoadBuildList()) return Fail("the build list cannot be read");
    if (auto err = engine::SceneManager::LoadSceneNow(0)) return Fail(*err);
    // Scene 0 is the loader, which brings in scene 1 by itself; the frames run here give it time
    // to do so.
    if (!RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex == 1; }, 10))
        return Fail("the loader never loaded the main scene");
    if (!RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3)) return Fail("the menu never showed");
    return 0;
}

void DemoHands::Quit() {
    if (!world_) return;
    // The quit notice goes out while the objects still exist, and only then is the world
    // destroyed.
    world_->NotifyQuit();
    world_.reset();
}

void DemoHands::Say(const std::string& text) { line_("  " + Fixed(engine::Time::time(), 2) + " s  " + text); }

int DemoHands::Fail(const std::string& why) {
    line_(name_ + ": " + why);
    return 1;
}

void DemoHands::Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Frame(kFrame);
}

// Adding a half rounds to the nearest frame, so 3.1 s is 186 frames even if the division comes out
// just below.
void DemoHands::RunSeconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

bool DemoHands::RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
        // A frame runs before the first check, so even a condition that already holds costs one.
        world_->Frame(kFrame);
        if (done()) return true;
        if (pauseMicroseconds_ > 0) ::usleep(static_cast<useconds_t>(pauseMicroseconds_));
    }
    return false;
}

void DemoHands::CloseAds() {
    // Closing one ad may uncover another, so it looks again, up to three times.
    for (int round = 0; round < 3; ++round) {
        if (Active("CrossPromoInterstitialCanvas/InterstitialPanel")) {
            line_("  the cross-promotion interstitial covers the game; tap its close button");
            TapObject("CrossPromoInterstitialCanvas/InterstitialPanel/Close");
            Frames(1);
        }
        if (!Active("AdInterstitial")) return;
        line_("  an interstitial covers the game; waiting for its close button");
        RunSeconds(2.1f);
        TapObject("AdInterstitial/Close");
        Frames(1);
    }
}

void DemoHands::Tap(const std::string& path) {
    CloseAds();
    line_("  tap " + path);
    if (auto error = TapObject(path)) {
        line_("  " + name_ + ": " + *error);
        failed_ = true;
    }
}

bool DemoHands::WalkTo(engine::GameObject* walker, const std::string& path, float radius, float seconds) {
    engine::GameObject* target = At(path);
    if (!walker || !target) return false;
    // The target may be destroyed during the walk, so it is held by a Ref that is tested on each
    // frame.
    const engine::Ref<engine::GameObject> goal = target;
    for (int i = 0; i < 30 && !goal->activeInHierarchy(); ++i) world_->Frame(kFrame);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        // A goal that vanishes or turns inactive counts as reached, because mission goals can go
        // once the player arrives. The stick is released on either way out, or the walker would
        // keep going.
        if (!goal || !goal->activeInHierarchy() || SteerStick(*walker, *goal, radius)) {
            ReleaseStick();
            return true;
        }
        world_->Frame(kFrame);
    }
    ReleaseStick();
    return false;
}

void DemoHands::Snap(const std::string& name) {
    // Without snapshot support this does nothing, and a failed write is only told, so pictures
    // never decide the result.
    if (!engine::Snapshot::Available()) return;
    const auto file = out_ / (name + ".png");
    if (auto err = engine::Snapshot::Write(file)) line_("  snapshot: " + *err);
    else line_("  snapshot: " + file.string());
}

}  // namespace hallpass::app
