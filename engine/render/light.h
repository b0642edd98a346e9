#pragma once
// A light. One directional light (the first enabled) lights the scene along its forward axis and
// casts the shadow map (quality_settings.h decides its size, or none); point and spot lights light
// what lies within their range, fading to nothing at its edge; a spot light only inside its cone
// (spotAngle, degrees across) along its forward axis. The renderer takes the strongest few point
// and spot lights near the camera each frame.
#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };

template <>
struct EnumNames<LightType> {
    static constexpr std::array<std::pair<const char*, LightType>, 4> values{{
        {"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Area", LightType::Area},
    }};
};

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Colors::white;
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    bool shadows = true;  // the directional light casts the shadow map
};

// The scene's ambient light and fog (one set per World, put back to these values for each new one);
// a LightingSettings component in a scene sets them when it is enabled.
struct RenderSettings {
    static inline Color ambientLight{0.35f, 0.37f, 0.42f, 1};
    static inline bool fog = false;
    static inline Color fogColor{0.62f, 0.68f, 0.75f, 1};
    static inline float fogStartDistance = 30;
    static inline float fogEndDistance = 250;
    static void Reset();
};

class LightingSettings : public Component {
public:
    Color ambientLight{0.35f, 0.37f, 0.42f, 1};
    bool fog = false;
    Color fogColor{0.62f, 0.68f, 0.75f, 1};
    float fogStartDistance = 30;
    float fogEndDistance = 250;
    void OnEnable() override;
};

}  // namespace engine
