/*
 * Keeps a list of the current World's map items and looks after the icons that maps made for each.
 * An item joins the list in Awake and is not taken out by hand: once destroyed its reference reads
 * empty, and EndFrame sweeps it later. MiniMap walks the list through MapItems and adds to an
 * item's icons, which the item hides or destroys along with itself.
 */
#include "packages/minimap/MapItem.h"

#include <algorithm>

#include "engine/core/subsystem.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "packages/minimap/MiniMap.h"

HALLPASS_COMPONENT(minimap::MapItem, "MapItem") {
    using M = minimap::MapItem;
    type.Field("icon", &M::icon)
        .Field("iconColor", &M::iconColor)
        .Field("size", &M::size)
        .Field("sizeInWorld", &M::sizeInWorld)
        .Field("rotateWithObject", &M::rotateWithObject)
        .Field("clampToBorder", &M::clampToBorder)
        .Field("fullMapOnly", &M::fullMapOnly)
        .Field("visible", &M::visible)
        .Op("Show", &M::Show)
        .Op("Hide", &M::Hide)
        .Op("DestroyItem", &M::DestroyItem);
}

namespace minimap {

namespace {
// The items of one World: a subsystem, so a new World starts with none.
class MapItemRegistry final : public engine::Subsystem {
public:
    std::vector<engine::Ref<MapItem>> items;
    size_t livePassAt = 0;
    void EndFrame() override {
        // Drop the destroyed now and then, not on every frame.
        if (items.size() < 64 || items.size() < 2 * livePassAt) return;
        items.erase(std::remove_if(items.begin(), items.end(), [](const engine::Ref<MapItem>& r) { return !r; }),
                    items.end());
        livePassAt = items.size();
    }
};
engine::SubsystemRegistrar registrar{"minimap items", 90, [](engine::World&) { return std::make_unique<MapItemRegistry>(); }};

MapItemRegistry* Registry() {
    engine::World* w = engine::World::TryCurrent();
    return w ? w->GetSubsystem<MapItemRegistry>() : nullptr;
}
}  // namespace

// Hands out the live list, or a lasting empty one without a World. A waking item can reallocate
// it, so a loop over it must not create items.
const std::vector<engine::Ref<MapItem>>& MapItems() {
    static const std::vector<engine::Ref<MapItem>> none;
    MapItemRegistry* r = Registry();
    return r ? r->items : none;
}

void MapItem::Awake() {
    if (MapItemRegistry* r = Registry()) r->items.emplace_back(*this);
}

engine::GameObject* MapItem::IconOn(const MiniMap& map) const {
    for (const Icon& i : icons_)
        if (i.map == map.slot()) return i.object.get();
    return nullptr;
}

// Hides the icons at once, without waiting for the next Refresh of a map.
void MapItem::OnDisable() {
    for (Icon& i : icons_)
        if (engine::GameObject* o = i.object.get()) o->SetActive(false);
}

void MapItem::OnDestroy() {
    for (Icon& i : icons_)
        if (engine::GameObject* o = i.object.get()) engine::Destroy(o);
    icons_.clear();
}

void MapItem::DestroyItem() {
    // Cleared first, so a Refresh that still meets this item makes no new icons for it.
    visible = false;
    OnDestroy();
    engine::Destroy(this);
}

}  // namespace minimap
