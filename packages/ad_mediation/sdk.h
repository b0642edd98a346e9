#pragma once
// An ad-mediation SDK: initialisation with a user-privacy (consent) dialog, banners by size and
// position (banner_ad_view.h), and full-screen interstitials and rewarded videos with a loaded
// query, show by placement identifier and a fixed set of notifications.
//
//   ad_mediation::Sdk::OnSdkInitializedEvent.Add(this, [](bool ok, const AdError& e) { ... });
//   ad_mediation::Sdk::SetConfig({.enableUserPrivacyDialog = true});
//   ad_mediation::Sdk::InitializeSdk();
//   if (ad_mediation::Sdk::IsInterstitialAdLoaded()) ad_mediation::Sdk::ShowInterstitialAd("Level_Complete");
//
// On the first launch with the dialog on, the SDK asks for consent before it starts; the answer is
// kept in the SDK's own file of the data folder (ad_mediation/consent.json, apart from the game's
// store, so deleting the game's progress does not ask again) and not asked again. Once started it loads one interstitial and one
// rewarded video in the background (creative.h), from the ad server, and loads the next after each
// show. The ads are real screens over the game: an interstitial is a full-screen canvas whose close
// button becomes active after a short delay; a rewarded video is a full-screen canvas with a
// countdown and a close button, and the reward notification comes only when the countdown
// completes, once per view, never for a view closed early. While a full-screen ad is up the game's
// audio is muted (the listener volume) and the game's input is held (engine/input/input.h: no key,
// button or stick reaches the game, and one held when the ad came up stays silent until let go);
// both come back on close. The back key closes the ad as its close button does.
//
// Main thread only. The SDK is advanced by the engine every frame.
#include <optional>
#include <string>

#include "packages/ad_mediation/ad_event.h"
#include "packages/ad_mediation/settings.h"

namespace ad_mediation {

struct BuildConfig {
    bool enableUserPrivacyDialog = false;
};

class Sdk {
public:
    static void SetConfig(BuildConfig config);
    static void InitializeSdk();
    static bool IsInitialized();

    static inline AdEvent<bool, const AdError&> OnSdkInitializedEvent;

    static bool IsInterstitialAdLoaded();
    static void ShowInterstitialAd(const std::string& placement);
    static inline AdEvent<> OnInterstitialAdOpenedEvent;
    static inline AdEvent<> OnInterstitialAdClosedEvent;
    static inline AdEvent<const AdError&> OnInterstitialAdErrorEvent;

    static bool IsRewardedAdLoaded();
    static void ShowRewardedAd(const std::string& placement);
    static inline AdEvent<> OnRewardedAdOpenedEvent;
    static inline AdEvent<> OnRewardedAdClosedEvent;
    static inline AdEvent<> OnRewardedAdReceivedRewardEvent;
    static inline AdEvent<const AdError&> OnRewardedAdErrorEvent;

    // State, for tools, tests and the demo.
    static bool IsFullScreenAdShowing();
    static const std::string& ShowingPlacement();
    static bool ConsentDialogShowing();
    // The user's answer as the SDK keeps it: given by the dialog, or set by the app (as a game
    // that asked in its own words would); nothing when never answered.
    static std::optional<bool> UserConsent();
    static void SetUserConsent(bool accepted);

    static Settings& settings();
    // Called by the engine every frame.
    static void Tick();
    // Forgets everything (a new process): listeners, state, screens. Settings stay.
    static void Reset();
};

}  // namespace ad_mediation
