/*
 * Drives full-screen ads as one state machine, held in a single static State and advanced by
 * Sdk::Tick after the engine's update. InitializeSdk either sets a start time or first puts up the
 * consent dialog, whose answer sets it; at that time Report records success or failure, and
 * success lets both slots load. Open turns a loaded slot into the current showing, mutes the
 * listener and holds input; EndShowing undoes this and sends the slot back to loading. State is
 * updated before an event is raised, so a listener that calls back into Sdk sees the new
 * situation.
 */
#include "packages/ad_mediation/sdk.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/platform/data_folder.h"
#include "packages/ad_mediation/banner_tick.h"
#include "packages/ad_mediation/creative.h"
#include "packages/ad_mediation/screens.h"

namespace ad_mediation {
namespace {

// One loadable ad of a format. TickSlot sets loaded once the loader reports Ready, and that flag
// is what the queries and Open look at.
struct FullScreenSlot {
    explicit FullScreenSlot(const char* f) : format(f) {}
    const char* format;
    CreativeLoader loader;
    bool loaded = false;
    // Compared with Now() while the loader is idle: a load does not start before this moment.
    double retryAt = 0;
};

// The full-screen ad now up, with what has to be put back when it goes: the listener's earlier
// volume and the input hold. A default-constructed value means no ad, which is how a showing is
// cleared.
struct Showing {
    bool active = false;
    bool rewarded = false;
    std::string placement;
    screens::FullScreen screen;
    double openedAt = 0;
    bool rewardPaid = false;
    engine::Ref<engine::AudioListener> listener;
    float listenerVolume = 1;
    bool holdsInput = false;
};

// BeginLaunch and Sdk::Reset replace this whole struct and copy over just settings and
// settingsLoaded. A field added here is therefore reset by both unless it is copied there too.
struct State {
    bool settingsLoaded = false;
    Settings settings;
    BuildConfig config;
    bool initStarted = false;
    bool waitingForConsent = false;
    engine::Ref<engine::GameObject> consent;
    // Stays 0 while the consent answer is awaited, so Tick has to test waitingForConsent before it
    // compares this with Now().
    double initAt = 0;
    bool initReported = false;
    bool initialized = false;
    FullScreenSlot interstitial = FullScreenSlot("interstitial");
    FullScreenSlot rewarded = FullScreenSlot("rewarded");
    Showing showing;
};

State& S() {
    static State s;
    return s;
}

// Real (unscaled) time of the running world; an ad outlives no world, so none means 0.
std::filesystem::path ConsentFile() { return engine::DataFolder::Path() / "ad_mediation" / "consent.json"; }

// Unscaled time keeps the reward countdown and the retries going in a game paused by a time scale
// of 0.
double Now() { return engine::World::TryCurrent() ? engine::Time::unscaledTime() : 0; }

void Refill(FullScreenSlot& slot, double at) {
    slot.loaded = false;
    slot.loader.Reset();
    slot.retryAt = at;
}

// Moves one slot a step towards loaded. With retrySeconds at 5, a load that fails at time 20 puts
// the slot back to idle with retryAt 25; ticks before 25 return early and the first one from 25 on
// starts the loader again.
void TickSlot(FullScreenSlot& slot, const AdEvent<const AdError&>& errors) {
    State& s = S();
    if (!s.initialized || slot.loaded) return;
    if (slot.loader.state() == CreativeLoader::State::Idle) {
        if (Now() >= slot.retryAt) slot.loader.Start(slot.format);
        else return;
    }
    switch (slot.loader.Tick()) {
        case CreativeLoader::State::Ready: slot.loaded = true; break;
        case CreativeLoader::State::Failed: {
            // Copied before Refill resets the loader, and raised after it, so a listener finds the
            // slot already waiting for its retry.
            const AdError error = slot.loader.error();
            Refill(slot, Now() + s.settings.retrySeconds);
            errors.Raise(error);
            break;
        }
        default: break;
    }
}

// Takes the ad down and restores the game. The showing is moved out and cleared first, so code
// that runs during the teardown or in the closed event sees no ad up and may ask for another.
// Reset passes false to close without an event.
void EndShowing(bool raise) {
    State& s = S();
    Showing was = std::move(s.showing);
    s.showing = Showing{};
    if (auto* root = was.screen.root.get()) engine::Destroy(root);
    if (auto* listener = was.listener.get()) listener->volume = was.listenerVolume;
    // What was pressed for the ad stays silent in the game until it is let go (input.h).
    if (was.holdsInput) engine::Input::ReleaseGameInput();
    // Chosen from the moved-out copy, because s.showing no longer knows which kind of ad it was.
    FullScreenSlot& slot = was.rewarded ? s.rewarded : s.interstitial;
    Refill(slot, Now());
    if (!raise) return;
    (was.rewarded ? Sdk::OnRewardedAdClosedEvent : Sdk::OnInterstitialAdClosedEvent).Raise();
}

// Shows the slot's ad or raises one error saying why not. An ad already up is tested first, so a
// second request reports kErrorShow whether or not its own slot is loaded.
void Open(bool rewarded, const std::string& placement) {
    State& s = S();
    FullScreenSlot& slot = rewarded ? s.rewarded : s.interstitial;
    const auto& errors = rewarded ? Sdk::OnRewardedAdErrorEvent : Sdk::OnInterstitialAdErrorEvent;
    const char* kind = rewarded ? "rewarded video" : "interstitial";
    if (s.showing.active) {
        errors.Raise({kErrorShow, std::string("cannot show a ") + kind + " for " + placement + " while another ad is up"});
        return;
    }
    if (!s.initialized || !slot.loaded) {
        errors.Raise({kErrorNotLoaded, std::string("no ") + kind + " loaded for " + placement});
        return;
    }
    if (s.settings.showFails) {
        // The ad counts as used even though nothing appeared: the slot loads again from now.
        Refill(slot, Now());
        errors.Raise({kErrorShow, std::string("the ") + kind + " for " + placement + " failed to show"});
        return;
    }
    Showing& sh = s.showing;
    sh.active = true;
    sh.rewarded = rewarded;
    sh.placement = placement;
    sh.openedAt = Now();
    // The callback looks the state up afresh and tests active, so a second close after the ad has
    // gone does nothing.
    sh.screen = screens::BuildFullScreen(rewarded, slot.loader.creative(), [] {
        if (S().showing.active) EndShowing(true);
    });
    slot.loaded = false;  // shown once; the next one loads when this one closes
    if (auto* listener = engine::AudioListener::Active()) {
        sh.listener = listener;
        // Remembered before muting; EndShowing writes this value back, so a game playing at 0.4
        // returns to 0.4 and not to full volume.
        sh.listenerVolume = listener->volume;
        listener->volume = 0;
    }
    // The game hears no key, button or stick while the ad is up, nor one held when it came up.
    engine::Input::HoldGameInput();
    sh.holdsInput = true;
    (rewarded ? Sdk::OnRewardedAdOpenedEvent : Sdk::OnInterstitialAdOpenedEvent).Raise();
}

// Advances the ad on screen by the time since it opened. With rewardedSeconds at 5, 1.2 s in
// leaves 3.8, shown rounded up as 4 s; at 5 s left reaches 0, the text changes and the reward is
// raised. A view closed earlier never gets that far.
void TickShowing() {
    State& s = S();
    Showing& sh = s.showing;
    if (!sh.active) return;
    if (!sh.screen.root) {  // destroyed under it
        if (sh.holdsInput) engine::Input::ReleaseGameInput();
        s.showing = Showing{};
        return;
    }
    const double elapsed = Now() - sh.openedAt;
    if (!sh.rewarded) {
        // Set again on later ticks too, which changes nothing once the button is active.
        if (auto* close = sh.screen.close.get(); close && elapsed >= s.settings.interstitialCloseDelaySeconds) close->interactable = true;
        return;
    }
    const double left = s.settings.rewardedSeconds - elapsed;
    if (auto* text = sh.screen.countdown.get())
        text->text = left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s" : "Reward earned";
    if (left <= 0 && !sh.rewardPaid) {
        // Set before the event, so a listener that leads back here cannot earn the reward twice.
        // The event comes last because the listener may close the ad and replace what sh refers
        // to.
        sh.rewardPaid = true;  // once per view
        Sdk::OnRewardedAdReceivedRewardEvent.Raise();
    }
}

// Ends initialisation, once per start: initReported is set for failure as well, so a failed start
// is not tried again until the state is replaced. With initialized false, TickSlot loads nothing.
void Report() {
    State& s = S();
    s.initReported = true;
    if (s.settings.initFails) {
        s.initialized = false;
        Sdk::OnSdkInitializedEvent.Raise(false, {kErrorInitialisation, "the ad network did not start for app key " + s.settings.appKey});
        return;
    }
    s.initialized = true;
    // Booked for now, so the TickSlot calls that follow in the same Tick can already start both
    // loads.
    Refill(s.interstitial, Now());
    Refill(s.rewarded, Now());
    Sdk::OnSdkInitializedEvent.Raise(true, {});
}

// A new world is a new launch of the game: the SDK starts again (its listeners and settings stay).
void BeginLaunch() {
    State& s = S();
    // The config is not carried over: SetConfig has to be called again before InitializeSdk in the
    // new world, or the privacy dialog is off.
    State next;
    next.settingsLoaded = s.settingsLoaded;
    next.settings = s.settings;
    s = std::move(next);
    detail::ForgetBanners();
}

class AdSubsystem final : public engine::Subsystem {
public:
    AdSubsystem() { BeginLaunch(); }
    void AfterUpdate() override { Sdk::Tick(); }
};

engine::SubsystemRegistrar registrar{"ad_mediation", 50, [](engine::World&) { return std::make_unique<AdSubsystem>(); }};

}  // namespace

// Loads the file on first use and returns a reference into the shared state, so changes made
// through it take effect directly and are not overwritten by a later load.
Settings& Sdk::settings() {
    State& s = S();
    if (!s.settingsLoaded) {
        s.settingsLoaded = true;
        s.settings = Settings::Load();
    }
    return s.settings;
}

void Sdk::SetConfig(BuildConfig config) { S().config = config; }

void Sdk::InitializeSdk() {
    State& s = S();
    // Called for its loading: the code below and the ticks read s.settings directly.
    settings();
    if (s.initStarted) {
        engine::Log::Warning("ad_mediation: InitializeSdk called again; the SDK starts once");
        return;
    }
    s.initStarted = true;
    // Tests whether an answer exists, not what it was: a kept refusal also skips the dialog.
    if (s.config.enableUserPrivacyDialog && !UserConsent()) {
        s.waitingForConsent = true;
        s.consent = screens::BuildConsent([](bool accepted) {
            State& st = S();
            if (!st.waitingForConsent) return;
            // Cleared before the dialog is destroyed, since Tick takes waiting without a dialog to
            // mean that it was lost and cancels the start.
            st.waitingForConsent = false;
            Sdk::SetUserConsent(accepted);
            if (auto* dialog = st.consent.get()) engine::Destroy(dialog);
            // The delay counts from the answer, not from when the dialog opened: answered at 12
            // with a delay of 0.3, Report is due at 12.3.
            st.initAt = Now() + st.settings.initDelaySeconds;
        });
        return;
    }
    s.initAt = Now() + s.settings.initDelaySeconds;
}

bool Sdk::IsInitialized() { return S().initialized; }

std::optional<bool> Sdk::UserConsent() {
    const auto file = ConsentFile();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    const auto text = engine::Assets::ReadText(file);
    // Parsing without exceptions gives a discarded value for bad text, and unreadable text becomes
    // null; neither is an object, so both end in the error below. A file that does not exist
    // returned earlier without a log line.
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (doc.is_object() && doc.contains("consent") && doc["consent"].is_boolean()) return doc["consent"].get<bool>();
    engine::Log::Error("ad_mediation: " + file.string() + " is not a consent answer; the user is asked again");
    return std::nullopt;
}

// Replaces any earlier answer, for example with {"consent":true}. A folder that could not be
// created leaves the stream unopened, so the check after the write reports that too.
void Sdk::SetUserConsent(bool accepted) {
    const auto file = ConsentFile();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << nlohmann::json{{"consent", accepted}}.dump() << "\n";
    if (!out) engine::Log::Error("ad_mediation: cannot keep the consent answer in " + file.string());
}
// Both parts are needed: after its world goes, the dialog is gone while the flag stays set until
// the next Tick.
bool Sdk::ConsentDialogShowing() { return S().waitingForConsent && static_cast<bool>(S().consent); }

bool Sdk::IsInterstitialAdLoaded() { return S().initialized && S().interstitial.loaded; }
bool Sdk::IsRewardedAdLoaded() { return S().initialized && S().rewarded.loaded; }
void Sdk::ShowInterstitialAd(const std::string& placement) { Open(false, placement); }
void Sdk::ShowRewardedAd(const std::string& placement) { Open(true, placement); }
bool Sdk::IsFullScreenAdShowing() { return S().showing.active; }
// Refers to shared state and is empty when no ad is up, which is already so inside the closed
// events; copy it to keep it.
const std::string& Sdk::ShowingPlacement() { return S().showing.placement; }

void Sdk::Tick() {
    State& s = S();
    if (!s.initStarted) return;
    if (s.waitingForConsent && !s.consent) {
        // The dialog went with its world; ask again at the next start.
        s.waitingForConsent = false;
        s.initStarted = false;
        return;
    }
    if (!s.waitingForConsent && !s.initReported && Now() >= s.initAt) Report();
    TickSlot(s.interstitial, OnInterstitialAdErrorEvent);
    TickSlot(s.rewarded, OnRewardedAdErrorEvent);
    TickShowing();
    detail::TickBanners();
}

void Sdk::Reset() {
    State& s = S();
    // Has to come before the state is replaced, which would lose the saved volume and the input
    // hold.
    if (s.showing.active) EndShowing(false);
    State next;
    next.settingsLoaded = s.settingsLoaded;
    next.settings = s.settings;
    s = std::move(next);
    for (auto* e : {&OnInterstitialAdOpenedEvent, &OnInterstitialAdClosedEvent, &OnRewardedAdOpenedEvent,
                    &OnRewardedAdClosedEvent, &OnRewardedAdReceivedRewardEvent})
        e->Clear();
    // These events carry arguments and so have other types than the ones in the loop; a new event
    // must be added to one of the two places.
    OnSdkInitializedEvent.Clear();
    OnInterstitialAdErrorEvent.Clear();
    OnRewardedAdErrorEvent.Clear();
    detail::ForgetBanners();
}

}  // namespace ad_mediation
