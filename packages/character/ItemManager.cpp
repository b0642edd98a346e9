/*
 * Keeps a character's item stacks and worn equipment, and hands weapons to its MeleeManager and
 * ShooterManager. Ids are looked up through Definition; stacks live in held_, worn ids in
 * equipped_, and the weapon in hand of either kind in meleeId_ and shooterId_. AddItem can lead
 * straight into EquipItem, and RemoveItem calls UnequipItem when the last piece goes, so a worn
 * item does not outlast its stack. UseItem takes one piece first, then passes health to the
 * HealthController and stamina to the ThirdPersonController.
 */
#include "packages/character/ItemManager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "packages/character/HealthController.h"
#include "packages/character/MeleeManager.h"
#include "packages/character/MeleeWeapon.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ShooterWeapon.h"
#include "packages/character/ThirdPersonController.h"

HALLPASS_COMPONENT(character::ItemManager, "ItemManager") {
    using I = character::ItemManager;
    type.Field("itemList", &I::itemList)
        .Field("startItems", &I::startItems)
        .Field("onUseItem", &I::onUseItem)
        .Op("UseItem", &I::UseItem)
        .Op("EquipItem", &I::EquipItem)
        .Op("UnequipItem", &I::UnequipItem)
        .Op("AddItemById", &I::AddItemById);
}

namespace character {

namespace {
std::string Who(const engine::Component& c) { return "ItemManager on '" + c.transform().Path() + "'"; }
}  // namespace

void ItemManager::Start() {
    // A second call must not hand out the start items again.
    if (started_) return;
    started_ = true;
    for (const ItemReference& r : startItems) AddItem(r);
}

// The pointer leads into itemList, so it holds only until that list is changed. When two entries
// share an id, the first wins.
const ItemDefinition* ItemManager::Definition(int id) const {
    for (const auto& d : itemList)
        if (d.id == id) return &d;
    return nullptr;
}

int ItemManager::ItemAmount(int id) const {
    for (const auto& h : held_)
        if (h.id == id) return h.amount;
    return 0;
}

bool ItemManager::AddItem(const ItemReference& item) {
    const ItemDefinition* def = Definition(item.id);
    if (!def) {
        engine::Log::Error(Who(*this) + ": no item with id " + std::to_string(item.id) + " in its item list");
        return false;
    }
    if (item.amount < 1) {
        engine::Log::Error(Who(*this) + ": cannot add " + std::to_string(item.amount) + " of item " +
                           std::to_string(item.id));
        return false;
    }
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.id == item.id; });
    // Inserting may move the vector's storage, so `it` is taken anew from insert.
    if (it == held_.end()) it = held_.insert(held_.end(), Held{item.id, 0});
    const int cap = std::max(1, def->maxStack);
    // Summed as long long, so a huge amount cannot overflow int before the cap applies. With a cap
    // of 99, 95 held plus 10 gives 105 and is stored as 99; the surplus is dropped and the call
    // still returns true.
    it->amount = int(std::min<long long>(cap, (long long)it->amount + item.amount));
    if (item.autoEquip) EquipItem(item.id);
    return true;
}

bool ItemManager::RemoveItem(int id, int amount) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.id == id; });
    if (it == held_.end() || it->amount <= 0 || amount < 1) return false;
    // Asking for more than is held empties the stack: 3 held and 5 asked leaves 0, and the call
    // returns true.
    it->amount -= std::min(amount, it->amount);
    if (it->amount == 0) {
        // Taken off before the stack goes; UnequipItem itself does not touch held_, so `it` is
        // still good for the erase.
        UnequipItem(id);
        held_.erase(it);
    }
    return true;
}

bool ItemManager::UseItem(int id) {
    const ItemDefinition* def = Definition(id);
    if (!def) {
        engine::Log::Error(Who(*this) + ": no item with id " + std::to_string(id) + " in its item list");
        return false;
    }
    if (def->type != ItemType::Consumable || !HasItem(id)) return false;
    auto* health = GetComponent<HealthController>();
    if (health && health->isDead()) return false;
    // This may erase the stack, but `def` points into itemList and stays usable below.
    RemoveItem(id, 1);
    if (health && def->health > 0) health->ChangeHealth(def->health);
    if (auto* motor = GetComponent<ThirdPersonController>(); motor && def->stamina > 0) motor->RestoreStamina(def->stamina);
    onUseItem.Invoke();
    return true;
}

// Null has two causes: an empty path, which is allowed and silent, and a path that is not found,
// which logs an error. EquipItem carries on in both cases, and a weapon without an object leaves
// the manager's weapon null.
engine::GameObject* ItemManager::EquipObject(const ItemDefinition& def) const {
    if (def.equipPath.empty()) return nullptr;
    engine::Transform* t = transform().Find(def.equipPath);
    if (!t) {
        engine::Log::Error(Who(*this) + ": item " + std::to_string(def.id) + " shows '" + def.equipPath +
                           "', which is not under the character");
        return nullptr;
    }
    return &t->gameObject();
}

bool ItemManager::EquipItem(int id) {
    const ItemDefinition* def = Definition(id);
    if (!def) {
        engine::Log::Error(Who(*this) + ": no item with id " + std::to_string(id) + " in its item list");
        return false;
    }
    if (!HasItem(id) || def->type == ItemType::Consumable || def->type == ItemType::Ammo) return false;
    // One weapon of a kind in hand: the one held before is put away.
    if (def->type == ItemType::MeleeWeapon && meleeId_ >= 0 && meleeId_ != id) UnequipItem(meleeId_);
    // Melee weapons and shooters are tracked apart, so one of each can be equipped together;
    // wearables replace nothing.
    if (def->type == ItemType::Shooter && shooterId_ >= 0 && shooterId_ != id) UnequipItem(shooterId_);
    engine::GameObject* shown = EquipObject(*def);
    if (shown) shown->SetActive(true);
    if (def->type == ItemType::MeleeWeapon) {
        meleeId_ = id;
        if (auto* melee = GetComponent<MeleeManager>())
            melee->weapon = shown ? shown->GetComponentInChildren<MeleeWeapon>(true) : nullptr;
    }
    if (def->type == ItemType::Shooter) {
        shooterId_ = id;
        if (auto* shooter = GetComponent<ShooterManager>())
            shooter->weapon = shown ? shown->GetComponentInChildren<ShooterWeapon>(true) : nullptr;
    }
    // Equipping a worn item again must not list it twice, because UnequipItem erases a single
    // entry.
    if (!IsEquipped(id)) equipped_.push_back(id);
    return true;
}

void ItemManager::UnequipItem(int id) {
    auto it = std::find(equipped_.begin(), equipped_.end(), id);
    if (it == equipped_.end()) return;
    // Erased before the lookup, so the id is no longer worn even if its definition has left
    // itemList.
    equipped_.erase(it);
    const ItemDefinition* def = Definition(id);
    if (!def) return;
    if (engine::GameObject* shown = EquipObject(*def)) shown->SetActive(false);
    // Only the weapon in hand clears the manager's weapon, which puts MeleeManager back on its
    // unarmed values.
    if (def->type == ItemType::MeleeWeapon && meleeId_ == id) {
        meleeId_ = -1;
        if (auto* melee = GetComponent<MeleeManager>()) melee->weapon = nullptr;
    }
    if (def->type == ItemType::Shooter && shooterId_ == id) {
        shooterId_ = -1;
        if (auto* shooter = GetComponent<ShooterManager>()) shooter->weapon = nullptr;
    }
}

bool ItemManager::IsEquipped(int id) const { return std::find(equipped_.begin(), equipped_.end(), id) != equipped_.end(); }

}  // namespace character
