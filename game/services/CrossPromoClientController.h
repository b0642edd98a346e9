#pragma once
// The cross-promotion icon presenter, as the game sees it: its Instance (empty when none is
// loaded) and HideIcons, which collapses the icon panel at once. The first presenter wins; a
// later one destroys its own object.
//
// The promotion client is not attached yet: HideIcons collapses the panel when the scene names one.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class CrossPromoClientController : public engine::Component {
public:
    static CrossPromoClientController* Instance();

    void Awake() override;

    // Collapses the icon panel (scale zero); repeated calls leave it collapsed.
    void HideIcons();

    engine::Ref<engine::GameObject> _CrossPromoPannel;
    bool HideFlag = false;  // the player closed the icons

private:
    // Held as a plain component handle and checked by type on use: a handle kept from an earlier
    // World must never be read as this type.
    static inline engine::Ref<engine::Component> _instance;
    static CrossPromoClientController* Registered() { return dynamic_cast<CrossPromoClientController*>(_instance.get()); }
};
