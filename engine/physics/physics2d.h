#pragma once
// 2D physics on Box2D, in the x-y plane of the objects' world positions, rotating about z only.
// Colliders belong to the nearest Rigidbody2D on their object or above; without one they are
// static (and follow their transform when code moves them). Bodies are Box2D bodies: dynamic
// ones move under gravity (times `gravityScale`), forces and contacts, and move their object;
// kinematic ones go where code puts them. As in 3D, a collider's shape, trigger flag and layer are
// read when it is enabled, at the step after, and whenever it or an ancestor moves; a body's
// settings and velocity are read every step.
//
// OnTriggerEnter2D/Exit2D and OnCollisionEnter2D/Exit2D follow the same delivery rules as the 3D
// contacts (see collider.h): found in the step, delivered after it (exits first), to the
// components of the collider's object and of its body's object, while active and not being
// destroyed; a collider that stops taking part gives its partners their Exit at that moment.
// Trigger pairs need a body on one side; collision pairs need a dynamic body on one side.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset{0, 0};  // in the object's local x-y, scaled with it

    Collider2D() { physicsRole_ = PhysicsRole::Collider2D; }
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;
    ~Collider2D() override;

    enum class Shape { Circle, Box };
    struct ShapeDesc {
        Shape shape = Shape::Circle;
        Vector2 offset{0, 0};
        float radius = 0.5f;
        Vector2 size{1, 1};
        bool operator==(const ShapeDesc&) const = default;
    };
    virtual ShapeDesc Describe() const = 0;

private:
    friend class PhysicsWorld2D;
    int entry_ = -1;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    ShapeDesc Describe() const override;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};
    ShapeDesc Describe() const override;
};

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float drag = 0.0f;          // linear damping
    float angularDrag = 0.05f;  // angular damping
    bool freezeRotation = false;
    Vector2 velocity{0, 0};     // read and written by the step; setting it takes effect next step
    float angularVelocity = 0;  // degrees per second

    Rigidbody2D() { physicsRole_ = PhysicsRole::Rigidbody2D; }
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) { bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    // A force acts over the next step (then is cleared); an impulse changes the velocity at once.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    Vector2 position() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody2D() override;

private:
    friend class PhysicsWorld2D;
    int body_ = -1;
    Vector2 pendingForce_{0, 0};
    Vector2 pendingImpulse_{0, 0};
};

struct Collision2D {
    Collider2D* collider = nullptr;     // the other collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 relativeVelocity{0, 0};     // the other's velocity minus this one's
    std::vector<Vector2> contacts;      // world points; empty on exit
    Vector2 normal{0, 0};               // from the other collider towards this one
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // nullptr: nothing was hit
    Vector2 point{0, 0};
    Vector2 normal{0, 0};
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
};

class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"

    // The first collider along the ray within `distance` (triggers count when
    // `queriesHitTriggers`), or an empty hit. A ray starting inside a collider does not hit it.
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                uint32_t layerMask = kDefaultRaycastLayers);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static Vector2 gravity();
    static void SetGravity(const Vector2& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Queries see the placements of the last step; this copies the current ones in now.
    static void SyncTransforms();

    // Solver iterations per step.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
};

}  // namespace engine
