// The 2D physics components and the Physics2D queries, over the current World's PhysicsWorld2D.
#include <array>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {

// The array length is spelled out, so a fourth row does not compile until the 3 is raised. TypeOf
// in the 2D world switches over the same enum and treats a value it does not list as dynamic.
template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::array<std::pair<const char*, RigidbodyType2D>, 3> values{{
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static},
    }};
};

// --- colliders -----------------------------------------------------------------------------------

// The nearest active object at or above with a body; each component's physics role says what it
// is, so the walk needs no dynamic_cast per component (colliders ask this whenever they join).
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        // An inactive object is skipped rather than ending the walk, since a parent above it may
        // still be active. Whether the body component itself is enabled is not asked here:
        // PhysicsWorld2D::Add and ResolveBodies test isActiveAndEnabled and put the collider on a
        // static body of its own when that fails.
        if (!o.activeInHierarchy()) continue;
        for (const auto& c : o.components())
            if (c->physicsRole() == PhysicsRole::Rigidbody2D) return static_cast<Rigidbody2D*>(c.get());
    }
    return nullptr;
}

void Collider2D::OnEnable() {
    if (auto* w = PhysicsWorld2D::Current()) w->Add(*this);
}

void Collider2D::OnDisable() {
    // With true, Remove delivers the pending contact events before it returns, so exit handlers
    // can run inside this call.
    if (auto* w = PhysicsWorld2D::Current()) w->Remove(*this, true);
}

Collider2D::~Collider2D() {
    // Remove sets entry_ to -1, so a collider that already went through OnDisable skips this.
    // False keeps handlers from being called with a half-destroyed collider.
    if (entry_ >= 0)
        if (auto* w = PhysicsWorld2D::Current()) w->Remove(*this, false);
}

// Values go out unscaled; BuildFixture applies the object's scale, taking the larger axis for a
// circle: radius 0.5 at scale (2, 3) becomes 1.5.
Collider2D::ShapeDesc CircleCollider2D::Describe() const {
    ShapeDesc d;
    d.shape = Shape::Circle;
    d.offset = offset;
    d.radius = radius;
    return d;
}

Collider2D::ShapeDesc BoxCollider2D::Describe() const {
    ShapeDesc d;
    d.shape = Shape::Box;
    d.offset = offset;
    // Full widths, which BuildFixture scales and halves: size (2, 1) at scale (3, 1) gives half
    // extents (3, 0.5).
    d.size = size;
    return d;
}

// --- bodies --------------------------------------------------------------------------------------

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) {
        // Calls add up until SyncBody passes the sum to Box2D and clears it. On a body that is not
        // dynamic by then, the sum is dropped.
        pendingForce_ += force;
    } else if (bodyType == RigidbodyType2D::Dynamic) {
        // A force of 6 on mass 2 adds 3 to the velocity at once. The floor on mass is the one
        // UpdateMass uses and keeps a zero mass from dividing by zero.
        velocity += force / std::max(mass, 1e-4f);  // the next step hands the new velocity to Box2D
    }
}

Vector2 Rigidbody2D::position() const {
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

void Rigidbody2D::OnEnable() {
    // Colliders on and below this object move onto the body at the next SyncAll, not during this
    // call.
    if (auto* w = PhysicsWorld2D::Current()) w->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    // The body's fixtures go with it; its colliders get new ones, on a body above or a static one,
    // at the next SyncAll.
    if (auto* w = PhysicsWorld2D::Current()) w->RemoveBody(*this);
}

Rigidbody2D::~Rigidbody2D() {
    if (body_ >= 0)
        if (auto* w = PhysicsWorld2D::Current()) w->RemoveBody(*this);
}

// --- queries -------------------------------------------------------------------------------------

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, uint32_t layerMask) {
    auto* w = PhysicsWorld2D::Current();
    // The ray meets shapes where the last sync or step left them, so call SyncTransforms first
    // after moving objects. A zero direction or a distance that is not positive gives an empty
    // hit, the same as having no world.
    return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (auto* w = PhysicsWorld2D::Current()) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    auto* w = PhysicsWorld2D::Current();
    return w && w->GetIgnoreLayerCollision(a, b);
}

Vector2 Physics2D::gravity() {
    auto* w = PhysicsWorld2D::Current();
    // The fallback equals the gravity a new PhysicsWorld2D starts with.
    return w ? w->gravity() : Vector2{0, -9.81f};
}

void Physics2D::SetGravity(const Vector2& g) {
    if (auto* w = PhysicsWorld2D::Current()) w->SetGravity(g);
}

bool Physics2D::queriesHitTriggers() {
    auto* w = PhysicsWorld2D::Current();
    return !w || w->queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    if (auto* w = PhysicsWorld2D::Current()) w->queriesHitTriggers = hit;
}

void Physics2D::SyncTransforms() {
    // Settings, velocities and pending forces are handed over along with placements, but nothing
    // is stepped and no contact events are delivered.
    if (auto* w = PhysicsWorld2D::Current()) w->SyncAll();
}

// --- scene data ----------------------------------------------------------------------------------

HALLPASS_COMPONENT(Collider2D, "Collider2D") {
    type.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
}
HALLPASS_COMPONENT(CircleCollider2D, "CircleCollider2D") {
    type.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}
HALLPASS_COMPONENT(BoxCollider2D, "BoxCollider2D") { type.Base<Collider2D>().Field("size", &BoxCollider2D::size); }
HALLPASS_COMPONENT(Rigidbody2D, "Rigidbody2D") {
    type.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation)
        .Field("velocity", &Rigidbody2D::velocity)
        .Field("angularVelocity", &Rigidbody2D::angularVelocity);
}

}  // namespace engine
