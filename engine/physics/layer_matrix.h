#pragma once
// The per-pair collision switch of the 32 named layers, shared by the 3D and 2D worlds. Every pair
// meets until switched off; the switch is symmetric.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/log.h"

namespace engine::physics_detail {

class LayerMatrix {
public:
    LayerMatrix() { meets_.fill(0xffffffffu); }

    static bool Valid(int a, int b) { return a >= 0 && a < 32 && b >= 0 && b < 32; }

    // False (with an error line naming `caller`) for a layer outside 0..31; nothing changes then.
    bool SetIgnored(int a, int b, bool ignore, const char* caller) {
        if (!Valid(a, b)) {
            Log::Error(std::string(caller) + ": layers must be 0..31, got " + std::to_string(a) + " and " +
                       std::to_string(b));
            return false;
        }
        if (ignore) {
            meets_[a] &= ~(1u << b);
            meets_[b] &= ~(1u << a);
        } else {
            meets_[a] |= 1u << b;
            meets_[b] |= 1u << a;
        }
        return true;
    }

    bool Ignored(int a, int b) const { return Valid(a, b) && !((meets_[a] >> b) & 1u); }
    // For the pair filters: any layer numbers, taken modulo 32.
    bool Meet(int a, int b) const { return (meets_[a & 31] >> (b & 31)) & 1u; }

private:
    std::array<uint32_t, 32> meets_;  // bit b of meets_[a]: layers a and b meet
};

}  // namespace engine::physics_detail
