/*
 * Registers one op that passes the component's whole object, not just the component, to
 * engine::Destroy.
 */
#include "game/ai/Destroy.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace DeriveriDid {

void Destroy::ExecuteDestroy() { engine::Destroy(&gameObject()); }

}  // namespace DeriveriDid

HALLPASS_COMPONENT(DeriveriDid::Destroy, "Destroy") { type.Op("ExecuteDestroy", &DeriveriDid::Destroy::ExecuteDestroy); }
