#pragma once
// Character selection: browse the four characters (each with its vehicle), buy a locked one with
// cash or unlock it by a rewarded video, and select an owned one; the next gameplay spawns the
// character stored under "SelectedPlayer". "PLy" + index is 1 for an owned character.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/SingletonRef.h"

class PlayerSelection : public engine::Component {
public:
    static inline SingletonRef<PlayerSelection> instance;  // set at creation

    static constexpr const char* kOwnedPrefix = "PLy";
    static constexpr const char* kSelectedKey = "SelectedPlayer";
    static constexpr int32_t kCharacters = 4;

    // --- scene data ---------------------------------------------------------------------------
    int32_t count = 0;  // the character on show
    std::vector<engine::Ref<engine::GameObject>> player, vehicles;
    std::vector<std::string> playerName, playerDiscription;
    std::vector<int32_t> playerPrice;
    engine::Ref<engine::Button> next, prev;
    engine::Ref<engine::Text> cash, playernameText, playerdiscripText, plypriceTxt;
    engine::Ref<engine::GameObject> buyButton, selectButton, selectedButton, WatchVideo, PlayButton;
    engine::Ref<engine::GameObject> OutofCashPanel, RewardPanel;

    // --- lifecycle ----------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // --- operations (buttons) -----------------------------------------------------------------
    void Next();
    void Prev();
    void ChangeCharacter();
    void RefreshUI();
    void PlayerBuy();
    void SelectedPlayer();
    void OnWatchVideoBtnClick();
    void AwardPanelFalse();

    static bool Owned(int32_t index);
    // The stored selection, repaired to 0 (with a log line) when it names no character.
    static int32_t Selected();

private:
    void ShowPair(int32_t index, bool shown);
    void ShowPrice();
    bool OnShow() const { return count >= 0 && count < kCharacters; }
};
