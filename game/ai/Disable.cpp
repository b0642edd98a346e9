/*
 * Makes the header's inline ExecuteDisable available to scene data as an op.
 */
#include "game/ai/Disable.h"

#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(DeriveriDid::Disable, "Disable") { type.Op("ExecuteDisable", &DeriveriDid::Disable::ExecuteDisable); }
