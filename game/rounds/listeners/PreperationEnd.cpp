/*
 * Registers on enable, unregisters on disable and calls Reaction in between; the spelling in the
 * type and event names must match wherever they are used.
 */
#include "game/rounds/listeners/PreperationEnd.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void PreperationEnd::OnEnable() { registration_.Register(*this); }
void PreperationEnd::OnDisable() { registration_.Unregister(); }
void PreperationEnd::OnPreperationEnd(const Events::PreperationEndEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::PreperationEnd, "PreperationEnd") {
    type.Field("Reaction", &RoundManager::PreperationEnd::Reaction);
}
