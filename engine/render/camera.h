#pragma once
// A camera draws the scene in 3D from its transform, looking along its forward (+z) axis.
//   projection   perspective (vertical fieldOfView in degrees) or orthographic (orthographicSize
//                is half the view's height in world units); near and far clip planes
//   clearFlags   SolidColor: backgroundColor; Skybox: a gradient from skyColor overhead through
//                horizonColor to groundColor below; Depth: keeps what earlier cameras drew;
//                Nothing: keeps depth too
//   depth        cameras draw in increasing depth, those with a target texture before the screen's
//   cullingMask  the layers it shows (bit n for layer n; -1 every layer)
//   rect         its viewport, in fractions of the target: x, y, width, height
//   targetTexture  draws into that render texture instead of the screen
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/render/render_texture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::array<std::pair<const char*, CameraClearFlags>, 4> values{{
        {"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
        {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing},
    }};
};

class Camera : public Component {
public:
    // The distance at which a perspective camera's view height is measured (viewHeight).
    static constexpr float kTopDownDistance = 30;

    float fieldOfView = 60;  // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    Color skyColor{0.28f, 0.45f, 0.72f, 1};
    Color horizonColor{0.72f, 0.80f, 0.88f, 1};
    Color groundColor{0.36f, 0.34f, 0.30f, 1};
    int cullingMask = -1;
    Vector4 rect{0, 0, 1, 1};
    RenderTexturePtr targetTexture;

    // World units across the picture's height: 2 x orthographicSize, or what the field of view
    // spans at kTopDownDistance.
    float viewHeight() const;
    // Whether the camera shows objects of `layer`.
    bool Shows(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }
    // Projection and view for a target of `aspect` (width over height).
    glm::mat4 projectionMatrix(float aspect) const;
    glm::mat4 worldToCameraMatrix() const;
    // A world point on a target of width x height pixels (origin bottom-left, z the depth 0..1);
    // z outside 0..1 when the point is not in view.
    Vector3 WorldToScreenPoint(const Vector3& world, int width, int height) const;

    // The first enabled camera on an active object tagged "MainCamera"; nullptr when there is none.
    static Camera* main();
};

}  // namespace engine
