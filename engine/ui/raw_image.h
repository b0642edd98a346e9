#pragma once
// A UI raw image: shows a render texture (what a camera with that target texture drew, such as the
// minimap) stretched over its rectangle and tinted by its colour; `uvRect` picks the part shown
// (x, y, width, height in fractions of the texture, from its bottom-left). Before any camera has
// drawn into the texture, or with none set, it is a plain rectangle of its colour.
//   {"type": "RawImage", "fields": {"texture": "minimap"}}   with the camera's "targetTexture": "minimap"
#include "engine/render/render_texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    RenderTexturePtr texture;
    Vector4 uvRect{0, 0, 1, 1};
};

}  // namespace engine
