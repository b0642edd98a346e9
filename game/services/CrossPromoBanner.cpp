/*
 * Cycles delivered banner pictures on a button and opens the store page of the one being shown.
 * Start subscribes to the server controller's banner event, each non-empty delivery replaces the
 * list and restarts Rotate, and Rotate keeps the picture, link and package in step for OnClick.
 * Showing and hiding change only the panel's scale, so the rotation goes on while the banner is
 * collapsed.
 */
#include "game/services/CrossPromoBanner.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/platform/links.h"
#include "engine/ui/image.h"
#include "game/services/CrossPromotionServerController.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "game/services/OrvoLogsManager.h"

HALLPASS_COMPONENT(CrossPromoBanner, "CrossPromoBanner") {
    type.Field("_crossPromoBtn", &CrossPromoBanner::_crossPromoBtn)
        .Field("_CrossPromoPannel", &CrossPromoBanner::_CrossPromoPannel)
        .Op("ShowCrossPromoBanner", &CrossPromoBanner::ShowCrossPromoBanner)
        .Op("HideCrossPromoBanner", &CrossPromoBanner::HideCrossPromoBanner)
        .Op("OnClick", &CrossPromoBanner::OnClick);
}

namespace {
constexpr const char* kSelf = "CrossPromoBanner";
constexpr float kRotationSeconds = 5;
}  // namespace

CrossPromoBanner* CrossPromoBanner::Instance() { return Registered(); }

void CrossPromoBanner::Awake() {
    // A second banner leaves before it registers itself or is kept across scene loads, so the
    // first stays the instance.
    if (auto* registered = Registered(); registered && registered != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = static_cast<engine::Component*>(this);
    engine::DontDestroyOnLoad(&gameObject());
}

void CrossPromoBanner::Start() {
    if (auto* button = _crossPromoBtn.get()) {
        // The listener holds a checked reference instead of a raw pointer, so a click after this
        // component is gone does nothing.
        engine::Ref<CrossPromoBanner> self = this;
        button->onClick.AddListener([self] {
            if (auto* me = self.get()) me->OnClick();
        });
        // The button's image stays off until Rotate has a picture to put on it.
        if (auto* image = button->GetComponent<engine::Image>()) image->SetEnabled(false);
    }
    if (auto* panel = _CrossPromoPannel.get()) {
        panel->transform().SetLocalScale({0, 0, 0});
        panel->SetActive(false);
    }
    CrossPromotionServerController::_onCrossPromoBannerLoaded.Add(
        this, [this](const std::vector<AppDetails>& apps) { onCrossPromoBannerLoaded(apps); });
}

// The subscription captures this object, so it must be removed before the object goes.
void CrossPromoBanner::OnDestroy() { CrossPromotionServerController::_onCrossPromoBannerLoaded.Remove(this); }

void CrossPromoBanner::onCrossPromoBannerLoaded(const std::vector<AppDetails>& apps) {
    OrvoLogsManager::DebugLog(kSelf, "onCrossPromoBannerLoaded");
    // An empty delivery keeps the current list and rotation.
    if (apps.empty()) return;
    apps_ = apps;
    // The position survives a new delivery if it still fits: with 3 applications, index 2 is kept
    // and index 4 becomes 0.
    if (currentIndex >= static_cast<int>(apps_.size()) || currentIndex < 0) currentIndex = 0;
    // Two rotations at once would both advance currentIndex and skip banners.
    if (rotation_.running()) StopCoroutine(rotation_);
    rotation_ = StartCoroutine(Rotate());
}

engine::Routine CrossPromoBanner::Rotate() {
    while (true) {
        if (apps_.empty()) co_return;
        if (currentIndex >= static_cast<int>(apps_.size())) currentIndex = 0;
        if (auto* panel = _CrossPromoPannel.get()) panel->SetActive(true);
        // This reference is used only before the wait, because a delivery may replace apps_ while
        // the routine is suspended.
        const AppDetails& app = apps_[static_cast<size_t>(currentIndex)];
        if (auto* button = _crossPromoBtn.get()) {
            if (auto* image = button->GetComponent<engine::Image>()) {
                image->SetEnabled(true);
                image->sprite = app.icon;
            }
        }
        currentURL = app.url;
        currentPackage = app.packageName;
        // From here currentIndex names the next banner, not the visible one; with 3 applications
        // it goes 0, 1, 2, 0. Clicks therefore use currentURL and currentPackage.
        currentIndex = (currentIndex + 1) % static_cast<int>(apps_.size());
        co_await engine::WaitForSecondsRealtime(kRotationSeconds);
    }
}

void CrossPromoBanner::ShowCrossPromoBanner() {
    if (auto* panel = _CrossPromoPannel.get()) panel->transform().SetLocalScale({1, 1, 1});
}

void CrossPromoBanner::HideCrossPromoBanner() {
    if (auto* panel = _CrossPromoPannel.get()) panel->transform().SetLocalScale({0, 0, 0});
}

void CrossPromoBanner::OnClick() {
    // Logging is optional: without an analytics manager the link still opens.
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent("cp_banner_clk_" + currentPackage);
    engine::Links::Open(currentURL);
}
