#pragma once
// The one component through which the game shows ads: a standard banner, a medium-rectangle
// banner, interstitials at named placements and rewarded videos whose completion pays a reward.
// It drives the ad network (packages/ad_mediation) and falls back to the maker's own
// cross-promotion interstitial when no interstitial is ready.
//
// Reached through Instance(), which is empty when no manager is loaded; the game tests it and
// skips the call. One manager lives in the process: a second one (the loader scene loaded again)
// removes its own object, so the banner stays the one the game can hide.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/PlaceholderName.h"
#include "packages/ad_mediation/banner_ad_view.h"

class OrvoAdsManager : public engine::Component {
public:
    // Completion of a rewarded video: called once when the player earned the reward, with
    // adState "incentivized_result_complete" and adTag "Orvo_rewardedReceiveReward".
    using OnRewardedComplete = std::function<void(std::string adState, std::string adTag)>;

    static constexpr const char* kRewardCompleteState = "incentivized_result_complete";
    static constexpr const char* kRewardCompleteTag = "Orvo_rewardedReceiveReward";

    // A completion that reaches `owner` only while it exists: a reward that arrives after the
    // screen that asked for it is gone touches nothing.
    template <class T>
    static OnRewardedComplete Callback(T* owner, void (T::*handler)(std::string, std::string)) {
        engine::Ref<T> weak = owner;
        return [weak, handler](std::string adState, std::string adTag) {
            if (T* o = weak.get()) (o->*handler)(std::move(adState), std::move(adTag));
        };
    }

    // The registered manager; when none is registered, a manager found in the loaded scenes is
    // registered and kept across scene changes. nullptr when there is none.
    static OrvoAdsManager* Instance();

    void Awake() override;
    void OnEnable() override;   // listens to the cross-promotion interstitial
    void OnDisable() override;  // and stops listening to everything
    void Start() override;      // starts the ad network (with its consent dialog)
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Shows an interstitial under the placement's name when one is ready, else the cross-promotion
    // interstitial when that is loaded; returns at once.
    void ShowInterstitial(PlaceholderName placement);
    bool HasRewardedVideo();
    // Stores `callback` as the pending one and shows a video when one is ready; otherwise only
    // logs, and the callback is never called for this request.
    void ShowRewardedVideo(PlaceholderName placement, OnRewardedComplete callback);

    void showBanner();
    void hideBanner();
    void destroyBanner();
    void ShowRectBanner();
    void HideRectBanner();
    void DestroyRectBanner();

    bool _isDevBannerHide = false;
    bool useSmartBanner = false;
    std::unique_ptr<ad_mediation::BannerAdView> bannerAdView;
    std::unique_ptr<ad_mediation::BannerAdView> iABMediumRectangleBannerAdView;
    OnRewardedComplete tmpOnRewardedComplete;
    bool crossPromoInterstitialEnabled = false;

private:
    void OnSdkInitialized(bool success, const ad_mediation::AdError& error);
    void RequestBanner();
    void RequestIABMediumRectangleBanner();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void UnsubscribeBanner();
    void UnsubscribeAll();

    // Held as a plain component handle and checked by type on use: a handle kept from an earlier
    // World must never be read as this type.
    static inline engine::Ref<engine::Component> _instance;
    static OrvoAdsManager* Registered() { return dynamic_cast<OrvoAdsManager*>(_instance.get()); }
    friend struct OrvoAdsManagerRegistration;
};
