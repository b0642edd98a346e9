#pragma once
// 3D colliders: the shapes that take part in trigger and collision contacts, ray casts, sweeps and
// overlap queries. A collider belongs to the nearest Rigidbody on its object or an ancestor; one
// without a rigid body is static (it may still be moved by code: the physics step follows its
// transform, as a teleport).
// The step reads only what moved: a collider's shape, trigger flag and layer are read when it is
// enabled, at the step after, and whenever it or an ancestor moves. To change them on a collider
// that stays put, disable and enable it.
//
// Contacts, as seen by game code (OnTriggerEnter/Exit, OnCollisionEnter/Exit of engine::Component):
//   - They are found during the physics step and delivered after it, exits of the step first, then
//     enters, to every component of the collider's object and of its rigid body's object (when
//     that is another object), enabled or not, while the object is active and not being destroyed.
//   - A trigger pair reports when at least one side has a rigid body (kinematic or not); a
//     collision pair (neither side a trigger) reports when at least one side has a non-kinematic
//     rigid body. Two colliders of the same rigid body never report.
//   - Layers whose collision is switched off (Physics::IgnoreLayerCollision) report nothing.
//   - A handler may destroy, deactivate or move anything: an object destroyed or deactivated by an
//     earlier handler gets no later contact of the same delivery.
//   - Leaving: when a collider stops taking part (component disabled, object deactivated or
//     destroyed, scene unloaded), its pairs end at that moment: the Exit is delivered then (inside
//     a running delivery: later in that delivery), by the rules above, so a deactivated or
//     destroyed object gets nothing and its partners get their Exit with it as `other` (a
//     destroyed one is still readable then). So what a trigger holds is always exact. An enter not
//     yet delivered when its pair ends this way is dropped, never an exit without its enter.
//   - `Collider&` and `Collision&` are valid for the callback only: keep a Ref, not the address.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody;

// A mesh collider's triangles in the object's local axes, before its scale; counter-clockwise
// seen from outside. Shared: equal meshes are one object, so comparing pointers compares meshes.
struct MeshTriangles {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
};
using MeshTrianglesPtr = std::shared_ptr<const MeshTriangles>;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center{0, 0, 0};  // in the object's local axes, scaled with it
    // The surface, for collisions with rigid bodies: two surfaces slide with the geometric mean
    // of their frictions and bounce with the larger bounciness (0 none, 1 keeps all the speed). A
    // body with several colliders uses those of its first solid one.
    float friction = 0.6f;
    float bounciness = 0.0f;

    Collider() { physicsRole_ = PhysicsRole::Collider3D; }
    // The rigid body this collider moves with: the nearest active one on its object or above.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;
    ~Collider() override;

    // The shape in the object's local axes, before the object's scale.
    enum class Shape { Box, Sphere, Capsule, Mesh };
    struct ShapeDesc {
        Shape shape = Shape::Box;
        Vector3 center{0, 0, 0};
        Vector3 size{1, 1, 1};   // box: full size
        float radius = 0.5f;     // sphere, capsule
        float height = 2.0f;     // capsule: full height, caps included
        int direction = 1;       // capsule axis: 0 x, 1 y, 2 z
        MeshTrianglesPtr mesh;   // mesh: its triangles
        bool convex = false;     // mesh: stands in by its convex hull even when static
        bool operator==(const ShapeDesc&) const = default;
    };
    virtual ShapeDesc Describe() const = 0;

private:
    friend class PhysicsWorld3D;
    int entry_ = -1;  // index in the physics world while registered
};

class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};
    ShapeDesc Describe() const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    ShapeDesc Describe() const override;
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z
    ShapeDesc Describe() const override;
};

// The triangles of the object's rendered mesh, when a triangles provider (the renderer's) knows
// them: a static one collides with the triangles themselves, one on a rigid body (or marked
// `convex`) with their convex hull, as Bullet can only move convex shapes. Without known
// triangles it is a box: `size` and `center`, or the object's bounds when a bounds provider knows
// them. Renderers plug in through the providers, so physics does not depend on them.
class MeshCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};
    bool convex = false;

    // Fills local `center` and `size` of the object's rendered mesh; false when it has none.
    using BoundsProvider = std::function<bool(const GameObject&, Vector3& center, Vector3& size)>;
    static void SetBoundsProvider(BoundsProvider provider);
    // The object's rendered mesh as triangles in its local axes; nullptr when it has none.
    using TrianglesProvider = std::function<MeshTrianglesPtr(const GameObject&)>;
    static void SetTrianglesProvider(TrianglesProvider provider);
    ShapeDesc Describe() const override;
};

// One contact point of a collision, in world space; `normal` points from the other collider
// towards this one.
struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float separation = 0;
};

// What OnCollisionEnter/Exit receives: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    GameObject* gameObject = nullptr;   // its object
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;     // its rigid body, or nullptr
    Vector3 relativeVelocity{0, 0, 0};  // the other's velocity minus this one's, as they met
    std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace engine
