#pragma once
// The cross-promotion banner strip: shows the delivered banner pictures one after another, every
// 5 s of real time; a click logs "cp_banner_clk_<package>" and opens the store page. The first
// banner wins; a later one destroys its own object. On screen when its panel is active (banners
// delivered) and at scale 1 (ShowCrossPromoBanner).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "game/services/AppDetails.h"

class CrossPromoBanner : public engine::Component {
public:
    static CrossPromoBanner* Instance();

    void Awake() override;
    void Start() override;  // wires the button, collapses and hides the panel, listens for banners
    void OnDestroy() override;

    void ShowCrossPromoBanner();
    void HideCrossPromoBanner();
    void OnClick();

    int currentIndex = 0;
    std::string currentURL;
    std::string currentPackage;
    engine::Ref<engine::Button> _crossPromoBtn;
    engine::Ref<engine::GameObject> _CrossPromoPannel;

    const std::vector<AppDetails>& apps() const { return apps_; }

private:
    void onCrossPromoBannerLoaded(const std::vector<AppDetails>& apps);
    engine::Routine Rotate();

    std::vector<AppDetails> apps_;
    engine::Coroutine rotation_;

    static inline engine::Ref<engine::Component> _instance;
    static CrossPromoBanner* Registered() { return dynamic_cast<CrossPromoBanner*>(_instance.get()); }
};
