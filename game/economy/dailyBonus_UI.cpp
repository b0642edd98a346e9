/*
 * Shows the bonus boxes and pays out the current day's prize. p_selectThis takes a day counted
 * from 1, turns it into a zero-based box and arms that box by storing it in mainInt.
 * functionSelectMainBox serves both viewing and collecting: it pays only when the chosen box
 * equals mainInt, then advances the stored day and disarms the screen. The prizes themselves go
 * into the preference store through playerPrefz.
 */
#include "game/economy/dailyBonus_UI.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/core/playerPrefz.h"
#include "game/missions/characterGameManager.h"

HALLPASS_COMPONENT(dailyBonus_UI, "dailyBonus_UI") {
    type.Field("boxesRects", &dailyBonus_UI::boxesRects)
        .Field("shineBox", &dailyBonus_UI::shineBox)
        .Field("iconName", &dailyBonus_UI::iconName)
        .Field("iconDetail", &dailyBonus_UI::iconDetail)
        .Field("dlArray", &dailyBonus_UI::dlArray)
        .Field("tick", &dailyBonus_UI::tick)
        .Field("tickLess", &dailyBonus_UI::tickLess)
        .Field("selectedRing", &dailyBonus_UI::selectedRing)
        .Field("canBeRewarded", &dailyBonus_UI::canBeRewarded)
        .Field("mainInt", &dailyBonus_UI::mainInt)
        .Op("functionSelectMainBox", &dailyBonus_UI::functionSelectMainBox)
        .Op("zbackButton_ref", &dailyBonus_UI::zbackButton_ref);
}

namespace {

void ShowTick(engine::GameObject* status, const engine::SpritePtr& tick) {
    if (!status) return;
    status->SetActive(true);
    if (auto* image = status->GetComponent<engine::Image>()) {
        image->sprite = tick;
        // Has to follow the sprite change, since the native size is taken from the sprite now set.
        image->SetNativeSize();
    }
}

// Grows a drink count by `by`, stopping at the top of the stored range.
void GrowItem(int32_t item, int32_t by) {
    // Added in 64 bits so the cap is applied to the true sum: 5 drinks plus 3 gives 8, and a count
    // near the maximum stops there.
    const int64_t sum = int64_t{playerPrefz::getThisItem(item)} + by;
    playerPrefz::setThisItem(item, static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
}

}  // namespace

// Gives null when the container is unset or the box index is out of range, so callers test the
// result before using it.
engine::GameObject* dailyBonus_UI::BoxPart(int box, int child) const {
    auto* boxes = boxesRects.get();
    if (!boxes || box < 0 || box >= boxes->childCount()) return nullptr;
    auto* part = boxes->GetChild(box)->GetChild(child);
    return part ? &part->gameObject() : nullptr;
}

void dailyBonus_UI::p_selectThis(int32_t num, bool canBe) {
    engine::Log::Debug("PPrefs_Value_" + std::to_string(num));
    canBeRewarded = canBe;
    // Runs before mainInt is set, so that opening the screen just views the box. With mainInt
    // already equal to num - 1, this call would collect the prize without a tap.
    functionSelectMainBox(num - 1);
    mainInt = num - 1;
    auto* boxes = boxesRects.get();
    // For day 3, boxes 0 and 1 get the tick, box 2 has its status object switched on with its
    // sprite unchanged, and the later boxes have theirs switched off.
    for (int i = 0; boxes && i < boxes->childCount(); ++i) {
        engine::GameObject* status = BoxPart(i, kStatusChild);
        if (!status) continue;
        if (i < num - 1)
            ShowTick(status, tick);
        else if (i == num - 1)
            status->SetActive(true);
        else
            status->SetActive(false);
    }
}

void dailyBonus_UI::functionSelectMainBox(int32_t n) {
    engine::Log::Debug("Main_Int" + std::to_string(mainInt));
    auto* boxes = boxesRects.get();
    if (!boxes) return;
    // Also protects the indexing of dlArray below, where only the upper bound is tested.
    if (n < 0 || n >= boxes->childCount()) {
        engine::Log::Error("dailyBonus_UI: no box " + std::to_string(n) + " (the screen has " +
                           std::to_string(boxes->childCount()) + ")");
        return;
    }
    auto* shines = shineBox.get();
    // Null when there is no shine for this box, so the shine container may have fewer children
    // than the box container.
    auto shine = [&](int i) -> engine::GameObject* {
        if (!shines || i >= shines->childCount()) return nullptr;
        return &shines->GetChild(i)->gameObject();
    };
    for (int i = 0; i < boxes->childCount(); ++i) {
        engine::GameObject* highlight = BoxPart(i, kHighlightChild);
        if (i != n) {
            if (highlight) highlight->SetActive(false);
            if (auto* s = shine(i)) s->SetActive(false);
            continue;
        }
        if (highlight) highlight->SetActive(true);
        if (auto* s = shine(i)) s->SetActive(true);
        if (n < static_cast<int>(dlArray.size())) {
            if (auto* t = iconName.get()) t->text = dlArray[n].title;
            if (auto* t = iconDetail.get()) t->text = dlArray[n].desc;
        }
        // True only for the armed box. Neither kNotFilled (1000) nor kCollected (100) matches an
        // index on a six-box screen, so before arming and after collecting a tap only views.
        if (n == mainInt) {
            GivePrize(n);
            ShowTick(BoxPart(n, kStatusChild), tick);
            // Undoes the highlight switched on above, so a collected box shows its tick without
            // it.
            if (highlight) highlight->SetActive(false);
            playerPrefz::setDailyInt();
            // Disarms the box: a second tap on it no longer matches mainInt, so the prize is not
            // paid and the day not advanced again.
            mainInt = kCollected;
        }
    }
}

void dailyBonus_UI::GivePrize(int32_t box) {
    engine::Log::Debug("howManyTimes********");
    engine::Log::Debug("n ====================  " + std::to_string(box));
    // Cases are zero-based, one below the day: day 4 arrives as 3 and adds 3 to item 2. Cash and
    // items accumulate with each cycle, while the weapon prize writes a flag, so receiving it
    // again changes nothing.
    switch (box) {
        case 0: playerPrefz::addCash(300); break;
        case 1: GrowItem(1, 3); break;
        case 2: playerPrefz::addCash(900); break;
        case 3: GrowItem(2, 3); break;
        case 4: playerPrefz::addCash(1500); break;
        case 5: playerPrefz::unlockThisWeapon(4); break;
        default: engine::Log::Error("dailyBonus_UI: box " + std::to_string(box) + " has no prize"); break;
    }
}

void dailyBonus_UI::zbackButton_ref() {
    // Does nothing when no characterGameManager instance is available.
    if (auto* bridge = characterGameManager::instance.get()) bridge->refreshWeapons();
}
