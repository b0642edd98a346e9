#pragma once
// Something the minimap shows: an icon (a sprite in a colour) at its object's place on every map.
// It can be hidden and shown again, and destroyed (its icons go, its object stays). An item on an
// inactive object is not shown.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace minimap {

class MiniMap;

class MapItem : public engine::Component {
public:
    // --- settings (scene data) ----------------------------------------------------------------
    engine::SpritePtr icon;
    engine::Color iconColor = engine::Colors::white;
    engine::Vector2 size{20, 20};   // in the map's units (world units with sizeInWorld)
    bool sizeInWorld = false;       // a footprint (a building) that grows and shrinks with the zoom
    bool rotateWithObject = false;  // the icon turns with the object (a player's arrow)
    bool clampToBorder = false;     // off the map, shown at its edge (a mission marker)
    bool fullMapOnly = false;       // shown on the full map only
    bool visible = true;            // shown from the start

    // --- operations ---------------------------------------------------------------------------
    void Show() { visible = true; }
    void Hide() { visible = false; }
    // Takes the item off every map for good.
    void DestroyItem();
    bool isShown() const { return visible && isActiveAndEnabled(); }

    // The icon on `map` (nullptr before the map first drew it).
    engine::GameObject* IconOn(const MiniMap& map) const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class MiniMap;
    struct Icon {
        engine::SlotId map;
        engine::Ref<engine::GameObject> object;
    };
    std::vector<Icon> icons_;
};

// Every item of the current World, in the order they woke (destroyed ones read as empty).
const std::vector<engine::Ref<MapItem>>& MapItems();

}  // namespace minimap
