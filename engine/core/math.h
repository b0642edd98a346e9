#pragma once
// Vector and rotation types of the runtime. Rotations are quaternions; Euler angles are in degrees,
// yaw about the vertical (y) axis, applied in the order z, x, y.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color clear{0, 0, 0, 0};
}  // namespace Colors

inline const Quaternion kIdentity{1, 0, 0, 0};  // w, x, y, z

// Rotation of `euler` degrees: about z first, then x, then y.
Quaternion FromEuler(const Vector3& eulerDegrees);
// `q` scaled to unit length. A quaternion with no direction (all zero, or not finite) stands for no
// rotation at all: plain normalising would fill a transform with NaN.
Quaternion NormalizedRotation(const Quaternion& q);
// Euler angles in degrees, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (+z) looks along `forward` with `up` as close to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0});
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float Repeat(float t, float length);

}  // namespace engine
