#pragma once
// A light. The top-down picture uses directional lights to tint the ground and shows point and spot
// lights as a glow of their range.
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
};

}  // namespace engine
