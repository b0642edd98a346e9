#pragma once
// The sword carousel: swords shown one at a time, bought with cash after a confirmation
// ("GUNS" + index) and selected ("currentSword"); a selected sword's damage and stamina cost go
// to the player bridge.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class shop_script : public engine::Component {
public:
    struct weaponS {
        int32_t damage = 0;
        int32_t staminaCost = 0;

        static void Describe(engine::RecordFields<weaponS>& f) {
            f("damage", &weaponS::damage)("staminaCost", &weaponS::staminaCost);
        }
    };

    // --- scene data ---------------------------------------------------------------------------
    engine::Ref<engine::Transform> listWeapons;  // children: the swords
    std::vector<int32_t> pricesWeapons;
    std::vector<weaponS> weaponInfo;
    engine::Ref<engine::GameObject> buyButton, selectButton, selected, buyPanel;
    engine::Ref<engine::Text> buyText, buyMSG, myCash;
    engine::Ref<engine::Image> imgDamage, imgStamina;
    std::vector<engine::Ref<engine::GameObject>> listShop;  // hidden by the back button
    int32_t currentItem = 0;

    void Start() override;

    void left();
    void right();
    void buyButtonFunc();
    void buyButtonNo();
    void buyButtonYes();
    void SELECT_THIS();
    void giveReward();
    void backButton();

private:
    void ShowItem(int32_t x);
    void RefreshCash();
    int32_t Count() const;
};
