/*
 * Turns the application list delivered by the server controller into a rotating full-screen
 * picture. Start subscribes to the interstitial notification; a non-empty list is copied, sets the
 * closing limit and fills in the picture, link and package of the current entry. Opening then only
 * has to activate the panel, because ShowCurrent has prepared everything beforehand, either on
 * delivery or on the previous closing. A click logs, opens the link and then closes.
 */
#include "game/services/CrossPromoInterstitial.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/platform/links.h"
#include "game/services/CrossPromotionServerController.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "game/services/OrvoLogsManager.h"

HALLPASS_COMPONENT(CrossPromoInterstitial, "CrossPromoInterstitial") {
    type.Field("_interstitialPanel", &CrossPromoInterstitial::_interstitialPanel)
        .Field("_installButton", &CrossPromoInterstitial::_installButton)
        .Field("_adImage", &CrossPromoInterstitial::_adImage)
        .Op("showInterstitial", &CrossPromoInterstitial::showInterstitial)
        .Op("hideInterstitial", &CrossPromoInterstitial::hideInterstitial)
        .Op("OnClick", &CrossPromoInterstitial::OnClick);
}

namespace {
constexpr const char* kSelf = "CrossPromoInterstitial";
constexpr int kClosingsPerApp = 3;
}  // namespace

CrossPromoInterstitial* CrossPromoInterstitial::Instance() { return Registered(); }

void CrossPromoInterstitial::Awake() {
    if (auto* registered = Registered(); registered && registered != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = static_cast<engine::Component*>(this);
    engine::DontDestroyOnLoad(&gameObject());
}

void CrossPromoInterstitial::Start() {
    _crossPromoAppsData.clear();
    if (auto* button = _installButton.get()) {
        // The listener holds a Ref and looks it up on each click, so a click after this component
        // is gone does nothing.
        engine::Ref<CrossPromoInterstitial> self = this;
        button->onClick.AddListener([self] {
            if (auto* me = self.get()) me->OnClick();
        });
    }
    CrossPromotionServerController::_onInterstitialLoaded.Add(
        this, [this](const std::vector<AppDetails>& apps) { onInterstitialLoaded(apps); });
}

void CrossPromoInterstitial::OnDestroy() { CrossPromotionServerController::_onInterstitialLoaded.Remove(this); }

void CrossPromoInterstitial::onInterstitialLoaded(const std::vector<AppDetails>& apps) {
    OrvoLogsManager::DebugLog(kSelf, "CrossPromotionServerController__onInterstitialLoaded()");
    if (apps.empty()) return;
    _onAdLoaded.Raise("Interstitial");
    _isLoaded = true;
    _crossPromoAppsData = apps;
    maxCount = kClosingsPerApp * static_cast<int>(apps.size());
    // A later, shorter list starts again from its first application rather than past its end.
    if (currentIndex >= static_cast<int>(apps.size()) || currentIndex < 0) currentIndex = 0;
    ShowCurrent();
}

void CrossPromoInterstitial::ShowCurrent() {
    if (_crossPromoAppsData.empty()) return;
    // No bounds check here: delivery resets an index that lies outside the new list, and closing
    // wraps it.
    const AppDetails& app = _crossPromoAppsData[static_cast<size_t>(currentIndex)];
    if (auto* image = _adImage.get()) image->sprite = app.icon;
    currentURL = app.url;
    currentPackage = app.packageName;
}

void CrossPromoInterstitial::showInterstitial() {
    if (!_isLoaded) return;
    _onAdOpening.Raise("video");
    if (auto* panel = _interstitialPanel.get()) panel->SetActive(true);
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent("cp_inter_Impr_" + currentPackage);
}

void CrossPromoInterstitial::hideInterstitial() {
    _onAdClosed.Raise("video");
    if (auto* panel = _interstitialPanel.get()) panel->SetActive(false);
    ++imprCount;
    // With 2 applications maxCount is 6: the sixth closing clears the flag, and later calls to
    // showInterstitial return at once.
    if (imprCount == maxCount) _isLoaded = false;
    // A closing before any delivery stops here; the modulo below would divide by zero.
    if (_crossPromoAppsData.empty()) return;
    currentIndex = (currentIndex + 1) % static_cast<int>(_crossPromoAppsData.size());
    ShowCurrent();
}

void CrossPromoInterstitial::OnClick() {
    // Log and link come before the closing, because hideInterstitial moves currentPackage and
    // currentURL on to the next application.
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent("cp_inter_clk_" + currentPackage);
    engine::Links::Open(currentURL);
    hideInterstitial();
}
