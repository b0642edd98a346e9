/*
 * Ties a screen's enable and disable to presenters that are looked up at the moment of use and
 * skipped when absent. The two flags are read on both sides, so what OnEnable shows through them
 * OnDisable puts away. The icon panel is only asked to show; nothing here hides it.
 */
#include "game/services/CrossPromoScreen.h"

#include "engine/core/type_builder.h"
#include "game/services/CrossPromoBanner.h"
#include "game/services/adsController.h"

HALLPASS_COMPONENT(CrossPromoScreen, "CrossPromoScreen") {
    type.Field("screen", &CrossPromoScreen::screen)
        .Field("banner", &CrossPromoScreen::banner)
        .Field("newGames", &CrossPromoScreen::newGames);
}

void CrossPromoScreen::OnEnable() {
    if (auto* promo = CrossPromoClientController::Instance()) promo->ShowIcons(screen);
    // The banner's panel stays inactive until its pictures arrive; this only lets it be seen.
    if (banner) {
        if (auto* strip = CrossPromoBanner::Instance()) strip->ShowCrossPromoBanner();
    }
    if (newGames) {
        if (auto* holder = adsController::instance()) holder->newGameActive(true);
    }
}

void CrossPromoScreen::OnDisable() {
    if (banner) {
        if (auto* strip = CrossPromoBanner::Instance()) strip->HideCrossPromoBanner();
    }
    if (newGames) {
        if (auto* holder = adsController::instance()) holder->newGameActive(false);
    }
}
