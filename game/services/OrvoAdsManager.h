#pragma once
// The one component through which the game shows ads: banners, interstitials at named placements
// and rewarded videos. Reached through Instance(), which is empty when no manager is loaded; the
// game tests it and skips the call.
//
// No ad network is attached yet: every call is recorded (OrvoServicesRecorder) and nothing is
// ever ready, so a rewarded video's callback is never called.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/PlaceholderName.h"

class OrvoAdsManager : public engine::Component {
public:
    // Completion of a rewarded video: called once when the player earned the reward, with
    // adState "incentivized_result_complete" and adTag "Orvo_rewardedReceiveReward".
    using OnRewardedComplete = std::function<void(std::string adState, std::string adTag)>;

    static constexpr const char* kRewardCompleteState = "incentivized_result_complete";
    static constexpr const char* kRewardCompleteTag = "Orvo_rewardedReceiveReward";

    // The registered manager; when none is registered, a manager found in the loaded scenes is
    // registered and kept across scene changes. nullptr when there is none.
    static OrvoAdsManager* Instance();

    // Registers this manager (the newest wins) and keeps its object across scene changes.
    void Awake() override;

    // Shows an interstitial under the placement's name when one is ready; returns at once.
    void ShowInterstitial(PlaceholderName placement);
    bool HasRewardedVideo();
    // Stores `callback` as the pending one and shows a video when one is ready; otherwise does
    // nothing else and the callback is never called for this request.
    void ShowRewardedVideo(PlaceholderName placement, OnRewardedComplete callback);

    void showBanner();
    void hideBanner();
    void destroyBanner();
    void ShowRectBanner();
    void HideRectBanner();
    void DestroyRectBanner();

private:
    // Held as a plain component handle and checked by type on use: a handle kept from an earlier
    // World must never be read as this type.
    static inline engine::Ref<engine::Component> _instance;
    static OrvoAdsManager* Registered() { return dynamic_cast<OrvoAdsManager*>(_instance.get()); }
    OnRewardedComplete pendingCallback_;
};
