#include "game/services/CrossPromoScreen.h"

#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(CrossPromoScreen, "CrossPromoScreen") { type.Field("screen", &CrossPromoScreen::screen); }

void CrossPromoScreen::OnEnable() {
    if (auto* promo = CrossPromoClientController::Instance()) promo->ShowIcons(screen);
}
