/*
 * Awake builds the layer mask and gives the line a second point; each Update casts a ray along the
 * up axis and moves that point to the hit distance, or to Range.
 */
#include "game/ai/LaserSight.h"

#include "engine/core/layers.h"
#include "engine/core/type_builder.h"
#include "engine/physics/physics2d.h"
#include "engine/render/renderers.h"

namespace DeriveriDid {

void LaserSight::Awake() {
    const int defaultLayer = engine::LayerMask::NameToLayer("Default");
    // A negative layer means the name was not found; shifting by it would be undefined, so the ray
    // then tests all layers.
    mask = defaultLayer >= 0 ? ~(1u << defaultLayer) : engine::Physics2D::kAllLayers;
    lineRenderer = GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* line = lineRenderer.get()) {
        if (line->positionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(1, {0, Range, 0});
    }
}

void LaserSight::Update() {
    engine::LineRenderer* line = lineRenderer.get();
    if (!line || !line->enabled()) return;
    const engine::Vector3 p = transform().position(), up = transform().up();
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, {up.x, up.y}, Range, mask);
    // Only point 1 moves; point 0 is never written here.
    line->SetPosition(1, {0, hit ? hit.distance : Range, 0});
}

}  // namespace DeriveriDid

HALLPASS_COMPONENT(DeriveriDid::LaserSight, "LaserSight") { type.Field("Range", &DeriveriDid::LaserSight::Range); }
