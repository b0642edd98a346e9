#pragma once
// The cross-promotion icon: a small button with a badge that shows the promoted applications one
// after another, every 5 s of real time (so also while the game stands at time scale 0), as the
// cross-promotion client delivers them. A click logs "cp_icon_clk_<package>" and opens the store
// page. The first presenter wins; a later one destroys its own object.
//
// The panel is on screen only when both hold: its scale is 1 (ShowIcons; HideIcons collapses it)
// and it is active (icons delivered and not closed by the player with the hide button).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/services/AppDetails.h"
#include "game/ui/AnchorPresets.h"

class CrossPromoClientController : public engine::Component {
public:
    enum class ScreeName : int32_t { MainMenu = 0, Loading = 1, GamePlay = 2, ItemSelection = 3 };
    enum class StatusOfCrossButtonShow : int32_t { NO = 0, YES = 1 };

    // The icon panel's layout on one screen.
    struct CrossPromoModel {
        ScreeName _screenName = ScreeName::MainMenu;
        StatusOfCrossButtonShow hideButtonShowstatus = StatusOfCrossButtonShow::NO;
        AnchorPresets anchorPreset = AnchorPresets::TopRight;
        engine::Vector3 iconPosition{0, 0, 0};  // anchored position: x and y
        engine::Vector2 iconSize{150, 150};
        static void Describe(engine::RecordFields<CrossPromoModel>& f);
    };

    static CrossPromoClientController* Instance();

    void Awake() override;
    // Wires the button, collapses and hides the panel and listens for delivered icons.
    void Start() override;
    void OnDestroy() override;

    // Places the panel with the screen's layout (a screen outside the four only rescales) and
    // gives it scale 1.
    void ShowIcons(ScreeName screen);
    // Collapses the icon panel (scale zero); repeated calls leave it collapsed.
    void HideIcons();
    void OnClick();
    void HideBtnClick();
    void ShowIconsAfterHiddenInterval();

    std::vector<CrossPromoModel> _crossPromoModel;  // indexed by ScreeName
    int currentIndex = 0;
    std::string currentURL;
    std::string currentPackage;
    engine::Ref<engine::Button> _crossPromoBtn;
    engine::Ref<engine::Image> _Bagde;
    engine::Ref<engine::GameObject> _CrossPromoPannel;
    engine::Ref<engine::GameObject> _hideButton;
    bool HideFlag = false;  // the player closed the icons

    // The applications being shown, as last delivered.
    const std::vector<AppDetails>& apps() const { return apps_; }

private:
    void onCrossPromoIconLoaded(const std::vector<AppDetails>& apps);
    engine::Routine Rotate();
    void SetImages(bool enabled);

    std::vector<AppDetails> apps_;
    engine::Coroutine rotation_;

    // Held as a plain component handle and checked by type on use: a handle kept from an earlier
    // World must never be read as this type.
    static inline engine::Ref<engine::Component> _instance;
    static CrossPromoClientController* Registered() { return dynamic_cast<CrossPromoClientController*>(_instance.get()); }
};

template <>
struct engine::EnumNames<CrossPromoClientController::ScreeName> {
    using S = CrossPromoClientController::ScreeName;
    static constexpr std::array<std::pair<const char*, S>, 4> values{
        {{"MainMenu", S::MainMenu}, {"Loading", S::Loading}, {"GamePlay", S::GamePlay}, {"ItemSelection", S::ItemSelection}}};
};

template <>
struct engine::EnumNames<CrossPromoClientController::StatusOfCrossButtonShow> {
    using S = CrossPromoClientController::StatusOfCrossButtonShow;
    static constexpr std::array<std::pair<const char*, S>, 2> values{{{"NO", S::NO}, {"YES", S::YES}}};
};
