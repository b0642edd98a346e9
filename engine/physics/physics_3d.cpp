// The 3D physics components and the Physics queries, over the current World's PhysicsWorld3D.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world_3d.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a provider can be installed from another
// file's static initialiser whatever order those run in. It stays empty until SetBoundsProvider
// fills it, which is why Describe tests it before calling.
MeshCollider::BoundsProvider& Bounds() {
    static MeshCollider::BoundsProvider provider;
    return provider;
}
// Built on first use like Bounds(), and shared by the mesh colliders of whichever World is
// current.
MeshCollider::TrianglesProvider& Triangles() {
    static MeshCollider::TrianglesProvider provider;
    return provider;
}
}  // namespace

// --- colliders -----------------------------------------------------------------------------------

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
    // Without a current world the collider is simply not registered, and nothing here tries again
    // later.
    if (auto* w = PhysicsWorld3D::Current()) w->Add(*this);
}

void Collider::OnDisable() {
    // True marks an ordinary removal, in which handlers may still hear of it; the destructor
    // passes false for the quiet one.
    if (auto* w = PhysicsWorld3D::Current()) w->Remove(*this, true);
}

Collider::~Collider() {
    // Freed without OnDisable (the World is going away, or a failed load is discarded): leave
    // quietly, no handler may run now.
    if (entry_ >= 0)
        if (auto* w = PhysicsWorld3D::Current()) w->Remove(*this, false);
}

// Center and size are copied as set, with no scale or placement applied, so whoever reads the
// description has to account for the object's transform.
Collider::ShapeDesc BoxCollider::Describe() const {
    ShapeDesc d;
    d.shape = Shape::Box;
    d.center = center;
    d.size = size;
    return d;
}

Collider::ShapeDesc SphereCollider::Describe() const {
    ShapeDesc d;
    d.shape = Shape::Sphere;
    d.center = center;
    d.radius = radius;
    return d;
}

// Radius, height and direction are passed on unchecked: a height shorter than twice the radius,
// for instance, is not adjusted here.
Collider::ShapeDesc CapsuleCollider::Describe() const {
    ShapeDesc d;
    d.shape = Shape::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}

// Replaces the provider for mesh colliders as a whole, not for one object. Installing an empty one
// brings back the fallback to the component's own box.
void MeshCollider::SetBoundsProvider(BoundsProvider provider) { Bounds() = std::move(provider); }
void MeshCollider::SetTrianglesProvider(TrianglesProvider provider) { Triangles() = std::move(provider); }

// Tries three sources in turn: the real triangles, then a box from the bounds provider, then a box
// from the component's own center and size. A missing provider, a null mesh or one without indices
// just moves on to the next source.
Collider::ShapeDesc MeshCollider::Describe() const {
    ShapeDesc d;
    if (Triangles())
        if (MeshTrianglesPtr mesh = Triangles()(gameObject()); mesh && !mesh->indices.empty()) {
            // The renderer's own centre and size are in the triangles, as its bounds hold them.
            d.shape = Shape::Mesh;
            // The mesh is a local of the if statement and is not used again, so its pointer can be
            // moved out. Center and size keep the defaults of ShapeDesc on this path, because
            // applying the component's own as well would offset the triangles twice.
            d.mesh = std::move(mesh);
            d.convex = convex;
            return d;
        }
    // The convex flag is not copied for the box.
    d.shape = Shape::Box;
    d.center = center;
    d.size = size;
    if (Bounds()) {
        // These are read only after the provider returns true, so a provider must fill both before
        // it does so; on false it may leave them alone.
        Vector3 c, s;
        if (Bounds()(gameObject(), c, s)) {
            // The provider's box replaces the component's center and size together; the two are
            // not combined.
            d.center = c;
            d.size = s;
        }
    }
    return d;
}

// --- rigid bodies --------------------------------------------------------------------------------

void Rigidbody::OnEnable() {
    if (auto* w = PhysicsWorld3D::Current()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Uses the default for the second argument, where the destructor passes false to leave the
    // colliders alone.
    if (auto* w = PhysicsWorld3D::Current()) w->RemoveBody(*this);
}

Rigidbody::~Rigidbody() {
    // Freed without OnDisable (the World is going away): its colliders wait for their own end.
    if (body_ >= 0)
        if (auto* w = PhysicsWorld3D::Current()) w->RemoveBody(*this, false);
}

// Each mode has its own running sum, indexed by the enum's value, so a new ForceMode needs a slot
// in both pending arrays. Velocity is unchanged when this returns, unlike Rigidbody2D::AddForce,
// which changes it at once for modes other than Force.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) { pendingLinear_[int(mode)] += force; }
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) { pendingAngular_[int(mode)] += torque; }
// Writes the transform immediately: code reading the position right after sees the new one, and
// nothing here sweeps the path for obstacles.
void Rigidbody::MovePosition(const Vector3& position) { transform().SetPosition(position); }
void Rigidbody::MoveRotation(const Quaternion& rotation) { transform().SetRotation(rotation); }

// --- queries -------------------------------------------------------------------------------------

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
// Looked up at the time of the call, so the answer follows the hierarchy as it is now, not as it
// was when the ray hit.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The setting lives in the current world; with none it is dropped, not kept for a later one.
    if (auto* w = PhysicsWorld3D::Current()) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    auto* w = PhysicsWorld3D::Current();
    return w && w->GetIgnoreLayerCollision(a, b);
}

namespace {
PhysicsWorld3D::QueryFilter Filter(uint32_t mask, QueryTriggerInteraction triggers, const GameObject* ignore) {
    // Filled by position, so the order here must match the order of QueryFilter's fields.
    return {mask, triggers, ignore};
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers, const GameObject* ignore) {
    auto* w = PhysicsWorld3D::Current();
    // Without a world the && stops before the query, so hit keeps whatever the caller had in it.
    // Read it only after a true result.
    return w && w->Raycast(origin, direction, hit, maxDistance, Filter(layerMask, triggers, ignore));
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers, const GameObject* ignore) {
    // The yes or no form runs the same query and throws the details away. Passing a RaycastHit as
    // third argument selects the overload above, so this does not call itself.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers, ignore);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                         const GameObject* ignore) {
    auto* w = PhysicsWorld3D::Current();
    // A sphere is a capsule whose two end points coincide, so one Sweep serves both casts.
    return w && w->Sweep({origin, origin, radius}, direction, hit, maxDistance, Filter(layerMask, triggers, ignore));
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                          const GameObject* ignore) {
    auto* w = PhysicsWorld3D::Current();
    // The points are the centres of the round ends, not the tips. An upright capsule 2 high with
    // radius 0.5, centred at (0, 1, 0), has points (0, 0.5, 0) and (0, 1.5, 0).
    return w && w->Sweep({point1, point2, radius}, direction, hit, maxDistance, Filter(layerMask, triggers, ignore));
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers, const GameObject* ignore) {
    auto* w = PhysicsWorld3D::Current();
    // The vector belongs to the caller but the colliders do not: the pointers must not be kept
    // past the colliders' destruction.
    return w ? w->Overlap({center, center, radius}, Filter(layerMask, triggers, ignore)) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius,
                                               uint32_t layerMask, QueryTriggerInteraction triggers,
                                               const GameObject* ignore) {
    auto* w = PhysicsWorld3D::Current();
    return w ? w->Overlap({point1, point2, radius}, Filter(layerMask, triggers, ignore)) : std::vector<Collider*>{};
}

bool Physics::CheckSphere(const Vector3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers,
                          const GameObject* ignore) {
    auto* w = PhysicsWorld3D::Current();
    // One collider is enough for a yes, hence the final 1, which OverlapSphere leaves out.
    return w && !w->Overlap({center, center, radius}, Filter(layerMask, triggers, ignore), 1).empty();
}

bool Physics::CheckCapsule(const Vector3& point1, const Vector3& point2, float radius, uint32_t layerMask,
                           QueryTriggerInteraction triggers, const GameObject* ignore) {
    auto* w = PhysicsWorld3D::Current();
    // False means nothing was found, and also that there is no world, so a caller testing for free
    // space gets "free" in both cases.
    return w && !w->Overlap({point1, point2, radius}, Filter(layerMask, triggers, ignore), 1).empty();
}

void Physics::SyncTransforms() {
    if (auto* w = PhysicsWorld3D::Current()) w->SyncAll();
}

Vector3 Physics::gravity() {
    auto* w = PhysicsWorld3D::Current();
    // Returned by value: changing the result does not change the world, which takes SetGravity.
    return w ? w->gravity : Vector3{0, -9.81f, 0};
}

void Physics::SetGravity(const Vector3& g) {
    if (auto* w = PhysicsWorld3D::Current()) w->gravity = g;
}

bool Physics::queriesHitTriggers() {
    auto* w = PhysicsWorld3D::Current();
    // With no world this reads true, even right after SetQueriesHitTriggers(false), since that
    // call had nowhere to store the flag.
    return !w || w->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (auto* w = PhysicsWorld3D::Current()) w->queriesHitTriggers = hit;
}

// --- scene data ----------------------------------------------------------------------------------

HALLPASS_COMPONENT(Collider, "Collider") {
    // These fields are shared: the four shapes below pull them in through Base<Collider>() and add
    // just their own.
    type.Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness);
}
HALLPASS_COMPONENT(BoxCollider, "BoxCollider") { type.Base<Collider>().Field("size", &BoxCollider::size); }
HALLPASS_COMPONENT(SphereCollider, "SphereCollider") {
    type.Base<Collider>().Field("radius", &SphereCollider::radius);
}
HALLPASS_COMPONENT(CapsuleCollider, "CapsuleCollider") {
    type.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}
HALLPASS_COMPONENT(MeshCollider, "MeshCollider") {
    // The triangles are not a field; they come from the provider when Describe runs. Size matters
    // only when neither provider gives a shape.
    type.Base<Collider>().Field("size", &MeshCollider::size).Field("convex", &MeshCollider::convex);
}
HALLPASS_COMPONENT(Rigidbody, "Rigidbody") {
    // Velocities are listed, but the pending force and torque sums are not, so forces still
    // waiting to be applied are not part of this data.
    type.Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("mass", &Rigidbody::mass)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("freezeRotation", &Rigidbody::freezeRotation);
}

}  // namespace engine
