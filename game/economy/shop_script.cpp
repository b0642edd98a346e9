/*
 * Runs a sword shop that shows one entry at a time. left and right move currentItem, and ShowItem
 * redraws the model, bars and the one fitting button from the saved preferences. A purchase goes
 * from buyButtonFunc, which only asks, to buyButtonYes, which takes the cash, unlocks the sword
 * and selects it through SELECT_THIS. Entries are zero-based in the scene lists and in the
 * preferences alike.
 */
#include "game/economy/shop_script.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/core/playerPrefz.h"
#include "game/core/statics_.h"
#include "game/economy/shop_script_gen.h"
#include "game/missions/characterGameManager.h"

HALLPASS_COMPONENT(shop_script, "shop_script") {
    type.Field("listWeapons", &shop_script::listWeapons)
        .Field("pricesWeapons", &shop_script::pricesWeapons)
        .Field("weaponInfo", &shop_script::weaponInfo)
        .Field("buyButton", &shop_script::buyButton)
        .Field("selectButton", &shop_script::selectButton)
        .Field("selected", &shop_script::selected)
        .Field("buyPanel", &shop_script::buyPanel)
        .Field("buyText", &shop_script::buyText)
        .Field("buyMSG", &shop_script::buyMSG)
        .Field("myCash", &shop_script::myCash)
        .Field("imgDamage", &shop_script::imgDamage)
        .Field("imgStamina", &shop_script::imgStamina)
        .Field("listShop", &shop_script::listShop)
        .Field("currentItem", &shop_script::currentItem)
        .Op("left", &shop_script::left)
        .Op("right", &shop_script::right)
        .Op("buyButtonFunc", &shop_script::buyButtonFunc)
        .Op("buyButtonNo", &shop_script::buyButtonNo)
        .Op("buyButtonYes", &shop_script::buyButtonYes)
        .Op("SELECT_THIS", &shop_script::SELECT_THIS)
        .Op("giveReward", &shop_script::giveReward)
        .Op("backButton", &shop_script::backButton);
}

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (auto* p = o.get()) p->SetActive(shown);
}
}  // namespace

// Without a list the count is 0, which left and right test before dividing by it.
int32_t shop_script::Count() const { return listWeapons ? listWeapons->childCount() : 0; }

void shop_script::Start() {
    RefreshCash();
    ShowItem(currentItem);
    if (!weaponInfo.empty()) {
        if (auto* bar = imgDamage.get()) bar->fillAmount = weaponInfo[0].damage * 0.2f;
        if (auto* bar = imgStamina.get()) bar->fillAmount = weaponInfo[0].staminaCost * 0.2f;
    }
}

void shop_script::RefreshCash() {
    // The label holds a plain copy of the balance, so each change of cash here has to be followed
    // by this call.
    if (auto* t = myCash.get()) t->text = std::to_string(playerPrefz::getCash()) + "$";
}

void shop_script::left() {
    const int32_t n = Count();
    if (n == 0) return;
    // Adding n keeps the left side from going negative: with 4 swords, stepping left from 0 gives
    // (0 - 1 + 4) % 4 = 3.
    currentItem = (currentItem - 1 + n) % n;
    ShowItem(currentItem);
}

void shop_script::right() {
    const int32_t n = Count();
    if (n == 0) return;
    currentItem = (currentItem + 1) % n;
    ShowItem(currentItem);
}

void shop_script::ShowItem(int32_t x) {
    const int32_t n = Count();
    // A sword needs a model, a description and a price. If one is missing, the previous display
    // stays as it was.
    if (x < 0 || x >= n || x >= static_cast<int32_t>(weaponInfo.size()) || x >= static_cast<int32_t>(pricesWeapons.size())) {
        engine::Log::Error("shop_script: no sword " + std::to_string(x) + " (" + std::to_string(n) + " shown, " +
                           std::to_string(weaponInfo.size()) + " described, " + std::to_string(pricesWeapons.size()) + " priced)");
        return;
    }
    for (int32_t i = 0; i < n; ++i) listWeapons->GetChild(i)->gameObject().SetActive(i == x);
    // A value of 5 fills the bar: 5 * 0.2 = 1.
    if (auto* bar = imgDamage.get()) bar->fillAmount = weaponInfo[x].damage * 0.2f;
    if (auto* bar = imgStamina.get()) bar->fillAmount = weaponInfo[x].staminaCost * 0.2f;
    // Cleared first so that an owned sword does not keep the price of the one shown before it.
    if (auto* t = buyText.get()) t->text.clear();
    Show(selected, false);
    Show(buyButton, false);
    Show(selectButton, false);
    // The current sword is tested before ownership, so it gets the selected mark and not a select
    // button.
    if (x == playerPrefz::getCurrentSword()) {
        Show(selected, true);
    } else if (playerPrefz::gunIsUnlocked(x)) {
        Show(selectButton, true);
    } else {
        Show(buyButton, true);
        if (auto* t = buyText.get()) t->text = std::to_string(pricesWeapons[x]) + "$";
    }
}

void shop_script::buyButtonFunc() {
    if (currentItem < 0 || currentItem >= static_cast<int32_t>(pricesWeapons.size())) return;
    // Opens the question only; no cash moves until buyButtonYes.
    Show(buyPanel, true);
    if (auto* m = buyMSG.get()) m->text = shop_script_gen::kAskText + std::to_string(pricesWeapons[currentItem]) + "$?";
}

void shop_script::buyButtonNo() { Show(buyPanel, false); }

void shop_script::buyButtonYes() {
    if (currentItem < 0 || currentItem >= static_cast<int32_t>(pricesWeapons.size())) return;
    // Nothing to pay for once the sword is owned (a second answer to one confirmation).
    if (playerPrefz::gunIsUnlocked(currentItem)) return;
    // A false result means the price was not paid: the panel stays open with the refusal in place
    // of the question, and nothing is unlocked.
    if (!playerPrefz::deductCash(pricesWeapons[currentItem])) {
        if (auto* m = buyMSG.get()) m->text = shop_script_gen::kInsufficientText;
        return;
    }
    // The unlock is saved once payment has succeeded and before the sword is made current. The
    // cash label comes last, to show the reduced balance.
    playerPrefz::unlockThisGun(currentItem);
    Show(buyPanel, false);
    SELECT_THIS();
    RefreshCash();
}

void shop_script::SELECT_THIS() {
    if (currentItem < 0 || currentItem >= static_cast<int32_t>(weaponInfo.size())) return;
    // Saved before ShowItem, which reads it back to decide that this sword gets the selected mark.
    playerPrefz::setCurrentSword(currentItem);
    ShowItem(currentItem);
    // Both statics are set before equipWeapon is called, so they already describe the new sword
    // when the bridge equips it.
    statics_::_currentWeaponDamage = weaponInfo[currentItem].damage;
    statics_::_currentWeaponStaminaCost = weaponInfo[currentItem].staminaCost;
    if (auto* bridge = characterGameManager::instance.get()) bridge->equipWeapon();
}

void shop_script::giveReward() {
    playerPrefz::addCash(200);
    RefreshCash();
}

void shop_script::backButton() {
    // Hides the shop's objects only; the selection and the saved state stay as they are.
    for (const auto& o : listShop) Show(o, false);
}
