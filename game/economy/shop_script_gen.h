#pragma once
// The inventory's confirmation panel and unlock operations, and the cash texts of the menu's
// screens. A purchase waits here, pending, until the player answers the confirmation.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/core/SingletonRef.h"

class shop_script_gen : public engine::Component {
public:
    static inline SingletonRef<shop_script_gen> instance;  // set at creation

    static constexpr const char* kAskText = "Do you want to purchase this item for ";
    static constexpr const char* kInsufficientText = "Your current money is insufficient for this purchase!";

    // --- scene data ---------------------------------------------------------------------------
    engine::Ref<engine::GameObject> buyPanel;
    engine::Ref<engine::GameObject> Title, itemList;  // hidden while the confirmation shows
    engine::Ref<engine::Text> buyMSG;
    engine::Ref<engine::Text> myCashWeapon, myCashPlySel;

    // --- the pending purchase -----------------------------------------------------------------
    int32_t currentZ_cash = 0;
    int32_t currentZ_Item = 0;          // number: index + 1
    int32_t currentZ_ItemCategory = 0;  // 0 weapon, 1 item

    // --- lifecycle ----------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;

    // --- operations ---------------------------------------------------------------------------
    void buyButtonFunc_(int32_t cash, int32_t category, int32_t itemNumber);
    void buyButtonYes();
    void buyButtonNo();
    void WatchVideoToUnlockButtonFunc_(int32_t category, int32_t itemNumber);
    void refreshCash();
    void giveReward();

private:
    void Unlock();
    bool pending_ = false;  // a confirmation is open and not yet answered
};
