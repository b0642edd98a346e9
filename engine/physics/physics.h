#pragma once
// Queries and settings of the 3D physics of the current World: the per-pair layer switch, ray
// casts, shape sweeps (sphere and capsule cast along a direction) and overlap checks. Layer masks
// have bit `1 << layer` set for each layer that counts.
//
// Every query takes, last, whether triggers count (`QueryTriggerInteraction`, by default the
// world's `queriesHitTriggers`) and an object to leave out with everything under it (a character's
// own colliders), so a character can sweep its capsule from where it stands.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct RaycastHit {
    Collider* collider = nullptr;  // for immediate use
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

class GameObject;

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers()
    Ignore,
    Collide,
};

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    // Every layer but "Ignore Raycast" (2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

    // Switches contacts (trigger and collision) between layers `a` and `b` off or on again.
    // Pairs already touching get their Exit at the next step when switched off.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // The nearest collider along the ray within `maxDistance`; triggers count when
    // `queriesHitTriggers` (the default). A ray starting inside a collider does not hit it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const GameObject* ignore = nullptr);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const GameObject* ignore = nullptr);

    // Sweeps: moves a sphere (centre `origin`) or a capsule (the centres of its two end spheres,
    // `point1` and `point2`) along `direction` (need not be unit) up to `maxDistance`, and fills
    // `hit` with the first collider it meets: `distance` is how far the shape travels before it
    // touches (so `origin + dir * distance` is where it stops), `point` the touching point and
    // `normal` the surface's normal there, facing the shape. Only surfaces the shape moves into
    // count: one it already touches or overlaps at the start while moving away or along does not
    // stop it (use the checks below to find what overlaps where it stands). False with no hit, a
    // zero direction, a radius <= 0, or a distance that is not positive; NaN anywhere is no hit.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = std::numeric_limits<float>::infinity(),
                           uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                           const GameObject* ignore = nullptr);
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                            uint32_t layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                            const GameObject* ignore = nullptr);

    // Every collider touching or inside the sphere or capsule, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                uint32_t layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                                const GameObject* ignore = nullptr);
    static std::vector<Collider*> OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius,
                                                 uint32_t layerMask = kAllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                                 const GameObject* ignore = nullptr);
    // Whether any collider touches or is inside the shape (stops at the first one found).
    static bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                            const GameObject* ignore = nullptr);
    static bool CheckCapsule(const Vector3& point1, const Vector3& point2, float radius,
                             uint32_t layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                             const GameObject* ignore = nullptr);

    // Queries see the placements of the last step (and of colliders enabled since); this copies
    // the current placement of every collider that moved since in now.
    static void SyncTransforms();

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
