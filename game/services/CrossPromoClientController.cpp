/*
 * Rotates promoted application icons on a button and places their panel to suit the current
 * screen. Deliveries from the server controller feed Rotate, which updates the picture together
 * with the link and package that OnClick uses. Two independent switches decide visibility:
 * ShowIcons and HideIcons set the panel's scale, while HideFlag and the panel's active state
 * record whether the player closed it. Neither switch stops the rotation.
 */
#include "game/services/CrossPromoClientController.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/platform/links.h"
#include "engine/ui/rect_transform.h"
#include "game/services/CrossPromotionServerController.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "game/services/OrvoLogsManager.h"
#include "game/ui/RectTransformExtensions.h"

void CrossPromoClientController::CrossPromoModel::Describe(engine::RecordFields<CrossPromoModel>& f) {
    f("_screenName", &CrossPromoModel::_screenName)("hideButtonShowstatus", &CrossPromoModel::hideButtonShowstatus)(
        "anchorPreset", &CrossPromoModel::anchorPreset)("iconPosition", &CrossPromoModel::iconPosition)(
        "iconSize", &CrossPromoModel::iconSize);
}

HALLPASS_COMPONENT(CrossPromoClientController, "CrossPromoClientController") {
    type.Field("_crossPromoModel", &CrossPromoClientController::_crossPromoModel)
        .Field("_crossPromoBtn", &CrossPromoClientController::_crossPromoBtn)
        .Field("_Bagde", &CrossPromoClientController::_Bagde)
        .Field("_CrossPromoPannel", &CrossPromoClientController::_CrossPromoPannel)
        .Field("_hideButton", &CrossPromoClientController::_hideButton)
        .Field("HideFlag", &CrossPromoClientController::HideFlag)
        .Op("ShowIcons", &CrossPromoClientController::ShowIcons)
        .Op("HideIcons", &CrossPromoClientController::HideIcons)
        .Op("OnClick", &CrossPromoClientController::OnClick)
        .Op("HideBtnClick", &CrossPromoClientController::HideBtnClick)
        .Op("ShowIconsAfterHiddenInterval", &CrossPromoClientController::ShowIconsAfterHiddenInterval);
}

namespace {
constexpr const char* kSelf = "CrossPromoClientController";
constexpr float kRotationSeconds = 5;
}  // namespace

CrossPromoClientController* CrossPromoClientController::Instance() { return Registered(); }

void CrossPromoClientController::Awake() {
    // A later presenter returns here before registering itself, so Instance keeps giving the first
    // one.
    if (auto* registered = Registered(); registered && registered != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = static_cast<engine::Component*>(this);
    engine::DontDestroyOnLoad(&gameObject());
    // HideFlag is also a registered field; clearing it here makes the presenter start as not
    // closed.
    HideFlag = false;
}

void CrossPromoClientController::Start() {
    if (auto* button = _crossPromoBtn.get()) {
        // The click listener checks this reference on each call, so it does nothing once the
        // component is gone.
        engine::Ref<CrossPromoClientController> self = this;
        button->onClick.AddListener([self] {
            if (auto* me = self.get()) me->OnClick();
        });
    }
    if (auto* panel = _CrossPromoPannel.get()) {
        // Both switches start off: ShowIcons has to restore the scale and a delivery has to
        // activate the panel, in whichever order they come.
        panel->transform().SetLocalScale({0, 0, 0});
        panel->SetActive(false);
    }
    SetImages(false);
    CrossPromotionServerController::_onCrossPromoIconLoaded.Add(
        this, [this](const std::vector<AppDetails>& apps) { onCrossPromoIconLoaded(apps); });
}

// The stored callback captures this object, so it must not outlive it.
void CrossPromoClientController::OnDestroy() { CrossPromotionServerController::_onCrossPromoIconLoaded.Remove(this); }

// Button image and badge are switched together, so the badge does not appear without an icon.
void CrossPromoClientController::SetImages(bool enabled) {
    if (auto* button = _crossPromoBtn.get())
        if (auto* image = button->GetComponent<engine::Image>()) image->SetEnabled(enabled);
    if (auto* badge = _Bagde.get()) badge->SetEnabled(enabled);
}

void CrossPromoClientController::onCrossPromoIconLoaded(const std::vector<AppDetails>& apps) {
    OrvoLogsManager::DebugLog(kSelf, "onCrossPromoIconLoaded");
    // An empty delivery changes nothing, and icons already in rotation carry on.
    if (apps.empty()) return;
    apps_ = apps;
    // A later, shorter delivery starts again from the first application rather than past its end;
    // and one rotation runs, not one per delivery.
    if (currentIndex >= static_cast<int>(apps_.size()) || currentIndex < 0) currentIndex = 0;
    if (rotation_.running()) StopCoroutine(rotation_);
    rotation_ = StartCoroutine(Rotate());
}

// Endless routine that shows one application per pass. It ends by itself only on an empty list;
// otherwise a new delivery stops and replaces it.
engine::Routine CrossPromoClientController::Rotate() {
    while (true) {
        if (apps_.empty()) co_return;
        if (currentIndex >= static_cast<int>(apps_.size())) currentIndex = 0;
        SetImages(true);
        // While the player has the panel closed, the pass still changes the icon and link but does
        // not reopen the panel. Without this test it would come back within one rotation step.
        if (!HideFlag)
            if (auto* panel = _CrossPromoPannel.get()) panel->SetActive(true);
        // Valid only up to the wait below, since a delivery can replace apps_ during it; what a
        // click needs is copied into members.
        const AppDetails& app = apps_[static_cast<size_t>(currentIndex)];
        if (auto* button = _crossPromoBtn.get())
            if (auto* image = button->GetComponent<engine::Image>()) image->sprite = app.icon;
        currentURL = app.url;
        currentPackage = app.packageName;
        // Advances before the wait, so currentIndex is already the next application while this one
        // is visible; with 4 applications, 3 wraps to 0.
        currentIndex = (currentIndex + 1) % static_cast<int>(apps_.size());
        co_await engine::WaitForSecondsRealtime(kRotationSeconds);
    }
}

void CrossPromoClientController::ShowIcons(ScreeName screen) {
    auto* panel = _CrossPromoPannel.get();
    if (!panel) return;
    const int index = static_cast<int>(screen);
    // A value outside the enum skips the layout and goes straight to the scale at the end.
    if (index >= 0 && index <= static_cast<int>(ScreeName::ItemSelection)) {
        if (index < static_cast<int>(_crossPromoModel.size())) {
            // The layout is chosen by its position in the list and _screenName is not consulted,
            // so the entries must stand in ScreeName order: GamePlay uses the third.
            const CrossPromoModel& model = _crossPromoModel[static_cast<size_t>(index)];
            if (auto* hide = _hideButton.get()) hide->SetActive(model.hideButtonShowstatus == StatusOfCrossButtonShow::YES);
            if (auto* rect = panel->GetComponent<engine::RectTransform>()) {
                // The anchor is set first with zero offsets, then the model's position is written,
                // so the position is the value that stays.
                RectTransformExtensions::SetAnchor(*rect, model.anchorPreset, 0, 0);
                rect->SetAnchoredPosition({model.iconPosition.x, model.iconPosition.y});
                rect->sizeDelta = model.iconSize;
            }
        } else {
            // With 3 layouts, ItemSelection (3) lands here: the error is logged and the panel
            // still appears, in its previous place.
            OrvoLogsManager::DebugLogError(kSelf, "no icon layout for screen " + std::to_string(index) + " (" +
                                                      std::to_string(_crossPromoModel.size()) +
                                                      " in _crossPromoModel); the last layout stays");
        }
    }
    panel->transform().SetLocalScale({1, 1, 1});
}

// Leaves the active state and HideFlag alone, so a later ShowIcons does not reopen a panel the
// player closed.
void CrossPromoClientController::HideIcons() {
    if (auto* panel = _CrossPromoPannel.get()) panel->transform().SetLocalScale({0, 0, 0});
}

void CrossPromoClientController::OnClick() {
    // The package is the one Rotate last displayed. A missing analytics manager skips only the
    // logging.
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent("cp_icon_clk_" + currentPackage);
    engine::Links::Open(currentURL);
}

// The flag is what keeps the panel closed, because Rotate would otherwise activate it again on its
// next pass.
void CrossPromoClientController::HideBtnClick() {
    HideFlag = true;
    if (auto* panel = _CrossPromoPannel.get()) panel->SetActive(false);
    if (auto* hide = _hideButton.get()) hide->SetActive(false);
}

// Undoes HideBtnClick at once instead of waiting for the next rotation pass. The scale is
// untouched, so a panel collapsed by HideIcons stays collapsed.
void CrossPromoClientController::ShowIconsAfterHiddenInterval() {
    HideFlag = false;
    if (auto* panel = _CrossPromoPannel.get()) panel->SetActive(true);
    // Shows the hide button whatever the current layout says; the next ShowIcons with a valid
    // layout applies that layout's setting again.
    if (auto* hide = _hideButton.get()) hide->SetActive(true);
}
