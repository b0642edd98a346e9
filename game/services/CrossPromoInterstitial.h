#pragma once
// The maker's own full-screen interstitial: one promoted application per opening, the next one on
// closing, and an install button that logs "cp_inter_clk_<package>" and opens the store page.
// It stands in when the ad network has no interstitial ready; the ads manager hides its banner
// while this one is up, through the opening and closed notifications.
//
// With N delivered applications it can be closed 3 x N times per launch; after that it reports
// itself not loaded for the rest of the launch. The first one wins; a later one destroys its own
// object.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/services/AppDetails.h"
#include "game/services/ServicesEvent.h"

class CrossPromoInterstitial : public engine::Component {
public:
    static CrossPromoInterstitial* Instance();

    void Awake() override;
    void Start() override;  // wires the install button and listens for interstitial pictures
    void OnDestroy() override;

    bool isLoaded() const { return _isLoaded; }
    // Opens the panel when something is loaded (raises _onAdOpening with "video").
    void showInterstitial();
    // Closes it (raises _onAdClosed with "video"), counts the closing and steps to the next one.
    void hideInterstitial();
    void OnClick();

    engine::Ref<engine::GameObject> _interstitialPanel;
    engine::Ref<engine::Button> _installButton;
    engine::Ref<engine::Image> _adImage;
    int currentIndex = 0;
    std::vector<AppDetails> _crossPromoAppsData;
    bool _isLoaded = false;
    std::string currentURL;
    std::string currentPackage;
    int imprCount = 0;  // closings so far
    int maxCount = 0;   // closings allowed

    static inline ServicesEvent<const std::string&> _onAdLoaded;
    static inline ServicesEvent<const std::string&> _onAdOpening;
    static inline ServicesEvent<const std::string&> _onAdClosed;

private:
    void onInterstitialLoaded(const std::vector<AppDetails>& apps);
    void ShowCurrent();

    static inline engine::Ref<engine::Component> _instance;
    static CrossPromoInterstitial* Registered() { return dynamic_cast<CrossPromoInterstitial*>(_instance.get()); }
};
