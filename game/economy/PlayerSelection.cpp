/*
 * Drives a character shop in which count, the index on show, decides what the widgets display and
 * what a purchase, a selection or a video reward acts on. Ownership and the selection live in the
 * preference store, and RefreshUI works out the buttons from them, so code that changes either
 * must call it afterwards. Start repairs the stored selection and count and sets up the four
 * pairs; Next and Prev then swap one pair for its neighbour. Cash is spent through playerPrefz,
 * which holds the balance.
 */
#include "game/economy/PlayerSelection.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/platform/player_prefs.h"
#include "game/core/playerPrefz.h"
#include "game/services/CrossPromoClientController.h"
#include "game/services/OrvoAdsManager.h"
#include "game/services/OrvoAnalyticsManager.h"

HALLPASS_COMPONENT(PlayerSelection, "PlayerSelection") {
    type.Field("count", &PlayerSelection::count)
        .Field("player", &PlayerSelection::player)
        .Field("vehicles", &PlayerSelection::vehicles)
        .Field("playerName", &PlayerSelection::playerName)
        .Field("playerDiscription", &PlayerSelection::playerDiscription)
        .Field("playerPrice", &PlayerSelection::playerPrice)
        .Field("next", &PlayerSelection::next)
        .Field("prev", &PlayerSelection::prev)
        .Field("cash", &PlayerSelection::cash)
        .Field("playernameText", &PlayerSelection::playernameText)
        .Field("playerdiscripText", &PlayerSelection::playerdiscripText)
        .Field("plypriceTxt", &PlayerSelection::plypriceTxt)
        .Field("buyButton", &PlayerSelection::buyButton)
        .Field("selectButton", &PlayerSelection::selectButton)
        .Field("selectedButton", &PlayerSelection::selectedButton)
        .Field("WatchVideo", &PlayerSelection::WatchVideo)
        .Field("PlayButton", &PlayerSelection::PlayButton)
        .Field("OutofCashPanel", &PlayerSelection::OutofCashPanel)
        .Field("RewardPanel", &PlayerSelection::RewardPanel)
        .Op("Next", &PlayerSelection::Next)
        .Op("Prev", &PlayerSelection::Prev)
        .Op("ChangeCharacter", &PlayerSelection::ChangeCharacter)
        .Op("RefreshUI", &PlayerSelection::RefreshUI)
        .Op("PlayerBuy", &PlayerSelection::PlayerBuy)
        .Op("SelectedPlayer", &PlayerSelection::SelectedPlayer)
        .Op("OnWatchVideoBtnClick", &PlayerSelection::OnWatchVideoBtnClick)
        .Op("AwardPanelFalse", &PlayerSelection::AwardPanelFalse);
}

namespace {

// An empty reference is skipped, so a widget left unassigned in the scene does not stop the rest
// of a refresh.
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (auto* p = o.get()) p->SetActive(shown);
}
void Interactable(const engine::Ref<engine::Button>& b, bool on) {
    if (auto* p = b.get()) p->interactable = on;
}
void LogString(const std::string& name) {
    // The ads manager is only tested, not used: without it no event is logged, even when analytics
    // exists.
    if (!OrvoAdsManager::Instance()) return;
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent(name);
}
std::string OwnedKey(int32_t index) { return playerPrefz::Key(PlayerSelection::kOwnedPrefix, index); }

// Bounds-checked lookup: null for an index outside the list, so scene lists shorter than
// kCharacters are tolerated. The pointer refers into the list and is good only until the list
// changes.
template <class T>
const T* At(const std::vector<T>& list, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

// Only the exact value 1 means owned, unlike the unlock flags in playerPrefz, where any non-zero
// value counts.
bool PlayerSelection::Owned(int32_t index) { return engine::PlayerPrefs::GetInt(OwnedKey(index)) == 1; }

int32_t PlayerSelection::Selected() {
    const int32_t selected = engine::PlayerPrefs::GetInt(kSelectedKey);
    // Valid values are 0 to 3. A stored 4 fails the test, is logged, overwritten with 0 and
    // returned as 0, so the next call finds a valid entry and stays quiet.
    if (selected >= 0 && selected < kCharacters) return selected;
    engine::Log::Error("PlayerSelection: stored \"" + std::string(kSelectedKey) + "\" = " + std::to_string(selected) +
                       " names no character; character 0 is selected");
    engine::PlayerPrefs::SetInt(kSelectedKey, 0);
    return 0;
}

// Set here so that the video reward callback can find the screen through the static reference.
void PlayerSelection::Awake() { instance = this; }

void PlayerSelection::OnEnable() { LogString("WeaponSelection_Next"); }

void PlayerSelection::Start() {
    if (auto* t = cash.get()) t->text = std::to_string(playerPrefz::getCash());
    if (auto* ads = OrvoAdsManager::Instance()) ads->hideBanner();
    if (auto* promo = CrossPromoClientController::Instance()) promo->HideIcons();
    Interactable(prev, false);
    // The selected character is always made owned. With the selection at 0, "PLy0" becomes 1,
    // which gives the player a first character without paying. It has to precede RefreshUI, which
    // reads ownership to choose the buttons.
    engine::PlayerPrefs::SetInt(OwnedKey(Selected()), 1);
    // count comes from scene data and may be out of range. It is put right before the loop below,
    // which would otherwise hide all four pairs.
    if (!OnShow()) {
        engine::Log::Error("PlayerSelection: character " + std::to_string(count) + " on show is not one of the " +
                           std::to_string(kCharacters) + "; showing character 0");
        count = 0;
    }
    // Sets all four pairs, so exactly one index is shown whatever the scene had active. Next and
    // Prev rely on this, as they touch only the old and the new pair.
    for (int32_t i = 0; i < kCharacters; ++i) ShowPair(i, i == count);
    ShowPrice();
    RefreshUI();
}

void PlayerSelection::RefreshUI() {
    if (const auto* name = At(playerName, count))
        if (auto* t = playernameText.get()) t->text = *name;
    if (const auto* desc = At(playerDiscription, count))
        if (auto* t = playerdiscripText.get()) t->text = *desc;
    // Owned and not owned are exclusive button sets: the first offers selecting, the second buying
    // or watching a video. Both branches set the same five objects, so nothing stays visible from
    // the previous character.
    if (Owned(count)) {
        Show(WatchVideo, false);
        Show(buyButton, false);
        Show(selectButton, true);
        // Play is offered only while the character on show is the stored selection. With 2
        // selected, browsing to an owned 1 shows the select button but no play button.
        const bool selected = engine::PlayerPrefs::GetInt(kSelectedKey) == count;
        Show(selectedButton, selected);
        Show(PlayButton, selected);
    } else {
        Show(WatchVideo, true);
        Show(buyButton, true);
        Show(PlayButton, false);
        Show(selectButton, false);
        Show(selectedButton, false);
    }
}

void PlayerSelection::Next() {
    // The last index is 3, so a step is allowed from 0, 1 and 2. From 2, pair 2 is hidden, count
    // becomes 3, and next is disabled because 3 < 3 is false.
    if (count > kCharacters - 2) {
        Interactable(next, false);
    } else {
        // Must come before count changes, as it hides the pair that is still on show;
        // ChangeCharacter later shows the new one.
        ShowPair(count, false);
        ++count;
        ShowPrice();
        Interactable(prev, true);
        Interactable(next, count < kCharacters - 1);
        ChangeCharacter();
    }
    RefreshUI();
}

void PlayerSelection::Prev() {
    // Mirror of Next: from 1, count becomes 0 and prev is disabled; a call at 0 only disables the
    // button again.
    if (count < 1) {
        Interactable(prev, false);
    } else {
        ShowPair(count, false);
        --count;
        ShowPrice();
        Interactable(next, true);
        Interactable(prev, count > 0);
        ChangeCharacter();
    }
    RefreshUI();
}

// Only shows the current pair; hiding the former one is up to the caller.
void PlayerSelection::ChangeCharacter() { ShowPair(count, true); }

// The two lists are looked up separately, so a character without a vehicle entry still appears.
void PlayerSelection::ShowPair(int32_t index, bool shown) {
    if (const auto* p = At(player, index)) Show(*p, shown);
    if (const auto* v = At(vehicles, index)) Show(*v, shown);
}

void PlayerSelection::ShowPrice() {
    if (const auto* price = At(playerPrice, count))
        if (auto* t = plypriceTxt.get()) t->text = std::to_string(*price);
}

void PlayerSelection::PlayerBuy() {
    LogString("PlayerBuy");
    const int32_t* price = At(playerPrice, count);
    // An owned character is never paid for again (a second tap in the frame of a purchase).
    if (!price || Owned(count)) return;
    // The store holds the balance; the text may be stale after spending elsewhere.
    if (!playerPrefz::deductCash(*price)) {
        engine::Log::Debug("Out of Cashhhhhhhhh");
        Show(OutofCashPanel, true);
        return;
    }
    // Ownership is written only after the payment succeeded, and before RefreshUI, which reads it
    // back to swap the buttons.
    engine::PlayerPrefs::SetInt(OwnedKey(count), 1);
    Show(buyButton, false);
    Show(selectButton, true);
    if (auto* t = cash.get()) t->text = std::to_string(playerPrefz::getCash());
    RefreshUI();
}

// Expects the character on show to be owned; RefreshUI keeps to this by hiding the select button
// for the others.
void PlayerSelection::SelectedPlayer() {
    if (OrvoAdsManager::Instance())
        if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent(OrvoAnalyticsEvent::PlayerSelect);
    engine::PlayerPrefs::SetInt(kSelectedKey, count);
    RefreshUI();
}

void PlayerSelection::OnWatchVideoBtnClick() {
    auto* ads = OrvoAdsManager::Instance();
    if (!ads) return;
    LogString("WatchVideoUnlock_Character");
    // The callback captures nothing and looks the screen up when the result arrives, since the
    // component may be gone by then. Any state other than the completed one grants nothing.
    ads->ShowRewardedVideo(PlaceholderName::MainMenuRewarded, [](std::string state, std::string) {
        if (state != OrvoAdsManager::kRewardCompleteState) return;
        // The character on show when the reward arrives, as long as the screen is there.
        auto* self = instance.get();
        if (!self || !self->OnShow()) return;
        engine::PlayerPrefs::SetInt(OwnedKey(self->count), 1);
        self->RefreshUI();
    });
}

void PlayerSelection::AwardPanelFalse() { Show(RewardPanel, false); }
