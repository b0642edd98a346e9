/*
 * Calls Reaction without the event's data; a component enabled after the stage has begun gets no
 * call for it, since past events are not replayed.
 */
#include "game/rounds/listeners/PreperationStart.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void PreperationStart::OnEnable() { registration_.Register(*this); }
void PreperationStart::OnDisable() { registration_.Unregister(); }
void PreperationStart::OnPreperationStart(const Events::PreperationStartEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::PreperationStart, "PreperationStart") {
    type.Field("Reaction", &RoundManager::PreperationStart::Reaction);
}
