#pragma once
// The character's inventory. Items are known by id from the character's item list (scene data):
// what kind each is, how many stack, what a drink restores and which object under the character
// shows it when equipped. AddItem takes an id with an amount and may equip it at once; an id the
// list does not know is an error line and adds nothing.
//
//   "itemList": [{"id": 1, "name": "Energy drink", "type": "Consumable", "health": 50, "maxStack": 99},
//                {"id": 3, "name": "Sword", "type": "MeleeWeapon", "equipPath": "Hand/Sword"},
//                {"id": 8, "name": "Cap", "type": "Wearable", "equipPath": "Head/Cap"}]
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/field_codec.h"
#include "packages/character/Bounded.h"

namespace character {

enum class ItemType { Consumable, MeleeWeapon, Shooter, Wearable, Ammo };

}  // namespace character

template <>
struct engine::EnumNames<character::ItemType> {
    static constexpr std::array<std::pair<const char*, character::ItemType>, 5> values{{
        {"Consumable", character::ItemType::Consumable}, {"MeleeWeapon", character::ItemType::MeleeWeapon},
        {"Shooter", character::ItemType::Shooter}, {"Wearable", character::ItemType::Wearable},
        {"Ammo", character::ItemType::Ammo},
    }};
};

namespace character {

struct ItemDefinition {
    int id = 0;
    std::string name;
    ItemType type = ItemType::Consumable;
    int maxStack = 1;
    Amount health = 0;   // a consumable's health restored
    Amount stamina = 0;  // a consumable's stamina restored
    std::string equipPath;  // the object under the character shown while equipped
    static void Describe(engine::RecordFields<ItemDefinition>& f) {
        f("id", &ItemDefinition::id)("name", &ItemDefinition::name)("type", &ItemDefinition::type);
        f("maxStack", &ItemDefinition::maxStack)("health", &ItemDefinition::health);
        f("stamina", &ItemDefinition::stamina)("equipPath", &ItemDefinition::equipPath);
    }
};

// An item to give: by id, with an amount, equipped at once or not.
struct ItemReference {
    int id = 0;
    int amount = 1;
    bool autoEquip = false;
    static void Describe(engine::RecordFields<ItemReference>& f) {
        f("id", &ItemReference::id)("amount", &ItemReference::amount)("autoEquip", &ItemReference::autoEquip);
    }
};

class ItemManager : public engine::Component {
public:
    // --- settings (scene data) ----------------------------------------------------------------
    std::vector<ItemDefinition> itemList;
    std::vector<ItemReference> startItems;  // given when first enabled
    engine::EventList onUseItem;           // after a consumable was used

    // --- inventory ----------------------------------------------------------------------------
    // Gives `item.amount` of item `item.id` (up to its stack); equips it when `autoEquip`. False
    // (with an error line) for an unknown id or an amount below 1.
    bool AddItem(const ItemReference& item);
    // Uses one of a consumable: its health and stamina go to the character. False when there is
    // none, or the item is not a consumable.
    bool UseItem(int id);
    // Removes up to `amount`; false when it had none.
    bool RemoveItem(int id, int amount = 1);
    int ItemAmount(int id) const;
    bool HasItem(int id) const { return ItemAmount(id) > 0; }

    // --- equipment ----------------------------------------------------------------------------
    // Shows the item's object, and for a weapon makes it the one the character fights with (the
    // weapon equipped before is put away). False when it is not owned or cannot be worn.
    bool EquipItem(int id);
    void UnequipItem(int id);
    bool IsEquipped(int id) const;
    int equippedMeleeWeapon() const { return meleeId_; }

    const ItemDefinition* Definition(int id) const;

    // By operation name: one of item `id`.
    void AddItemById(int id) { AddItem({id, 1, false}); }

    void Start() override;

private:
    struct Held {
        int id;
        int amount;
    };
    engine::GameObject* EquipObject(const ItemDefinition& def) const;
    std::vector<Held> held_;
    std::vector<int> equipped_;
    int meleeId_ = -1;
    int shooterId_ = -1;
    bool started_ = false;
};

}  // namespace character

