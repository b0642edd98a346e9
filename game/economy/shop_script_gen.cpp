/*
 * Carries a purchase from request to unlock: buyButtonFunc_ stores the price, category and number
 * and opens the confirmation, then buyButtonYes deducts the cash and unlocks, or buyButtonNo drops
 * the request. The video path fills the same category and number but goes straight to Unlock, with
 * no price. The balance is kept by playerPrefz; the texts here are copies that refreshCash
 * rewrites.
 */
#include "game/economy/shop_script_gen.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/platform/player_prefs.h"
#include "game/core/playerPrefz.h"
#include "game/economy/highSchool_Inventory.h"
#include "game/services/OrvoAnalyticsManager.h"

HALLPASS_COMPONENT(shop_script_gen, "shop_script_gen") {
    type.Field("buyPanel", &shop_script_gen::buyPanel)
        .Field("Title", &shop_script_gen::Title)
        .Field("itemList", &shop_script_gen::itemList)
        .Field("buyMSG", &shop_script_gen::buyMSG)
        .Field("myCashWeapon", &shop_script_gen::myCashWeapon)
        .Field("myCashPlySel", &shop_script_gen::myCashPlySel)
        .Op("buyButtonYes", &shop_script_gen::buyButtonYes)
        .Op("buyButtonNo", &shop_script_gen::buyButtonNo)
        .Op("refreshCash", &shop_script_gen::refreshCash)
        .Op("giveReward", &shop_script_gen::giveReward);
}

void shop_script_gen::Awake() {
    instance = this;
    refreshCash();
}

void shop_script_gen::OnEnable() {
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent(OrvoAnalyticsEvent::ShopOpen);
    // The balance may have changed while this object was disabled, so the texts are rewritten at
    // each enabling.
    refreshCash();
}

void shop_script_gen::buyButtonFunc_(int32_t cash, int32_t category, int32_t itemNumber) {
    currentZ_cash = cash;
    currentZ_ItemCategory = category;
    currentZ_Item = itemNumber;
    // Arms buyButtonYes, which does nothing while this is false. A new request overwrites the last
    // one, so only the latest can be bought.
    pending_ = true;
    if (auto* p = buyPanel.get()) p->SetActive(true);
    if (auto* t = Title.get()) t->SetActive(false);
    if (auto* l = itemList.get()) l->SetActive(false);
    if (auto* m = buyMSG.get()) m->text = kAskText + std::to_string(cash) + "$?";
}

void shop_script_gen::buyButtonNo() {
    pending_ = false;
    if (auto* p = buyPanel.get()) p->SetActive(false);
}

void shop_script_gen::buyButtonYes() {
    // A second tap in the frame of a purchase finds nothing pending: paid once.
    if (!pending_) return;
    // The deduction is also the test: on false the request stays pending and the panel open, so
    // the player can still answer.
    if (!playerPrefz::deductCash(currentZ_cash)) {
        if (auto* m = buyMSG.get()) m->text = kInsufficientText;
        return;
    }
    pending_ = false;
    if (auto* p = buyPanel.get()) p->SetActive(false);
    Unlock();
    if (auto* inventory = highSchool_Inventory::instance.get()) inventory->commonREFR();
    refreshCash();
}

void shop_script_gen::WatchVideoToUnlockButtonFunc_(int32_t category, int32_t itemNumber) {
    currentZ_ItemCategory = category;
    currentZ_Item = itemNumber;
    Unlock();
    if (auto* inventory = highSchool_Inventory::instance.get()) inventory->commonREFR();
}

// Works on the stored category and number, so callers set both first. A category other than 0 or 1
// unlocks and logs nothing.
void shop_script_gen::Unlock() {
    auto* analytics = OrvoAnalyticsManager::Instance();
    if (currentZ_ItemCategory == 0) {
        playerPrefz::unlockThisWeapon(currentZ_Item);
        if (analytics) analytics->LogEvent(OrvoAnalyticsEvent::WeaponPurchased, currentZ_Item);
    } else if (currentZ_ItemCategory == 1) {
        playerPrefz::unlockThisItem(currentZ_Item);
        // Items 1 and 2 are also incremented; item 3, say, is only unlocked.
        if (currentZ_Item == 1 || currentZ_Item == 2) playerPrefz::incrementThisItem(currentZ_Item);
        if (auto* inventory = highSchool_Inventory::instance.get()) inventory->PrintDrinksQnty();
        if (analytics) analytics->LogEvent(OrvoAnalyticsEvent::ItemPurchased, currentZ_Item);
    }
}

void shop_script_gen::refreshCash() {
    const std::string cash = std::to_string(playerPrefz::getCash());
    if (auto* t = myCashWeapon.get()) t->text = cash;
    if (auto* t = myCashPlySel.get()) t->text = cash;
    engine::Log::Debug("refreshed");
    if (auto* inventory = highSchool_Inventory::instance.get()) inventory->PrintDrinksQnty();
}

void shop_script_gen::giveReward() {
    playerPrefz::addCash(500);
    refreshCash();
}

