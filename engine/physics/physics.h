#pragma once
// Queries and settings of the 3D physics of the current World: the per-pair layer switch, ray
// casts and overlap spheres. Layer masks have bit `1 << layer` set for each layer that counts.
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
                        uint32_t layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = kDefaultRaycastLayers);
    // Every collider touching or inside the sphere, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                uint32_t layerMask = kAllLayers);

    // Queries see the placements of the last step (and of colliders enabled since); this copies
    // the current placement of every collider that moved since in now.
    static void SyncTransforms();

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
