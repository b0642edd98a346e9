#include "game/services/CrossPromoInterstitial.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

HALLPASS_COMPONENT(CrossPromoInterstitial, "CrossPromoInterstitial") {
    type.Field("_interstitialPanel", &CrossPromoInterstitial::_interstitialPanel)
        .Op("showInterstitial", &CrossPromoInterstitial::showInterstitial)
        .Op("hideInterstitial", &CrossPromoInterstitial::hideInterstitial);
}

CrossPromoInterstitial* CrossPromoInterstitial::Instance() { return Registered(); }

void CrossPromoInterstitial::Awake() {
    if (auto* registered = Registered(); registered && registered != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = static_cast<engine::Component*>(this);
    engine::DontDestroyOnLoad(&gameObject());
}

void CrossPromoInterstitial::showInterstitial() {
    if (!_isLoaded) return;
    _onAdOpening.Raise("video");
    if (auto* panel = _interstitialPanel.get()) panel->SetActive(true);
}

void CrossPromoInterstitial::hideInterstitial() {
    _onAdClosed.Raise("video");
    if (auto* panel = _interstitialPanel.get()) panel->SetActive(false);
}
