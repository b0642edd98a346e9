#pragma once
// The maker's own full-screen interstitial, which stands in when the ad network has none ready.
// The ads manager uses only this surface: Instance, isLoaded, showInterstitial and the opening and
// closed notifications. What fills it (the promotion client's applications and pictures) comes
// with the cross-promotion presenters; until then it has nothing loaded.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/ServicesEvent.h"

class CrossPromoInterstitial : public engine::Component {
public:
    static CrossPromoInterstitial* Instance();

    // The first one wins; a later one destroys its own object.
    void Awake() override;

    bool isLoaded() const { return _isLoaded; }
    // Opens the panel when something is loaded (raises _onAdOpening with "video").
    void showInterstitial();
    // Closes it (raises _onAdClosed with "video").
    void hideInterstitial();

    engine::Ref<engine::GameObject> _interstitialPanel;
    bool _isLoaded = false;

    static inline ServicesEvent<const std::string&> _onAdLoaded;
    static inline ServicesEvent<const std::string&> _onAdOpening;
    static inline ServicesEvent<const std::string&> _onAdClosed;

private:
    static inline engine::Ref<engine::Component> _instance;
    static CrossPromoInterstitial* Registered() { return dynamic_cast<CrossPromoInterstitial*>(_instance.get()); }
};
