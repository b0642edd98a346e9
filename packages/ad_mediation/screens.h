#pragma once
// The ad network's own screens, built from UI objects over every game canvas and kept across
// scene changes: full-screen ads, banners and the consent dialog.
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "packages/ad_mediation/banner_ad_view.h"
#include "packages/ad_mediation/creative.h"

namespace ad_mediation::screens {

struct FullScreen {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Text> countdown;  // rewarded videos only
};

// Root object names, for tests, scripts and the demo ("AdInterstitial/Close", "AdConsent/Box/Accept").
constexpr const char* kInterstitial = "AdInterstitial";
constexpr const char* kRewarded = "AdRewardedVideo";
constexpr const char* kConsent = "AdConsent";
constexpr const char* kBanner = "AdBanner";
constexpr const char* kMediumRectangle = "AdMediumRectangle";

FullScreen BuildFullScreen(bool rewarded, const Creative& creative, std::function<void()> onClose);
engine::Ref<engine::GameObject> BuildBanner(BannerSize size, BannerPosition position, const Creative& creative);
engine::Ref<engine::GameObject> BuildConsent(std::function<void(bool accepted)> onAnswer);

}  // namespace ad_mediation::screens
