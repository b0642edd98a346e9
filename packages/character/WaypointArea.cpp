/*
 * Looks up route points by index, wrapping round the object's children.
 */
#include "packages/character/WaypointArea.h"

#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(character::WaypointArea, "WaypointArea") {}

namespace character {

engine::Vector3 WaypointArea::Point(int i) const {
    const int n = count();
    // An empty route answers with its own position, which also avoids % 0.
    if (n == 0) return transform().position();
    // With 4 points, -1 gives 3 and 5 gives 1.
    return transform().GetChild(((i % n) + n) % n)->position();
}

}  // namespace character
