/*
 * Runs the inventory screen from three static values: the category and one selected index each for
 * weapons and items. Pressing a box stores its index, has commonREFR rewrite the texts, price and
 * buttons from the saved preferences, then has SelectBox move the ring and the preview. The
 * category must already be right when a box function runs, because commonREFR goes by
 * CategoryState and not by which function called it. Buying hands the price and entry number to
 * shop_script_gen, and a finished video reaches the same shop through Unlocked. Equipping writes
 * the preferences here and redraws.
 */
#include "game/economy/highSchool_Inventory.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/core/playerPrefz.h"
#include "game/economy/shop_script_gen.h"
#include "game/missions/characterGameManager.h"
#include "game/services/CrossPromoClientController.h"
#include "game/services/OrvoAdsManager.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "packages/localisation/Localize.h"

HALLPASS_COMPONENT(highSchool_Inventory, "highSchool_Inventory") {
    type.Field("selectionRing", &highSchool_Inventory::selectionRing)
        .Field("glowImage", &highSchool_Inventory::glowImage)
        .Field("arrayPricesWeapons", &highSchool_Inventory::arrayPricesWeapons)
        .Field("arrayPricesItems", &highSchool_Inventory::arrayPricesItems)
        .Field("buttonBuy", &highSchool_Inventory::buttonBuy)
        .Field("buttonEquip", &highSchool_Inventory::buttonEquip)
        .Field("buttonEquipped", &highSchool_Inventory::buttonEquipped)
        .Field("WatchVideo", &highSchool_Inventory::WatchVideo)
        .Field("buttonBuyPrice", &highSchool_Inventory::buttonBuyPrice)
        .Field("drinkQntytext1", &highSchool_Inventory::drinkQntytext1)
        .Field("drinkQntytext2", &highSchool_Inventory::drinkQntytext2)
        .Field("WeaponBoxes", &highSchool_Inventory::WeaponBoxes)
        .Field("weaponObjects", &highSchool_Inventory::weaponObjects)
        .Field("weaponDetails", &highSchool_Inventory::weaponDetails)
        .Field("itemDetails", &highSchool_Inventory::itemDetails)
        .Field("itemsTypes", &highSchool_Inventory::itemsTypes)
        .Field("UI_Things", &highSchool_Inventory::UI_Things)
        .Field("CASH_CANVAS", &highSchool_Inventory::CASH_CANVAS)
        .Op("function_category", &highSchool_Inventory::function_category)
        .Op("function_weaponBoxes", &highSchool_Inventory::function_weaponBoxes)
        .Op("function_itemBoxes", &highSchool_Inventory::function_itemBoxes)
        .Op("commonREFR", &highSchool_Inventory::commonREFR)
        .Op("setCategory", &highSchool_Inventory::setCategory)
        .Op("buttonFunc_Buy", &highSchool_Inventory::buttonFunc_Buy)
        .Op("buttonFunc_Equip", &highSchool_Inventory::buttonFunc_Equip)
        .Op("buttonFunc_Equipped", &highSchool_Inventory::buttonFunc_Equipped)
        .Op("WatchVideoToUnLockWeapon", &highSchool_Inventory::WatchVideoToUnLockWeapon)
        .Op("WatchVideoReward", &highSchool_Inventory::WatchVideoReward)
        .Op("PrintDrinksQnty", &highSchool_Inventory::PrintDrinksQnty)
        .Op("zbackButton_ref", &highSchool_Inventory::zbackButton_ref);
}

namespace {

void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    // An unassigned reference is skipped, so a scene may leave out any of these objects.
    if (auto* p = o.get()) p->SetActive(shown);
}

// A localisation term: written to the text, and made the term of its localisation component.
void WriteTerm(const engine::Ref<engine::Text>& ref, const std::string& term) {
    auto* text = ref.get();
    if (!text) return;
    // The raw term is written first, so a text without a Localize component shows the term itself.
    text->text = term;
    if (auto* localize = text->gameObject().GetComponent<localisation::Localize>()) localize->SetTerm(term);
}

void LogString(const std::string& name) {
    // The event goes out through the analytics manager, but only while an ads manager exists as
    // well.
    if (!OrvoAdsManager::Instance()) return;
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent(name);
}

template <class T>
bool Within(const std::vector<T>& list, int32_t index, const char* what) {
    // The sign is tested along with the size, so -1 fails just as index 6 does in a list of six;
    // callers may index the list only after a true result.
    if (index >= 0 && index < static_cast<int32_t>(list.size())) return true;
    engine::Log::Error(std::string("highSchool_Inventory: no ") + what + " for index " + std::to_string(index) + " (the list has " +
                       std::to_string(list.size()) + ")");
    return false;
}

}  // namespace

void highSchool_Inventory::Awake() { instance = this; }

void highSchool_Inventory::OnEnable() {
    // Runs at each enable, not just the first, so the promo icons are hidden again whenever the
    // screen comes back.
    if (auto* promo = CrossPromoClientController::Instance()) promo->HideIcons();
    LogString("MainMenu_Next");
}

// Opens on weapons, at the index kept in the static field, so a reloaded scene shows the weapon
// last looked at.
void highSchool_Inventory::Start() { function_category(0); }

void highSchool_Inventory::function_category(int32_t n) {
    // Stored before the box function runs, since the refresh inside it reads CategoryState. A
    // value other than 0 or 1 is stored too, but redraws nothing.
    CategoryState = n;
    if (n == 1)
        function_itemBoxes(currentItemIndex);
    else if (n == 0)
        function_weaponBoxes(currentWeaponIndex);
}

void highSchool_Inventory::function_weaponBoxes(int32_t n) {
    // The index must be set before commonREFR, which takes the entry to describe from this field
    // and not from an argument.
    currentWeaponIndex = n;
    commonREFR();
    SelectBox(n);
}

void highSchool_Inventory::function_itemBoxes(int32_t n) {
    currentItemIndex = n;
    commonREFR();
    // Items share one box list with the weapons and come after them: item 0 is box 6 and item 2 is
    // box 8.
    SelectBox(kWeaponBoxes + n);
}

// Clears every preview and ring first and then turns on the chosen one, so it needs no memory of
// the previous selection.
void highSchool_Inventory::SelectBox(int32_t box) {
    auto* boxes = WeaponBoxes.get();
    auto selection = [&](int i) -> engine::GameObject* {
        // There may be fewer boxes than previews; a missing box gives null and its ring is
        // skipped.
        if (!boxes || i < 0 || i >= boxes->childCount()) return nullptr;
        auto* t = boxes->GetChild(i)->GetChild(1);
        return t ? &t->gameObject() : nullptr;
    };
    // The preview list sets the range for both weapons and items, so it needs an entry for each
    // box that can be selected.
    const int32_t count = static_cast<int32_t>(weaponObjects.size());
    for (int i = 0; i < count; ++i) {
        Show(weaponObjects[i], false);
        if (auto* s = selection(i)) s->SetActive(false);
    }
    // An index outside the list leaves everything hidden, without a log entry.
    if (box < 0 || box >= count) return;
    if (auto* s = selection(box)) {
        s->SetActive(true);
        if (auto* image = s->GetComponent<engine::Image>()) {
            // The sprite is assigned before the native size is applied, so that the size is that
            // of the ring.
            image->sprite = selectionRing;
            image->SetNativeSize();
            glowImage = image;
        }
    }
    Show(weaponObjects[box], true);
}

void highSchool_Inventory::commonREFR() {
    // Both steps read the selected index from the static fields and change no saved state, so this
    // can be called again after any change to the preferences.
    refreshDetails(CategoryState);
    refreshButtons(CategoryState);
}

void highSchool_Inventory::refreshDetails(int32_t catg) {
    if (catg == 1) {
        // On a missing entry the texts of the previous selection stay on screen; the buttons are
        // still refreshed afterwards.
        if (!Within(itemDetails, currentItemIndex, "item details")) return;
        WriteTerm(UI_Things.ItemName, itemDetails[currentItemIndex].itemName);
        WriteTerm(UI_Things.ItemDetail, itemDetails[currentItemIndex].desc);
    } else if (catg == 0) {
        if (!Within(weaponDetails, currentWeaponIndex, "weapon details")) return;
        const weaponDescs& w = weaponDetails[currentWeaponIndex];
        WriteTerm(UI_Things.WeaponName, w.itemName);
        WriteTerm(UI_Things.WeaponDetail, w.desc);
        // Brings the 0..10 rating to the 0..1 range of a fill amount: a rating of 7 fills 0.7 of
        // the bar.
        if (auto* bar = UI_Things.opt1.get()) bar->fillAmount = w.opt1 / 10.0f;
        if (auto* bar = UI_Things.opt2.get()) bar->fillAmount = w.opt2 / 10.0f;
        if (auto* bar = UI_Things.opt3.get()) bar->fillAmount = w.opt3 / 10.0f;
    }
}

void highSchool_Inventory::refreshButtons(int32_t catg) {
    // The video button follows the buy button, so whatever can be bought is also offered for a
    // video. With three false values the entry offers no action at all.
    auto buttons = [&](bool buy, bool equip, bool equipped) {
        Show(buttonBuy, buy);
        Show(WatchVideo, buy);
        Show(buttonEquip, equip);
        Show(buttonEquipped, equipped);
    };
    if (catg == 1) {
        const int32_t number = currentItemIndex + 1;
        if (!Within(arrayPricesItems, currentItemIndex, "item price")) return buttons(false, false, false);
        if (auto* price = buttonBuyPrice.get()) price->text = std::to_string(arrayPricesItems[currentItemIndex]);
        // An item past the end of itemsTypes counts as a single one, so a short list does not stop
        // the screen from working.
        const bool consumable = currentItemIndex < static_cast<int32_t>(itemsTypes.size()) &&
                                itemsTypes[currentItemIndex] == typeItem::multiple;
        // A consumable stays on sale however many are owned, because its stored value is a count
        // and not a worn flag.
        if (consumable)
            buttons(true, false, false);
        else if (playerPrefz::itemIsUnlocked(number))
            buttons(false, playerPrefz::getThisItem(number) <= 0, playerPrefz::getThisItem(number) > 0);
        else
            buttons(true, false, false);
    } else if (catg == 0) {
        const int32_t number = currentWeaponIndex + 1;
        // The price is looked up only for a locked weapon, so an owned one needs no entry in the
        // price list.
        if (playerPrefz::weaponIsUnlocked(number)) {
            // Saved numbers start at 1: slot 2 is worn when the saved weapon is 3. After
            // unequipping, the saved value is 102, which equals no slot's number, so Equip is
            // offered.
            const bool worn = playerPrefz::getWeapon() == number;
            buttons(false, !worn, worn);
        } else {
            if (!Within(arrayPricesWeapons, currentWeaponIndex, "weapon price")) return buttons(false, false, false);
            if (auto* price = buttonBuyPrice.get()) price->text = std::to_string(arrayPricesWeapons[currentWeaponIndex]);
            buttons(true, false, false);
        }
    }
}

// Changes the category without redrawing; the screen follows at the next box press or commonREFR.
void highSchool_Inventory::setCategory(int32_t category) { CategoryState = category; }

int32_t highSchool_Inventory::SelectedNumber() const {
    if (CategoryState == 1) return currentItemIndex + 1;
    if (CategoryState == 0) return currentWeaponIndex + 1;
    return 1;
}

void highSchool_Inventory::buttonFunc_Buy() {
    LogString("Weapon_Buy");
    int32_t price = 1;
    if (CategoryState == 1) {
        if (!Within(arrayPricesItems, currentItemIndex, "item price")) return;
        price = arrayPricesItems[currentItemIndex];
    } else if (CategoryState == 0) {
        if (!Within(arrayPricesWeapons, currentWeaponIndex, "weapon price")) return;
        price = arrayPricesWeapons[currentWeaponIndex];
    }
    // Cash equal to the price is enough. Nothing is deducted here; the shop receives the price,
    // category and entry number.
    if (playerPrefz::getCash() >= price) {
        if (auto* shop = shop_script_gen::instance.get()) shop->buyButtonFunc_(price, CategoryState, SelectedNumber());
    } else {
        Show(CASH_CANVAS, true);
    }
}

void highSchool_Inventory::buttonFunc_Equip() {
    const int32_t number = SelectedNumber();
    auto* analytics = OrvoAnalyticsManager::Instance();
    if (CategoryState == 0) {
        playerPrefz::setWeapon(number);
        if (analytics) analytics->LogEvent(OrvoAnalyticsEvent::WeaponSelect, number);
    } else if (CategoryState == 1) {
        // For a worn item, 1 means put on and 0 taken off; refreshButtons reads any value above 0
        // as equipped.
        playerPrefz::setThisItem(number, 1);
        if (analytics) analytics->LogEvent(OrvoAnalyticsEvent::ItemSelect, number);
    }
    // The buttons are drawn from the preferences, so the redraw has to follow the write.
    commonREFR();
}

void highSchool_Inventory::buttonFunc_Equipped() {
    if (CategoryState == 0)
        playerPrefz::setWeapon(currentWeaponIndex + kUnequipOffset);
    else if (CategoryState == 1)
        playerPrefz::setThisItem(currentItemIndex + 1, 0);
    commonREFR();
}

void highSchool_Inventory::WatchVideoToUnLockWeapon() {
    auto* ads = OrvoAdsManager::Instance();
    // Without an ads manager the press does nothing and no event is logged.
    if (!ads) return;
    LogString("WatchVideoUnlock_Weapon");
    // The reward goes to the entry the player asked for, even if the screen has gone meanwhile.
    const int32_t category = CategoryState, number = SelectedNumber();
    // Category and number are captured by value and Unlocked is static, so the callback never
    // touches this component and can run after it is destroyed.
    ads->ShowRewardedVideo(PlaceholderName::MainMenuRewarded, [category, number](std::string state, std::string) {
        // Any state other than completion, such as a video that was not finished, unlocks nothing.
        if (state != OrvoAdsManager::kRewardCompleteState) return;
        Unlocked(category, number);
    });
}

// Unlocks whatever is selected at the time of the call, unlike the video callback, which keeps the
// entry chosen when the video was requested.
void highSchool_Inventory::WatchVideoReward() { Unlocked(CategoryState, SelectedNumber()); }

void highSchool_Inventory::Unlocked(int32_t category, int32_t number) {
    if (auto* shop = shop_script_gen::instance.get()) {
        shop->WatchVideoToUnlockButtonFunc_(category, number);
    } else {
        // Logged as an error because the player has already watched the video by then and receives
        // nothing for it.
        engine::Log::Error("highSchool_Inventory: a paid video found no shop to unlock entry " + std::to_string(number));
    }
}

void highSchool_Inventory::PrintDrinksQnty() {
    // Items 1 and 2 are the energy drinks, so their stored values are printed as quantities.
    if (auto* t = drinkQntytext1.get()) t->text = std::to_string(playerPrefz::getThisItem(1));
    if (auto* t = drinkQntytext2.get()) t->text = std::to_string(playerPrefz::getThisItem(2));
}

void highSchool_Inventory::zbackButton_ref() {
    // Has the player's weapons re-applied after changes made on this screen; with no bridge
    // present there is nothing to update.
    if (auto* bridge = characterGameManager::instance.get()) bridge->refreshWeapons();
}
