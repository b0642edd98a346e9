#include "game/services/OrvoAdsManager.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/services/OrvoServicesRecorder.h"

HALLPASS_COMPONENT(OrvoAdsManager, "OrvoAdsManager") {
    type.Op("ShowInterstitial", &OrvoAdsManager::ShowInterstitial)
        .Op("showBanner", &OrvoAdsManager::showBanner)
        .Op("hideBanner", &OrvoAdsManager::hideBanner)
        .Op("destroyBanner", &OrvoAdsManager::destroyBanner)
        .Op("ShowRectBanner", &OrvoAdsManager::ShowRectBanner)
        .Op("HideRectBanner", &OrvoAdsManager::HideRectBanner)
        .Op("DestroyRectBanner", &OrvoAdsManager::DestroyRectBanner);
}

namespace {
constexpr const char* kService = "OrvoAdsManager";
}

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

void OrvoAdsManager::ShowInterstitial(PlaceholderName placement) {
    OrvoServicesRecorder::Record(kService, "ShowInterstitial", PlaceholderNameId(placement));
}

bool OrvoAdsManager::HasRewardedVideo() {
    OrvoServicesRecorder::Record(kService, "HasRewardedVideo");
    return false;
}

void OrvoAdsManager::ShowRewardedVideo(PlaceholderName placement, OnRewardedComplete callback) {
    OrvoServicesRecorder::Record(kService, "ShowRewardedVideo", PlaceholderNameId(placement));
    // Nothing is ever ready without an ad network: the request ends here and `callback` is
    // dropped, exactly as for a video that has not been cached.
    (void)callback;
}

void OrvoAdsManager::showBanner() { OrvoServicesRecorder::Record(kService, "showBanner"); }
void OrvoAdsManager::hideBanner() { OrvoServicesRecorder::Record(kService, "hideBanner"); }
void OrvoAdsManager::destroyBanner() { OrvoServicesRecorder::Record(kService, "destroyBanner"); }
void OrvoAdsManager::ShowRectBanner() { OrvoServicesRecorder::Record(kService, "ShowRectBanner"); }
void OrvoAdsManager::HideRectBanner() { OrvoServicesRecorder::Record(kService, "HideRectBanner"); }
void OrvoAdsManager::DestroyRectBanner() { OrvoServicesRecorder::Record(kService, "DestroyRectBanner"); }
