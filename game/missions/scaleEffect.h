#pragma once
// A pulse: the object's x and y scale grow to `scl` in `time` seconds (linear) and shrink back,
// endlessly; z is left alone.
#include "engine/core/component.h"

class scaleEffect : public engine::Component {
public:
    float time = 1;
    float scl = 1.1f;

    void Start() override;
};
