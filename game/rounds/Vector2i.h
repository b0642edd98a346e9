#pragma once
// Two whole numbers, as the arena's sizes in tiles use them. In scene data {"X": 3, "Y": 3}.
#include <cstdint>
#include <string>

#include "engine/core/field_codec.h"

namespace RoundManager {

struct Vector2i {
    int32_t X = 0;
    int32_t Y = 0;

    Vector2i() = default;
    Vector2i(int32_t x, int32_t y) : X(x), Y(y) {}
    bool operator==(const Vector2i&) const = default;

    // "[Vector2i: X=3, Y=4]"
    std::string ToString() const {
        return "[Vector2i: X=" + std::to_string(X) + ", Y=" + std::to_string(Y) + "]";
    }

    static void Describe(engine::RecordFields<Vector2i>& f) { f("X", &Vector2i::X)("Y", &Vector2i::Y); }
};

}  // namespace RoundManager
