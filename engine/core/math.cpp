/*
 * Converts between Euler angles, axes and quaternions, and steps or blends values. Angles cross
 * this interface in degrees and are turned into radians only for the math calls. FromEuler and
 * ToEuler must agree on one rotation order, or a round trip would change the rotation.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Degrees per radian: divide by it to get radians, multiply to get degrees.
constexpr float kDeg = 180.0f / 3.14159265358979323846f;

float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -90 stays -90 and becomes 270 here.
    if (w < 0) w += 360.0f;
    if (w >= 360.0f - 1e-4f) w = 0;  // keep 359.99998 from showing up for 0
    return w;
}
}  // namespace

Quaternion FromEuler(const Vector3& e) {
    const Quaternion qx = glm::angleAxis(e.x / kDeg, Vector3{1, 0, 0});
    const Quaternion qy = glm::angleAxis(e.y / kDeg, Vector3{0, 1, 0});
    const Quaternion qz = glm::angleAxis(e.z / kDeg, Vector3{0, 0, 1});
    // The rightmost factor acts first: z, then x, then y.
    return qy * qx * qz;
}

Vector3 ToEuler(const Quaternion& q) {
    // Rotation matrix R = Ry * Rx * Rz, read row-major: m[row][col].
    const glm::mat3 r = glm::mat3_cast(glm::normalize(q));
    auto m = [&](int row, int col) { return r[col][row]; };
    // Rounding can push the sine just past 1, where asin would give NaN.
    const float sx = std::clamp(-m(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m(0, 2), m(2, 2));
        z = std::atan2(m(1, 0), m(1, 1));
    } else {  // looking straight up or down: roll folds into yaw
        // Here cos x is almost 0, so both arguments of the usual atan2 calls vanish and yaw and
        // roll cannot be told apart.
        y = std::atan2(-m(2, 0), m(0, 0));
        z = 0;
    }
    return {Wrap360(x * kDeg), Wrap360(y * kDeg), Wrap360(z * kDeg)};
}

Quaternion NormalizedRotation(const Quaternion& q) {
    const float length = glm::length(q);
    // Written as a negated test so that a NaN length also gives the identity.
    if (!(length > 1e-12f) || !std::isfinite(length)) return kIdentity;
    return q / length;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) { return glm::angleAxis(degrees / kDeg, glm::normalize(axis)); }

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) return kIdentity;
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // A forward parallel to up leaves no sideways direction. With both at (0, 1, 0) this gives
    // (-1, 0, 0); the x axis serves when forward lies along z too.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3{0, 0, 1}, f);
    if (glm::length(r) < 1e-6f) r = Vector3{1, 0, 0};
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence abs; min keeps acos within its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kDeg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and a limit of 30, the fraction is 1/3; the cap at 1 prevents
    // overshooting.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    // Also covers a zero distance, which would divide by zero below.
    if (len <= maxDistance || len < 1e-9f) return target;
    return current + d / len * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// floor makes negative input wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp catches rounding
// at the ends.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

}  // namespace engine
