/*
 * Turns the needle each frame by the target's flattened forward direction; an empty target or
 * needle leaves the rotation as it was.
 */
#include "packages/minimap/MiniMapCompass.h"

#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"

HALLPASS_COMPONENT(minimap::MiniMapCompass, "MiniMapCompass") {
    using C = minimap::MiniMapCompass;
    type.Field("target", &C::target).Field("needle", &C::needle).Op("SetTarget", &C::SetTarget);
}

namespace minimap {

float MiniMapCompass::heading() const {
    const engine::Transform* t = target.get();
    if (!t) return 0;
    const engine::Vector3 f = t->forward();
    const float h = std::atan2(f.x, f.z) * 57.29578f;
    // atan2 gives -180 to 180 degrees, so facing -x comes out as -90 and becomes 270.
    return h < 0 ? h + 360 : h;
}

void MiniMapCompass::LateUpdate() {
    if (engine::RectTransform* n = needle.get(); n && target)
        n->transform().SetLocalRotation(engine::FromEuler({0, 0, -heading()}));
}

}  // namespace minimap
