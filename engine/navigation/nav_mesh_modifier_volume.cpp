/*
 * Registers the box component under its type name and makes its three fields reachable by name
 * through the type builder.
 */
#include "engine/navigation/nav_mesh_modifier_volume.h"

#include "engine/core/type_builder.h"

namespace engine {

HALLPASS_COMPONENT(NavMeshModifierVolume, "NavMeshModifierVolume") {
    type.Field("size", &NavMeshModifierVolume::size)
        .Field("center", &NavMeshModifierVolume::center)
        .Field("area", &NavMeshModifierVolume::area);
}

}  // namespace engine
