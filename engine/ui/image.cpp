/*
 * Sizes an image's rectangle to its sprite and registers the fields of Image and RawImage, both on
 * top of Graphic's.
 */
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

#include "engine/core/type_builder.h"
#include "engine/platform/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_asset.h"

namespace engine {

void Image::SetNativeSize() {
    const SpritePtr& shown = activeSprite();
    auto* rt = GetComponent<RectTransform>();
    if (!shown || !rt) return;
    // Layout adds sizeDelta to the box between the anchors, so the anchors must meet for it to be
    // the whole size. A 64 x 32 pixel sprite then gives 64 x 32 canvas units, before any scaling.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = SpriteSize(*shown);
}

HALLPASS_COMPONENT(Image, "Image") {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("overrideSprite", &Image::overrideSprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Op("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine

namespace engine {

HALLPASS_COMPONENT(RawImage, "RawImage") {
    type.Base<Graphic>().Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine
