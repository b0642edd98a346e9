/*
 * Drives the ad SDK's banners, interstitials and rewarded videos from one manager that survives
 * scene changes. Start initialises the SDK, and only a successful answer creates the banner views
 * and subscribes to the interstitial and rewarded events; until then the banner calls find no view
 * and do nothing. An interstitial request falls back to the cross-promotion panel, whose opening
 * and closed notifications come back here to hide and restore the banner. Two flags decide whether
 * the banner may show: one for the game's own wish, one for that panel.
 */
#include "game/services/OrvoAdsManager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/services/CrossPromoInterstitial.h"
#include "packages/ad_mediation/sdk.h"

struct OrvoAdsManagerRegistration {
    static void Describe(engine::TypeBuilder<OrvoAdsManager>& type) {
        type.Field("useSmartBanner", &OrvoAdsManager::useSmartBanner)
            .Op("ShowInterstitial", &OrvoAdsManager::ShowInterstitial)
            .Op("showBanner", &OrvoAdsManager::showBanner)
            .Op("hideBanner", &OrvoAdsManager::hideBanner)
            .Op("destroyBanner", &OrvoAdsManager::destroyBanner)
            .Op("ShowRectBanner", &OrvoAdsManager::ShowRectBanner)
            .Op("HideRectBanner", &OrvoAdsManager::HideRectBanner)
            .Op("DestroyRectBanner", &OrvoAdsManager::DestroyRectBanner);
    }
};

HALLPASS_COMPONENT(OrvoAdsManager, "OrvoAdsManager") { OrvoAdsManagerRegistration::Describe(type); }

namespace {
using Sdk = ad_mediation::Sdk;
void Say(const std::string& text) { engine::Log::Info(text); }
}  // namespace

// Can be called before Awake has run: the manager found in the world is then registered and kept
// across scenes here, and its own Awake accepts itself as the registered one. Gives null when
// there is no world or no manager in it.
OrvoAdsManager* OrvoAdsManager::Instance() {
    if (auto* registered = Registered()) return registered;
    engine::World* world = engine::World::TryCurrent();
    if (!world) return nullptr;
    OrvoAdsManager* found = world->FindObjectOfType<OrvoAdsManager>();
    if (found) {
        _instance = static_cast<engine::Component*>(found);
        world->DontDestroyOnLoad(&found->gameObject());
    }
    return found;
}

void OrvoAdsManager::Awake() {
    if (auto* registered = Registered(); registered && registered != this) {
        // The loader scene came again: the first manager keeps its banner and its SDK.
        engine::Destroy(&gameObject());
        return;
    }
    _instance = static_cast<engine::Component*>(this);
    engine::DontDestroyOnLoad(&gameObject());
}

void OrvoAdsManager::OnEnable() {
    // Only the registered manager listens; a duplicate on its way out must not act on these
    // notifications.
    if (Registered() != this) return;
    CrossPromoInterstitial::_onAdOpening.Add(this, [this](const std::string&) {
        if (!_isDevBannerHide && bannerAdView) bannerAdView->Hide();
        crossPromoInterstitialEnabled = true;
    });
    // The banner comes back only if the game has not hidden it: after hideBanner, an opening and a
    // closing leave it hidden.
    CrossPromoInterstitial::_onAdClosed.Add(this, [this](const std::string&) {
        if (!_isDevBannerHide && bannerAdView) bannerAdView->Show();
        crossPromoInterstitialEnabled = false;
    });
}

void OrvoAdsManager::OnDisable() {
    CrossPromoInterstitial::_onAdOpening.Remove(this);
    CrossPromoInterstitial::_onAdClosed.Remove(this);
    UnsubscribeAll();
}

// Covers only the strip banner; the rectangle view gets no listeners in this class. The listeners
// belong to the view, so this has to run while the view still exists.
void OrvoAdsManager::UnsubscribeBanner() {
    if (bannerAdView) {
        bannerAdView->OnAdLoadedEvent.Remove(this);
        bannerAdView->OnAdFailedToLoadEvent.Remove(this);
        bannerAdView->OnAdOpenedEvent.Remove(this);
        bannerAdView->OnAdFailedToOpenEvent.Remove(this);
        bannerAdView->OnAdClosedEvent.Remove(this);
    }
}

void OrvoAdsManager::UnsubscribeAll() {
    UnsubscribeBanner();
    Sdk::OnInterstitialAdOpenedEvent.Remove(this);
    Sdk::OnInterstitialAdClosedEvent.Remove(this);
    Sdk::OnInterstitialAdErrorEvent.Remove(this);
    Sdk::OnRewardedAdOpenedEvent.Remove(this);
    Sdk::OnRewardedAdClosedEvent.Remove(this);
    Sdk::OnRewardedAdReceivedRewardEvent.Remove(this);
    Sdk::OnRewardedAdErrorEvent.Remove(this);
}

void OrvoAdsManager::Start() {
    if (Registered() != this) return;
    // Subscribed before InitializeSdk, so an answer given during that call is not missed.
    Sdk::OnSdkInitializedEvent.Add(this, [this](bool success, const ad_mediation::AdError& error) {
        OnSdkInitialized(success, error);
    });
    Sdk::SetConfig({.enableUserPrivacyDialog = true});
    Sdk::InitializeSdk();
    engine::Application::SetTargetFrameRate(60);
}

void OrvoAdsManager::OnDestroy() {
    // Removed here and not in UnsubscribeAll, so disabling the component while the SDK is still
    // starting does not lose the answer that creates the ads.
    Sdk::OnSdkInitializedEvent.Remove(this);
    // Has to come before the reset below, since the banner's listeners are reached through
    // bannerAdView.
    UnsubscribeAll();
    // While the world still stands: the views' screens are objects of it.
    bannerAdView.reset();
    iABMediumRectangleBannerAdView.reset();
}

void OrvoAdsManager::OnApplicationPause(bool paused) {
    engine::Log::Debug(std::string("OrvoAdsManager: application paused: ") + (paused ? "true" : "false"));
}

void OrvoAdsManager::OnSdkInitialized(bool success, const ad_mediation::AdError& error) {
    Say(std::string("[Yodo1 Mas] OnSdkInitializedEvent, success:") + (success ? "True" : "False") +
        ", error: " + error.ToString());
    // After a failure no view is created and no ad event is subscribed to.
    if (!success) return;
    RequestBanner();
    RequestIABMediumRectangleBanner();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

void OrvoAdsManager::RequestBanner() {
    using ad_mediation::BannerPosition;
    // The old view is destroyed before its successor is built: the assignment below constructs the
    // new view first and frees the old object only afterwards.
    if (bannerAdView) {
        UnsubscribeBanner();
        bannerAdView->Destroy();
    }
    // The smart banner is given only the top edge; the fixed-size one combines two position flags
    // to sit at the top and in the middle.
    bannerAdView = useSmartBanner
                       ? std::make_unique<ad_mediation::BannerAdView>(ad_mediation::BannerSize::SmartBanner, BannerPosition::Top)
                       : std::make_unique<ad_mediation::BannerAdView>(ad_mediation::BannerSize::Banner,
                                                                      BannerPosition::Top | BannerPosition::HorizontalCenter);
    bannerAdView->OnAdLoadedEvent.Add(this, [] { Say("[Yodo1 Mas] OnBannerAdLoadedEvent event received"); });
    bannerAdView->OnAdFailedToLoadEvent.Add(this, [](const ad_mediation::AdError& e) {
        Say("[Yodo1 Mas] OnBannerAdFailedToLoadEvent event received with error: " + e.ToString());
    });
    bannerAdView->OnAdOpenedEvent.Add(this, [] { Say("[Yodo1 Mas] OnBannerAdOpenedEvent event received"); });
    bannerAdView->OnAdFailedToOpenEvent.Add(this, [](const ad_mediation::AdError& e) {
        Say("[Yodo1 Mas] OnBannerAdFailedToOpenEvent event received with error: " + e.ToString());
    });
    bannerAdView->OnAdClosedEvent.Add(this, [] { Say("[Yodo1 Mas] OnBannerAdClosedEvent event received"); });
    // Comes after the listeners, so an early load result is still logged.
    bannerAdView->LoadAd();
}

void OrvoAdsManager::RequestIABMediumRectangleBanner() {
    if (iABMediumRectangleBannerAdView) iABMediumRectangleBannerAdView->Destroy();
    iABMediumRectangleBannerAdView = std::make_unique<ad_mediation::BannerAdView>(
        ad_mediation::BannerSize::IABMediumRectangle, ad_mediation::BannerPosition::Left);
    iABMediumRectangleBannerAdView->LoadAd();
    // Loaded ahead of time but kept out of sight until ShowRectBanner.
    iABMediumRectangleBannerAdView->Hide();
}

void OrvoAdsManager::InitializeInterstitialAds() {
    Sdk::OnInterstitialAdOpenedEvent.Add(this, [] { Say("[Yodo1 Mas] Interstitial ad opened"); });
    Sdk::OnInterstitialAdClosedEvent.Add(this, [] { Say("[Yodo1 Mas] Interstitial ad closed"); });
    Sdk::OnInterstitialAdErrorEvent.Add(this, [](const ad_mediation::AdError& e) {
        Say("[Yodo1 Mas] Interstitial ad error - " + e.ToString());
    });
}

void OrvoAdsManager::InitializeRewardedAds() {
    Sdk::OnRewardedAdOpenedEvent.Add(this, [] { Say("[Yodo1 Mas] Rewarded ad opened"); });
    Sdk::OnRewardedAdClosedEvent.Add(this, [] { Say("[Yodo1 Mas] Rewarded ad closed"); });
    // The reward event, not the closed one, runs the game's callback: a video that ends without a
    // reward or with an error only leaves a log line.
    Sdk::OnRewardedAdReceivedRewardEvent.Add(this, [this] {
        // A copy: the handler may ask for the next video, which replaces the pending callback.
        if (OnRewardedComplete callback = tmpOnRewardedComplete) callback(kRewardCompleteState, kRewardCompleteTag);
        Say("[Yodo1 Mas] Rewarded ad received reward");
    });
    Sdk::OnRewardedAdErrorEvent.Add(this, [](const ad_mediation::AdError& e) {
        Say("[Yodo1 Mas] Rewarded ad error - " + e.ToString());
    });
}

void OrvoAdsManager::ShowInterstitial(PlaceholderName placement) {
    const std::string id = PlaceholderNameId(placement);
    engine::Log::Debug("OrvoAdsManager: ShowInterstitial " + id);
    if (Sdk::IsInterstitialAdLoaded()) {
        Sdk::ShowInterstitialAd(id);
        return;
    }
    // The cross-promotion panel is tried only when the SDK has nothing loaded. If that has nothing
    // either, the request ends with just the log line, and the caller is not told.
    Say("[Yodo1 Mas] Interstitial ad has not been cached.");
    if (auto* crossPromo = CrossPromoInterstitial::Instance(); crossPromo && crossPromo->isLoaded()) crossPromo->showInterstitial();
}

bool OrvoAdsManager::HasRewardedVideo() { return Sdk::IsRewardedAdLoaded(); }

void OrvoAdsManager::ShowRewardedVideo(PlaceholderName placement, OnRewardedComplete callback) {
    const std::string id = PlaceholderNameId(placement);
    if (HasRewardedVideo()) {
        // Stored before the ad is shown, so the callback is in place however soon the reward
        // arrives. It replaces the one from the previous video.
        tmpOnRewardedComplete = std::move(callback);
        Sdk::ShowRewardedAd(id);
        return;
    }
    // Here the callback is dropped without being called, and an earlier one stays stored. A caller
    // that must react to a missing video asks HasRewardedVideo first.
    Say("[Yodo1 Mas] Reward video ad has not been cached.");
    Say("Rewarded_Video_Not_Available_On" + id);
}

void OrvoAdsManager::showBanner() {
    if (!bannerAdView) return;
    // The wish is recorded even while the cross-promotion panel is up; the banner then appears
    // when that panel closes.
    _isDevBannerHide = false;
    if (!crossPromoInterstitialEnabled) bannerAdView->Show();
}

void OrvoAdsManager::hideBanner() {
    if (!bannerAdView) return;
    // Recorded so that closing the cross-promotion panel does not bring the banner back.
    _isDevBannerHide = true;
    bannerAdView->Hide();
}

// Listeners go first, then the SDK's view, then the pointer. With the pointer empty, showBanner
// and hideBanner do nothing until RequestBanner makes a new view.
void OrvoAdsManager::destroyBanner() {
    if (!bannerAdView) return;
    UnsubscribeBanner();
    bannerAdView->Destroy();
    bannerAdView.reset();
}

// The rectangle follows only these three calls; neither banner flag nor the cross-promotion panel
// affects it.
void OrvoAdsManager::ShowRectBanner() {
    if (iABMediumRectangleBannerAdView) iABMediumRectangleBannerAdView->Show();
}
void OrvoAdsManager::HideRectBanner() {
    if (iABMediumRectangleBannerAdView) iABMediumRectangleBannerAdView->Hide();
}
void OrvoAdsManager::DestroyRectBanner() {
    if (!iABMediumRectangleBannerAdView) return;
    iABMediumRectangleBannerAdView->Destroy();
    iABMediumRectangleBannerAdView.reset();
}
