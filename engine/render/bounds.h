#pragma once
// An axis-aligned box in world space.
#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 size{0, 0, 0};

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    static Bounds MinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    bool operator==(const Bounds&) const = default;
};

// The world box around `local` (a box in the object's own axes) carried by `localToWorld`.
Bounds TransformBounds(const glm::mat4& localToWorld, const Bounds& local);

}  // namespace engine
