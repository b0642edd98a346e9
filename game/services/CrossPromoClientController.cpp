#include "game/services/CrossPromoClientController.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

HALLPASS_COMPONENT(CrossPromoClientController, "CrossPromoClientController") {
    type.Field("_CrossPromoPannel", &CrossPromoClientController::_CrossPromoPannel)
        .Field("HideFlag", &CrossPromoClientController::HideFlag)
        .Op("HideIcons", &CrossPromoClientController::HideIcons);
}

CrossPromoClientController* CrossPromoClientController::Instance() { return Registered(); }

void CrossPromoClientController::Awake() {
    if (auto* registered = Registered(); registered && registered != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = static_cast<engine::Component*>(this);
    engine::DontDestroyOnLoad(&gameObject());
    HideFlag = false;
}

void CrossPromoClientController::HideIcons() {
    if (auto* panel = _CrossPromoPannel.get()) panel->transform().SetLocalScale({0, 0, 0});
}
