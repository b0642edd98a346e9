#pragma once
// The inventory screen: six weapon slots (the first is the boxing gloves) and the items (worn
// items and two energy drinks). A locked entry is bought with cash after a confirmation
// (shop_script_gen) or unlocked by a rewarded video; an unlocked weapon or worn item is equipped
// and unequipped here. Entries are shown by zero-based index; stored keys use the number
// index + 1. An unequipped weapon is stored as index + 100, which matches no weapon.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/SingletonRef.h"

class highSchool_Inventory : public engine::Component {
public:
    enum class typeItem { single = 0, multiple = 1 };

    struct weaponDescs {
        std::string itemName;
        float opt1 = 0, opt2 = 0, opt3 = 0;  // 0..10, shown as bars
        std::string desc;

        static void Describe(engine::RecordFields<weaponDescs>& f) {
            f("itemName", &weaponDescs::itemName)("opt1", &weaponDescs::opt1)("opt2", &weaponDescs::opt2)(
                "opt3", &weaponDescs::opt3)("desc", &weaponDescs::desc);
        }
    };
    struct itemDescs {
        std::string itemName;
        std::string desc;

        static void Describe(engine::RecordFields<itemDescs>& f) {
            f("itemName", &itemDescs::itemName)("desc", &itemDescs::desc);
        }
    };
    struct uidetail {
        engine::Ref<engine::Text> WeaponName, WeaponDetail;
        engine::Ref<engine::Image> opt1, opt2, opt3;
        engine::Ref<engine::Text> ItemName, ItemDetail;

        static void Describe(engine::RecordFields<uidetail>& f) {
            f("WeaponName", &uidetail::WeaponName)("WeaponDetail", &uidetail::WeaponDetail)("opt1", &uidetail::opt1)(
                "opt2", &uidetail::opt2)("opt3", &uidetail::opt3)("ItemName", &uidetail::ItemName)(
                "ItemDetail", &uidetail::ItemDetail);
        }
    };

    static constexpr int kWeaponBoxes = 6;  // the item boxes follow them
    static constexpr int32_t kUnequipOffset = 100;

    static inline SingletonRef<highSchool_Inventory> instance;  // set at creation
    // Survive scene reloads until the process ends.
    static inline int32_t CategoryState = 0;  // 0 weapons, 1 items
    static inline int32_t currentWeaponIndex = 0;
    static inline int32_t currentItemIndex = 0;

    // --- scene data ---------------------------------------------------------------------------
    engine::SpritePtr selectionRing;
    engine::Ref<engine::Image> glowImage;
    std::vector<int32_t> arrayPricesWeapons, arrayPricesItems;
    engine::Ref<engine::GameObject> buttonBuy, buttonEquip, buttonEquipped, WatchVideo;
    engine::Ref<engine::Text> buttonBuyPrice;
    engine::Ref<engine::Text> drinkQntytext1, drinkQntytext2;
    engine::Ref<engine::Transform> WeaponBoxes;  // child 1 of each box: its selection image
    std::vector<engine::Ref<engine::GameObject>> weaponObjects;  // previews, in box order
    std::vector<weaponDescs> weaponDetails;
    std::vector<itemDescs> itemDetails;
    std::vector<typeItem> itemsTypes;
    uidetail UI_Things;
    engine::Ref<engine::GameObject> CASH_CANVAS;  // shown when the player cannot afford; may be empty

    // --- lifecycle ----------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // --- operations (buttons) -----------------------------------------------------------------
    void function_category(int32_t n);
    void function_weaponBoxes(int32_t n);
    void function_itemBoxes(int32_t n);
    void commonREFR();
    void refreshDetails(int32_t catg);
    void refreshButtons(int32_t catg);
    void setCategory(int32_t category);
    void buttonFunc_Buy();
    void buttonFunc_Equip();
    void buttonFunc_Equipped();
    void WatchVideoToUnLockWeapon();
    void WatchVideoReward();
    void PrintDrinksQnty();
    void zbackButton_ref();

private:
    void SelectBox(int32_t box);
    // The selected entry's number (index + 1) in the current category; 1 for any other category.
    int32_t SelectedNumber() const;
    static void Unlocked(int32_t category, int32_t number);
};

namespace engine {
template <>
struct EnumNames<highSchool_Inventory::typeItem> {
    static constexpr std::array<std::pair<const char*, highSchool_Inventory::typeItem>, 2> values{{
        {"single", highSchool_Inventory::typeItem::single}, {"multiple", highSchool_Inventory::typeItem::multiple},
    }};
};
}  // namespace engine
