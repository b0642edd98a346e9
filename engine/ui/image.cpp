#include "engine/ui/image.h"

#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

HALLPASS_COMPONENT(Image, "Image") {
    type.Base<Graphic>()
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
