/*
 * Works out the box a sprite fills, first in its own space and then in the world, and registers
 * the component's fields.
 */
#include "engine/core/type_builder.h"
#include "engine/platform/texture.h"
#include "engine/render/renderers.h"
#include "engine/ui/sprite_asset.h"

namespace engine {

// The pivot is a fraction of the size: 200 x 100 pixels at 100 per unit, pivot (0.5, 0.5), spans
// (-1, -0.5) to (1, 0.5).
Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return {};
    const float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100;
    const Vector2 size = SpriteSize(*sprite) / ppu;
    const Vector2 pivot = sprite->pivot();
    const Vector3 lo{-pivot.x * size.x, -pivot.y * size.y, 0};
    return Bounds::MinMax(lo, lo + Vector3{size.x, size.y, 0});
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return {transform().position(), {0, 0, 0}};
    return TransformBounds(transform().localToWorldMatrix(), localBounds());
}

HALLPASS_COMPONENT(SpriteRenderer, "SpriteRenderer") {
    type.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace engine
