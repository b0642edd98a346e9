// The 3D world. Each step: copy the placement of the colliders and bodies that moved into Bullet
// (the World's move channel lists the objects whose transform changed), hand Bullet the bodies'
// settings, velocities and forces, let its dynamics world step (pairs, contacts, solver,
// continuous collision for fast bodies), write the moving bodies back to their objects, then turn
// the touching set into enters and exits and deliver them. Debian's Bullet is the
// single-precision build (the float64 one is a separate set of libraries), so
// BT_USE_DOUBLE_PRECISION stays undefined.
#include "engine/physics/physics_world_3d.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/physics/broadphase_3d.h"
#include "engine/physics/subtree.h"

namespace engine {

using physics_detail::ContactEvent;
using physics_detail::PairKey;
using physics_detail::Touching;

struct PhysicsWorld3D::Entry {
    SlotId collider;
    int index = -1;
    uint64_t serial = 0;  // order of registration, for query results
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers; none in a compound
    std::unique_ptr<btCollisionShape> shape;
    Collider::ShapeDesc desc;
    Vector3 scale{0, 0, 0};
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float friction = 0.6f, bounciness = 0;
    SlotId body;         // the attached Rigidbody, if any
    int bodyIndex = -1;  // its Body while this entry is one of its members
    int child = -1;      // index in the body's compound shape (solid colliders of a body)
    btTransform rel = btTransform::getIdentity();  // its placement in the body, as a child
    uint64_t syncPass = 0;  // the last SyncAll that compared it
    int layer = 0;
    bool trigger = false;
    bool live = false;
    bool warned = false;
    bool concave = false;  // its shape is a mesh's own triangles (a static collider's)
};

struct PhysicsWorld3D::Body {
    SlotId rigidbody;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<int> members;   // every collider entry attached to it
    std::vector<int> children;  // the solid ones, in compound order
    bool inWorld = false;
    bool live = false;
    bool warned = false;
    // One centred collider is the body's shape itself: Bullet's continuous collision and exact
    // inertia need a convex shape, which a compound is not.
    bool direct = false;
    float ccdThreshold = 0, ccdRadius = 0;  // our own sweep for compounds
    btVector3 ccdCentre{0, 0, 0};           // where that sweep starts, in the body's space
    btTransform before = btTransform::getIdentity();  // the body's placement before the step
    // What Bullet was last given, or last gave back.
    bool kinematic = false, useGravity = true, freezeRotation = false;
    float mass = 1, drag = 0, angularDrag = 0.05f;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 velocity{0, 0, 0}, angularVelocity{0, 0, 0};
    Vector3 contactVelocity{0, 0, 0};  // as the step's contacts were found
};

namespace {

SubsystemRegistrar registrar{"physics3d", 0, [](World& w) { return std::make_unique<PhysicsWorld3D>(w); }};

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 Gl(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Gl(const btQuaternion& q) { return {float(q.w()), float(q.x()), float(q.y()), float(q.z())}; }
bool AllFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool AllFinite(const Quaternion& q) { return std::isfinite(q.w) && AllFinite(Vector3{q.x, q.y, q.z}); }
// Queries reach no further than this: Bullet's float math loses the hit beyond it.
constexpr float kReach = 1e6f;
// Solid colliders this close count as touching, so a body resting on the floor (which the solver
// keeps at about zero distance, now and then just above) does not leave and come back.
constexpr float kContactOffset = 0.01f;

// Bullet multiplies frictions and restitutions, so a bouncy ball on a plain floor would not
// bounce; these are Box2D's rules, as in the 2D world.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::sqrt(std::max(btScalar(0), a->getFriction() * b->getFriction()));
}
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}
// The layer switch between a collider inside a body's compound and what it meets: our shapes
// carry their world and entry.
bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
    auto* w = static_cast<const PhysicsWorld3D*>(a->getUserPointer());
    if (!w || w != b->getUserPointer()) return true;
    return w->EntriesMeet(a->getUserIndex(), b->getUserIndex());
}
struct BulletHooks {
    BulletHooks() {
        gCalculateCombinedFrictionCallback = CombinedFriction;
        gCalculateCombinedRestitutionCallback = CombinedRestitution;
        gCompoundChildShapePairCallback = ChildShapesMeet;
        gCompoundCompoundChildShapePairCallback = ChildShapesMeet;
    }
};

// Bullet's dynamics world without its passes over every object: those would make each step grow
// with the static world (a town's walls and trigger zones). Static colliders and triggers get
// their bounds refreshed by Sync when they move, so only bodies are refreshed here; and since our
// bodies never sleep, there are no islands to find: every contact that needs a response and every
// constraint are solved in one batch, as Bullet does with islands not split.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (m_nonStaticRigidBodies[i]->isActive()) updateSingleAabb(m_nonStaticRigidBodies[i]);
    }

protected:
    // Bullet's own visits every object for the few kinematic bodies among them.
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* b = m_nonStaticRigidBodies[i];
            if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(timeStep);
        }
    }
    void calculateSimulationIslands() override {}
    void solveConstraints(btContactSolverInfo& info) override {
        bodies_.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) bodies_.push_back(m_nonStaticRigidBodies[i]);
        manifolds_.clear();
        btDispatcher* dispatcher = getDispatcher();
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            if (m->getNumContacts() > 0 && dispatcher->needsResponse(m->getBody0(), m->getBody1()))
                manifolds_.push_back(m);
        }
        constraints_.clear();
        for (int i = 0; i < m_constraints.size(); ++i)
            if (m_constraints[i]->isEnabled()) constraints_.push_back(m_constraints[i]);
        m_constraintSolver->prepareSolve(int(bodies_.size()), int(manifolds_.size()));
        if (!bodies_.empty())
            m_constraintSolver->solveGroup(bodies_.data(), int(bodies_.size()), manifolds_.data(), int(manifolds_.size()),
                                           constraints_.data(), int(constraints_.size()), info, m_debugDrawer,
                                           dispatcher);
        m_constraintSolver->allSolved(info, m_debugDrawer);
    }

private:
    std::vector<btCollisionObject*> bodies_;
    std::vector<btPersistentManifold*> manifolds_;
    std::vector<btTypedConstraint*> constraints_;
};

struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld3D& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world.ObjectsMeet(static_cast<btCollisionObject*>(p0->m_clientObject),
                                 static_cast<btCollisionObject*>(p1->m_clientObject));
    }
    const PhysicsWorld3D& world;
};

// Bullet's BVH over a mesh's triangles, holding the triangles it was built from (a base, so they
// outlive the shape's own teardown).
struct OwnedTriangles {
    std::unique_ptr<btTriangleMesh> triangles = std::make_unique<btTriangleMesh>();
};
class TriangleMeshShape final : private OwnedTriangles, public btBvhTriangleMeshShape {
public:
    explicit TriangleMeshShape(std::unique_ptr<btTriangleMesh> t)
        : OwnedTriangles{std::move(t)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

// `concave`: a mesh may be its triangles (static colliders only); else its convex hull.
std::unique_ptr<btCollisionShape> MakeShape(const Collider::ShapeDesc& d, const Vector3& scale, bool concave) {
    const Vector3 s = glm::abs(scale);
    constexpr float kMin = 1e-4f;
    switch (d.shape) {
        case Collider::Shape::Box: {
            const Vector3 half = glm::max(glm::abs(d.size) * s * 0.5f, Vector3(kMin));
            auto box = std::make_unique<btBoxShape>(Bt(half));
            box->setMargin(std::min(0.04f, 0.1f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case Collider::Shape::Sphere:
            return std::make_unique<btSphereShape>(std::max(kMin, std::abs(d.radius) * std::max({s.x, s.y, s.z})));
        case Collider::Shape::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
            const float r = std::max(kMin, std::abs(d.radius) * across);
            const float cylinder = std::max(0.0f, std::abs(d.height) * s[axis] - 2 * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case Collider::Shape::Mesh: {
            const MeshTriangles& m = *d.mesh;
            if (concave) {
                auto t = std::make_unique<btTriangleMesh>();
                for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
                    t->addTriangle(Bt(m.vertices[size_t(m.indices[i])] * s), Bt(m.vertices[size_t(m.indices[i + 1])] * s),
                                   Bt(m.vertices[size_t(m.indices[i + 2])] * s));
                return std::make_unique<TriangleMeshShape>(std::move(t));
            }
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& v : m.vertices) hull->addPoint(Bt(v * s), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            return hull;
        }
    }
    return nullptr;
}

bool ValidShape(const Collider::ShapeDesc& d, const Vector3& scale) {
    const float limit = 1e6f;
    auto ok = [&](float v) { return std::isfinite(v) && std::abs(v) < limit; };
    if (d.shape == Collider::Shape::Mesh) {
        if (!d.mesh || d.mesh->indices.size() < 3) return false;
        for (const Vector3& v : d.mesh->vertices)
            if (!ok(v.x * scale.x) || !ok(v.y * scale.y) || !ok(v.z * scale.z)) return false;
        for (int i : d.mesh->indices)
            if (i < 0 || size_t(i) >= d.mesh->vertices.size()) return false;
    }
    return ok(d.size.x) && ok(d.size.y) && ok(d.size.z) && ok(d.radius) && ok(d.height) && ok(d.center.x) &&
           ok(d.center.y) && ok(d.center.z) && ok(scale.x) && ok(scale.y) && ok(scale.z);
}

// Calls `call(component)` for each component of the collider's object and of its rigid body's
// object, while the object stays active and alive: a handler may deactivate or destroy it.
template <class F>
void ForReceivers(Collider& self, F&& call) {
    ObjectRef targets[2] = {ObjectRef(&self.gameObject()), {}};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        targets[1] = ObjectRef(&rb->gameObject());
    for (auto& target : targets) {
        for (size_t i = 0;; ++i) {
            GameObject* o = target.get();
            if (!o || !o->activeInHierarchy() || o->destroying() || i >= o->components().size()) break;
            call(*o->components()[i]);
        }
    }
}

Vector3 VelocityOf(const Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->velocity : Vector3{0, 0, 0};
}

btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(Bt(q), Bt(p)); }

}  // namespace

PhysicsWorld3D::PhysicsWorld3D(World& world) : engine_(world) {
    static BulletHooks hooks;
    moveChannel_ = world.OpenMoveChannel();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<physics_detail::Broadphase3D>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter_ = std::make_unique<PairFilter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(Bt(gravity));
    appliedGravity_ = gravity;
    // Bullet's fixed set holds only bodies at rest here (statics have a tree of their own):
    // re-optimising 1% of it each step (Bullet's default) is not worth its cost.
    broadphase_->m_fupdates = 0;
    emptyShape_ = std::make_unique<btSphereShape>(0.01f);
}

PhysicsWorld3D::~PhysicsWorld3D() {
    for (auto& b : bodies_)
        if (b && b->inWorld) world_->removeRigidBody(b->body.get());
    for (auto& e : entries_)
        if (e && e->object) world_->removeCollisionObject(e->object.get());
}

PhysicsWorld3D* PhysicsWorld3D::Current() {
    World* w = World::TryCurrent();
    return w ? w->GetSubsystem<PhysicsWorld3D>() : nullptr;
}

Collider* PhysicsWorld3D::ColliderOf(const Entry& e) const { return Ref<Collider>::FromSlot(e.collider).get(); }

Rigidbody* PhysicsWorld3D::BodyFor(const Collider& c, const Rigidbody* leaving) {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && rb != leaving && rb->body_ >= 0) return rb;
    }
    return nullptr;
}

btRigidBody* PhysicsWorld3D::BulletBody(const Rigidbody& rb) {
    return rb.body_ >= 0 && rb.body_ < int(bodies_.size()) ? bodies_[rb.body_]->body.get() : nullptr;
}

int PhysicsWorld3D::EntryOf(const btCollisionObject* o, int child) const {
    const int i = o->getUserIndex();
    if (i >= 0) return i < int(entries_.size()) ? i : -1;
    const int bi = -2 - i;
    if (bi < 0 || bi >= int(bodies_.size())) return -1;
    const Body& b = *bodies_[bi];
    if (!b.live || b.children.empty()) return -1;
    if (b.direct) return b.children.front();
    if (child < 0 || child >= int(b.children.size())) return -1;
    return b.children[child];
}

bool PhysicsWorld3D::EntriesMeet(int a, int b) const {
    if (a < 0 || b < 0 || a >= int(entries_.size()) || b >= int(entries_.size())) return false;
    const Entry& x = *entries_[a];
    const Entry& y = *entries_[b];
    if (!x.live || !y.live) return false;
    if (x.bodyIndex < 0 && y.bodyIndex < 0) return false;  // two static colliders never report
    if (x.bodyIndex >= 0 && x.bodyIndex == y.bodyIndex) return false;
    return layers_.Meet(x.layer, y.layer);
}

bool PhysicsWorld3D::ObjectsMeet(const btCollisionObject* a, const btCollisionObject* b) const {
    int ia = a->getUserIndex(), ib = b->getUserIndex();
    if (ia >= 0 && ib >= 0) return EntriesMeet(ia, ib);
    auto bodyOf = [this](int user) -> const Body* {
        const int bi = -2 - user;
        return bi >= 0 && bi < int(bodies_.size()) && bodies_[bi]->live ? bodies_[bi].get() : nullptr;
    };
    if (ia < -1 && ib < -1) {
        const Body* x = bodyOf(ia);
        const Body* y = bodyOf(ib);
        if (!x || !y || x == y) return false;
        for (int cx : x->children)
            for (int cy : y->children)
                if (EntriesMeet(cx, cy)) return true;
        return false;
    }
    if (ib < -1) std::swap(ia, ib);
    const Body* x = bodyOf(ia);
    if (!x || ib < 0) return false;
    for (int cx : x->children)
        if (EntriesMeet(cx, ib)) return true;
    return false;
}

// --- registration --------------------------------------------------------------------------------

void PhysicsWorld3D::Add(Collider& c) {
    if (c.entry_ >= 0) return;
    int index;
    if (!freeEntries_.empty()) {
        index = freeEntries_.back();
        freeEntries_.pop_back();
    } else {
        index = int(entries_.size());
        entries_.push_back(std::make_unique<Entry>());
    }
    static uint64_t serial = 0;
    Entry& e = *entries_[index];
    e = Entry{};
    e.collider = c.slot();
    e.index = index;
    e.serial = ++serial;
    Rigidbody* rb = BodyFor(c, nullptr);
    e.body = rb ? rb->slot() : SlotId{};
    e.live = true;
    c.entry_ = index;
    ++live_;
    Sync(e, c, true);  // builds the shape and places it before it enters the broadphase
    fresh_.push_back(index);
}

void PhysicsWorld3D::Remove(Collider& c, bool notify) {
    const int index = c.entry_;
    if (index < 0 || index >= int(entries_.size())) return;
    c.entry_ = -1;
    Entry& e = *entries_[index];
    Detach(e);
    e.shape.reset();
    e.live = false;
    --live_;
    freeEntries_.push_back(index);
    book_.Remove(uint32_t(index));
    if (notify) DeliverContacts();
}

void PhysicsWorld3D::Detach(Entry& e) {
    if (e.object) {
        world_->removeCollisionObject(e.object.get());
        e.object.reset();
    }
    if (e.bodyIndex >= 0) {
        Body& b = *bodies_[e.bodyIndex];
        b.members.erase(std::remove(b.members.begin(), b.members.end(), e.index), b.members.end());
        const bool solid = e.child >= 0;
        e.bodyIndex = -1;
        e.child = -1;
        if (solid) Rebuild(b);
    }
}

// Puts the entry where its role says: a solid collider of a body into the body's compound, any
// other into the world as a collision object of its own.
void PhysicsWorld3D::Reshape(Entry& e) {
    e.concave = e.desc.shape == Collider::Shape::Mesh && !e.body && !e.desc.convex;
    e.shape = MakeShape(e.desc, e.scale, e.concave);
    e.shape->setUserPointer(this);
    e.shape->setUserIndex(e.index);
}

void PhysicsWorld3D::Place(Entry& e) {
    Detach(e);
    if (!e.shape) return;  // its shape was refused: out of the world until it is mended
    // A mesh joining or leaving a body changes between its triangles and its hull.
    if (e.desc.shape == Collider::Shape::Mesh && e.concave != (!e.body && !e.desc.convex)) Reshape(e);
    Rigidbody* rb = e.body ? Ref<Rigidbody>::FromSlot(e.body).get() : nullptr;
    if (rb && rb->body_ >= 0) {
        Body& b = *bodies_[rb->body_];
        e.bodyIndex = rb->body_;
        b.members.push_back(e.index);
        if (!e.trigger) {
            Rebuild(b);
            return;
        }
    }
    e.object = std::make_unique<btCollisionObject>();
    e.object->setUserIndex(e.index);
    e.object->setCollisionShape(e.shape.get());
    int flags = e.bodyIndex >= 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    e.object->setActivationState(e.bodyIndex >= 0 ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    e.object->setFriction(e.friction);
    e.object->setRestitution(e.bounciness);
    e.object->setWorldTransform(Pose(e.position + e.rotation * (e.desc.center * e.scale), e.rotation));
    world_->addCollisionObject(e.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld3D::Reattach(Collider& c, const Rigidbody* leaving) {
    if (c.entry_ < 0) return;
    Entry& e = *entries_[c.entry_];
    Rigidbody* now = BodyFor(c, leaving);
    const SlotId body = now ? now->slot() : SlotId{};
    const bool placed = e.object || e.child >= 0 || e.bodyIndex >= 0;
    if (placed && body == e.body) return;
    e.body = body;
    Place(e);
}

void PhysicsWorld3D::AddBody(Rigidbody& rb) {
    if (rb.body_ >= 0) return;
    int index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = int(bodies_.size());
        bodies_.push_back(std::make_unique<Body>());
    }
    Body& b = *bodies_[index];
    b = Body{};
    b.rigidbody = rb.slot();
    b.live = true;
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, emptyShape_.get(), btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(-2 - index);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    const Transform& t = rb.transform();
    b.position = t.position();
    b.rotation = t.rotation();
    if (AllFinite(b.position) && AllFinite(b.rotation)) {
        b.body->setWorldTransform(Pose(b.position, b.rotation));
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    }
    rb.body_ = index;
    liveBodies_.push_back(index);
    Rebuild(b);
    if (AllFinite(rb.velocity)) {
        b.body->setLinearVelocity(Bt(rb.velocity));
        b.velocity = rb.velocity;
    }
    // The colliders under it now belong to it, unless a nearer body holds them.
    physics_detail::ForEachComponentUnder(rb.gameObject(), [&](Component& comp) {
        if (auto* c = dynamic_cast<Collider*>(&comp)) Reattach(*c, nullptr);
    });
}

void PhysicsWorld3D::RemoveBody(Rigidbody& rb, bool reattach) {
    const int index = rb.body_;
    if (index < 0 || index >= int(bodies_.size())) return;
    rb.body_ = -1;
    Body& b = *bodies_[index];
    if (b.inWorld) world_->removeRigidBody(b.body.get());
    const std::vector<int> members = std::move(b.members);
    for (int i : members) {
        entries_[i]->bodyIndex = -1;
        entries_[i]->child = -1;
    }
    b = Body{};
    freeBodies_.push_back(index);
    liveBodies_.erase(std::remove(liveBodies_.begin(), liveBodies_.end(), index), liveBodies_.end());
    for (int i : members) {
        Collider* c = entries_[i]->live ? ColliderOf(*entries_[i]) : nullptr;
        if (c && reattach) Reattach(*c, &rb);
        else if (entries_[i]->live) floating_.push_back(i);
    }
}

btTransform PhysicsWorld3D::Relative(const Entry& e, const Rigidbody& rb) const {
    const Transform& t = rb.transform();
    const Quaternion inverse = glm::inverse(t.rotation());
    const Vector3 at = e.position + e.rotation * (e.desc.center * e.scale);
    return Pose(inverse * (at - t.position()), inverse * e.rotation);
}

// Makes the body's compound from its solid members again, and hands Bullet its mass and settings.
void PhysicsWorld3D::Rebuild(Body& b) {
    Rigidbody* rb = Ref<Rigidbody>::FromSlot(b.rigidbody).get();
    if (b.inWorld) {
        world_->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    b.body->setCollisionShape(emptyShape_.get());
    b.children.clear();
    if (!rb) return;
    b.compound = std::make_unique<btCompoundShape>(true, int(b.members.size()));
    for (int i : b.members) {
        Entry& e = *entries_[i];
        if (e.trigger || !e.shape) {
            e.child = -1;
            continue;
        }
        e.child = int(b.children.size());
        e.rel = Relative(e, *rb);
        b.children.push_back(i);
        b.compound->addChildShape(e.rel, e.shape.get());
    }
    b.direct = false;
    if (!b.children.empty()) {
        const Entry& first = *entries_[b.children.front()];
        b.direct = b.children.size() == 1 && first.rel.getOrigin().length2() < 1e-10f &&
                   std::abs(first.rel.getRotation().w()) > 1 - 1e-7f;
        b.body->setCollisionShape(b.direct ? first.shape.get() : b.compound.get());
        b.body->setFriction(first.friction);
        b.body->setRestitution(first.bounciness);
    }
    ApplySettings(b, *rb, true);
    world_->addRigidBody(b.body.get());
    b.inWorld = true;
}

void PhysicsWorld3D::ReaddBody(Body& b) {
    if (!b.inWorld) return;
    world_->removeRigidBody(b.body.get());
    world_->addRigidBody(b.body.get());
}

void PhysicsWorld3D::Readd(Entry& e) {
    if (!e.object) return;
    world_->removeCollisionObject(e.object.get());
    world_->addCollisionObject(e.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

// Called with the body out of the world when `force` (its shape just changed); otherwise only
// what changed since the last step is handed over.
void PhysicsWorld3D::ApplySettings(Body& b, Rigidbody& rb, bool force) {
    auto refuse = [&](const char* what, float value) {
        if (b.warned) return;
        b.warned = true;
        Log::Warning("Rigidbody on '" + rb.transform().Path() + "': " + what + " " + std::to_string(value) +
                     " is not usable; keeping the last good value");
    };
    float mass = rb.mass;
    if (!(std::isfinite(mass) && mass > 0 && mass < 1e9f)) {
        if (mass != b.mass) refuse("mass", mass);
        mass = b.mass;
    }
    float drag = rb.drag, angularDrag = rb.angularDrag;
    if (!std::isfinite(drag)) refuse("drag", drag), drag = b.drag;
    if (!std::isfinite(angularDrag)) refuse("angularDrag", angularDrag), angularDrag = b.angularDrag;
    drag = std::clamp(drag, 0.0f, 1.0f);
    angularDrag = std::clamp(angularDrag, 0.0f, 1.0f);
    btRigidBody& body = *b.body;
    const bool kinematicChanged = rb.isKinematic != b.kinematic;
    if (force || kinematicChanged || mass != b.mass || rb.freezeRotation != b.freezeRotation) {
        if (kinematicChanged && !force && b.inWorld) world_->removeRigidBody(&body);
        b.kinematic = rb.isKinematic;
        b.mass = mass;
        b.freezeRotation = rb.freezeRotation;
        if (b.kinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
            // A kinematic body is Bullet's non-static kind: it moves, and its moves push.
            body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setCcdMotionThreshold(0);
        } else {
            btVector3 inertia(0, 0, 0);
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);  // a compound's is its box's
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(mass, inertia);
            // Continuous collision once a step moves the body more than half its smallest size.
            btVector3 lo, hi;
            btTransform identity;
            identity.setIdentity();
            body.getCollisionShape()->getAabb(identity, lo, hi);
            const btVector3 half = (hi - lo) * 0.5f;
            const float smallest = b.children.empty() ? 0.0f : float(std::min({half.x(), half.y(), half.z()}));
            b.ccdCentre = (lo + hi) * 0.5f;
            b.ccdThreshold = smallest * 0.5f;
            b.ccdRadius = smallest * 0.9f;
            body.setCcdMotionThreshold(b.direct ? b.ccdThreshold : 0.0f);
            body.setCcdSweptSphereRadius(b.ccdRadius);
        }
        body.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
        body.updateInertiaTensor();
        body.forceActivationState(DISABLE_DEACTIVATION);
        if (kinematicChanged && !force && b.inWorld) world_->addRigidBody(&body);
        force = true;  // gravity is set anew by addRigidBody
    }
    if (force || rb.useGravity != b.useGravity) {
        b.useGravity = rb.useGravity;
        if (b.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(Bt(gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }
    if (force || drag != b.drag || angularDrag != b.angularDrag) {
        b.drag = drag;
        b.angularDrag = angularDrag;
        body.setDamping(drag, angularDrag);
    }
}

// A body whose object code moved: a teleport for a non-kinematic body (velocities kept); a
// kinematic one gets there in the step, so Bullet knows its speed and pushes what is in the way.
void PhysicsWorld3D::PlaceBody(Body& b, Rigidbody& rb) {
    const Transform& t = rb.transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    if (position == b.position && rotation == b.rotation) return;
    if (!AllFinite(position) || !AllFinite(rotation)) {
        if (!b.warned) {
            b.warned = true;
            Log::Warning("Rigidbody on '" + t.Path() + "': its placement is not a finite number; it stays where it was");
        }
        return;
    }
    b.position = position;
    b.rotation = rotation;
    b.body->setWorldTransform(Pose(position, rotation));
    if (!b.kinematic) b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
}

// --- the step ------------------------------------------------------------------------------------

void PhysicsWorld3D::Sync(Entry& e, Collider& c, bool force) {
    const Transform& t = c.transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    const Vector3 scale = t.lossyScale();
    const Collider::ShapeDesc desc = c.Describe();
    if (!AllFinite(position) || !AllFinite(rotation) || !ValidShape(desc, scale)) {
        // Bullet's tree breaks on NaN bounds: the collider keeps its last good placement and shape.
        if (!e.warned) {
            e.warned = true;
            Log::Warning("Collider on '" + t.Path() + "': its placement or size is not a finite number; it keeps its last good one");
        }
        if (!force) return;
    }
    float friction = c.friction, bounciness = c.bounciness;
    if (!(std::isfinite(friction) && friction >= 0)) friction = e.friction;
    if (!std::isfinite(bounciness)) bounciness = e.bounciness;
    bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    const bool valid = AllFinite(position) && AllFinite(rotation) && ValidShape(desc, scale);
    const bool reshape = valid && (force || !(desc == e.desc) || scale != e.scale);
    const bool moved = valid && (reshape || position != e.position || rotation != e.rotation);
    const bool role = force || c.isTrigger != e.trigger;
    const int layer = c.gameObject().layer();
    const bool relayer = layer != e.layer;
    const bool material = friction != e.friction || bounciness != e.bounciness;
    if (valid) {
        e.desc = desc;
        e.scale = scale;
        e.position = position;
        e.rotation = rotation;
    }
    e.trigger = c.isTrigger;
    e.layer = layer;
    e.friction = friction;
    e.bounciness = bounciness;
    if (reshape) Reshape(e);
    if (role || (reshape && !e.object && e.child < 0)) {  // new, changed kind, or a mended shape
        Place(e);
        return;
    }
    if (e.child >= 0) {  // a solid collider of a body: a child of its compound
        Body& b = *bodies_[e.bodyIndex];
        Rigidbody* rb = Ref<Rigidbody>::FromSlot(b.rigidbody).get();
        if (!rb) return;
        if (reshape || relayer || material) {
            Rebuild(b);
        } else if (moved) {
            const btTransform rel = Relative(e, *rb);
            if ((rel.getOrigin() - e.rel.getOrigin()).length2() > 1e-10f ||
                std::abs(rel.getRotation().dot(e.rel.getRotation())) < 1 - 1e-7f) {
                e.rel = rel;
                if (b.direct) Rebuild(b);  // no longer centred: a compound now
                else b.compound->updateChildTransform(e.child, rel);
            }
        }
        return;
    }
    if (!e.object) return;
    if (reshape) e.object->setCollisionShape(e.shape.get());
    if (material) {
        e.object->setFriction(friction);
        e.object->setRestitution(bounciness);
    }
    if (moved) e.object->setWorldTransform(Pose(e.position + e.rotation * (e.desc.center * e.scale), e.rotation));
    if (reshape || relayer) Readd(e);  // cached pair algorithms may know the old shape
    else if (moved) world_->updateSingleAabb(e.object.get());
}

void PhysicsWorld3D::SyncAll() {
    ++syncPass_;
    synced_ = 0;
    auto visit = [this](int index, Collider& c) {
        if (index < 0 || index >= int(entries_.size())) return;
        Entry& e = *entries_[index];
        if (!e.live || e.collider != c.slot() || e.syncPass == syncPass_) return;
        e.syncPass = syncPass_;
        ++synced_;
        Sync(e, c, false);
    };
    for (int index : floating_)
        if (Collider* c = entries_[index]->live ? ColliderOf(*entries_[index]) : nullptr) Reattach(*c, nullptr);
    floating_.clear();
    // Shapes, trigger flags and layers are read when a collider moves; new ones are read once more
    // here, since code sets them right after adding the component.
    for (int index : fresh_)
        if (Collider* c = entries_[index]->live ? ColliderOf(*entries_[index]) : nullptr) visit(index, *c);
    fresh_.clear();
    engine_.TakeMoved(moveChannel_, moved_);
    moved_.insert(moved_.end(), carried_.begin(), carried_.end());
    carried_.clear();
    // A world with no 3D collider and no body (a 2D arena) has nothing under what moved.
    if (live_ == 0 && liveBodies_.empty()) moved_.clear();
    for (SlotId id : moved_) {
        const GameObject* o = Ref<GameObject>::FromSlot(id).get();
        if (!o) continue;
        physics_detail::ForEachComponentUnder(*o, [&](Component& comp) {
            if (comp.physicsRole() == Component::PhysicsRole::Collider3D) {
                auto& c = static_cast<Collider&>(comp);
                if (c.entry_ >= 0) visit(c.entry_, c);
            } else if (comp.physicsRole() == Component::PhysicsRole::Rigidbody3D) {
                auto& rb = static_cast<Rigidbody&>(comp);
                if (rb.body_ >= 0) PlaceBody(*bodies_[rb.body_], rb);
            }
        });
    }
}

// Settings, velocities set by code and the forces gathered since the last step.
void PhysicsWorld3D::Prepare(float dt) {
    if (gravity != appliedGravity_ && AllFinite(gravity)) {
        world_->setGravity(Bt(gravity));
        appliedGravity_ = gravity;
    }
    for (int index : liveBodies_) {
        Body& b = *bodies_[index];
        Rigidbody* rb = Ref<Rigidbody>::FromSlot(b.rigidbody).get();
        if (!rb) continue;
        ApplySettings(b, *rb, false);
        btRigidBody& body = *b.body;
        Vector3 (&linear)[4] = rb->pendingLinear_;
        Vector3 (&angular)[4] = rb->pendingAngular_;
        if (b.kinematic) {
            for (int m = 0; m < 4; ++m) linear[m] = angular[m] = {0, 0, 0};
            continue;
        }
        auto take = [&](Vector3& field, Vector3& last, const char* what) {
            if (field == last) return;
            if (AllFinite(field) && glm::length(field) < 1e7f) {
                last = field;
                return;
            }
            if (!b.warned) {
                b.warned = true;
                Log::Warning("Rigidbody on '" + rb->transform().Path() + "': " + what + " is not a finite number; keeping the last good one");
            }
            field = last;
        };
        take(rb->velocity, b.velocity, "velocity");
        take(rb->angularVelocity, b.angularVelocity, "angularVelocity");
        // Every force mode as a change of velocity now: what Bullet's integrator would do with it.
        const float inverseMass = 1.0f / b.mass;
        const Vector3 dv = linear[int(ForceMode::VelocityChange)] + linear[int(ForceMode::Acceleration)] * dt +
                           (linear[int(ForceMode::Impulse)] + linear[int(ForceMode::Force)] * dt) * inverseMass;
        const Vector3 angularImpulse = angular[int(ForceMode::Impulse)] + angular[int(ForceMode::Force)] * dt;
        const btVector3 dw = body.getInvInertiaTensorWorld() * Bt(angularImpulse) * body.getAngularFactor() +
                             Bt((angular[int(ForceMode::VelocityChange)] + angular[int(ForceMode::Acceleration)] * dt) *
                                (b.freezeRotation ? 0.0f : 1.0f));
        for (int m = 0; m < 4; ++m) linear[m] = angular[m] = {0, 0, 0};
        Vector3 v = b.velocity, w = b.freezeRotation ? Vector3{0, 0, 0} : b.angularVelocity;
        if (AllFinite(dv)) v += dv;
        if (AllFinite(Gl(dw))) w += Gl(dw);
        body.setLinearVelocity(Bt(v));
        body.setAngularVelocity(Bt(w));
        b.contactVelocity = v;
        b.before = body.getWorldTransform();
    }
}

// Bullet sweeps only convex bodies: a fast compound is swept here as Bullet would, with a sphere
// from where its colliders were to where they went, and held at the first solid thing in between.
// The sphere starts at the middle of the colliders, not at the body's origin: an origin at the
// feet of a body resting on the floor would start the sweep in the floor and hold the body there.
void PhysicsWorld3D::SweepCompounds() {
    for (int index : liveBodies_) {
        Body& b = *bodies_[index];
        if (b.direct || b.kinematic || b.children.empty() || !(b.ccdRadius > 0)) continue;
        btRigidBody& body = *b.body;
        const btTransform after = body.getWorldTransform();
        const btVector3 start = b.before * b.ccdCentre, end = after * b.ccdCentre;
        const btVector3 motion = end - start;
        if (motion.length2() <= b.ccdThreshold * b.ccdThreshold) continue;
        struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
            Callback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
                       world->ObjectsMeet(self, o);
            }
            const PhysicsWorld3D* world = nullptr;
            const btCollisionObject* self = nullptr;
        };
        btSphereShape sphere(b.ccdRadius);
        const btTransform from(after.getBasis(), start), to(after.getBasis(), end);
        Callback cb(start, end);
        cb.world = this;
        cb.self = &body;
        world_->convexSweepTest(&sphere, from, to, cb);
        if (!cb.hasHit()) continue;
        // The step's rotation is kept; the colliders' middle stops where the sphere did.
        btTransform held = after;
        held.setOrigin(start + motion * cb.m_closestHitFraction - after.getBasis() * b.ccdCentre);
        body.setWorldTransform(held);
        body.setInterpolationWorldTransform(held);
        world_->updateSingleAabb(&body);
    }
}

void PhysicsWorld3D::WriteBack() {
    for (int index : liveBodies_) {
        Body& b = *bodies_[index];
        Rigidbody* rb = Ref<Rigidbody>::FromSlot(b.rigidbody).get();
        if (!rb) continue;
        btRigidBody& body = *b.body;
        if (b.kinematic) {
            b.contactVelocity = Gl(body.getLinearVelocity());  // from its move in this step
            continue;
        }
        const btTransform& x = body.getWorldTransform();
        const Vector3 p = Gl(x.getOrigin());
        const Quaternion q = Gl(x.getRotation());
        const Vector3 v = Gl(body.getLinearVelocity()), w = Gl(body.getAngularVelocity());
        if (!AllFinite(p) || !AllFinite(q) || !AllFinite(v) || !AllFinite(w)) continue;
        if (p != b.position || q != b.rotation) {
            Transform& t = rb->transform();
            if (!t.parent()) {
                // A root's local placement is its world one. Reported to the other move channels,
                // not ours: Bullet already has this placement.
                t.SetLocalPlacement(p, q, moveChannel_);
                b.position = p;
                b.rotation = t.localRotation();
            } else {
                t.SetPosition(p);
                t.SetRotation(q);
                b.position = t.position();
                b.rotation = t.rotation();
            }
            // What hangs below and its triggers moved too: they follow at the next sync.
            if (t.childCount() > 0 || b.members.size() > b.children.size()) carried_.push_back(rb->gameObject().slot());
        }
        rb->velocity = b.velocity = v;
        rb->angularVelocity = b.angularVelocity = w;
    }
}

void PhysicsWorld3D::Collect() {
    scratch_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int m = 0; m < n; ++m) {
        btPersistentManifold* pm = dispatcher_->getManifoldByIndexInternal(m);
        if (pm->getNumContacts() == 0) continue;
        int deepest = 0;
        for (int p = 1; p < pm->getNumContacts(); ++p)
            if (pm->getContactPoint(p).getDistance() < pm->getContactPoint(deepest).getDistance()) deepest = p;
        const btManifoldPoint& cp = pm->getContactPoint(deepest);
        if (cp.getDistance() > kContactOffset) continue;
        int ia = EntryOf(pm->getBody0(), cp.m_index0), ib = EntryOf(pm->getBody1(), cp.m_index1);
        if (!EntriesMeet(ia, ib)) continue;
        Entry* ea = entries_[ia].get();
        Entry* eb = entries_[ib].get();
        const bool trigger = ea->trigger || eb->trigger;
        if (trigger && cp.getDistance() > 0) continue;
        const Body* ba = ea->bodyIndex >= 0 ? bodies_[ea->bodyIndex].get() : nullptr;
        const Body* bb = eb->bodyIndex >= 0 ? bodies_[eb->bodyIndex].get() : nullptr;
        if (!trigger && !((ba && !ba->kinematic) || (bb && !bb->kinematic))) continue;
        Touching t;
        t.trigger = trigger;
        t.contact.point = (Gl(cp.getPositionWorldOnA()) + Gl(cp.getPositionWorldOnB())) * 0.5f;
        t.contact.normal = Gl(cp.m_normalWorldOnB);
        t.contact.separation = float(cp.getDistance());
        t.contact.velocityA = ba ? ba->contactVelocity : Vector3{};
        t.contact.velocityB = bb ? bb->contactVelocity : Vector3{};
        t.contact.hasPoint = true;
        if (ia > ib) {
            std::swap(ia, ib);
            std::swap(ea, eb);
            std::swap(t.contact.velocityA, t.contact.velocityB);
            t.contact.normal = -t.contact.normal;
        }
        t.a = uint32_t(ia);
        t.b = uint32_t(ib);
        t.key = PairKey(t.a, t.b);
        t.colliderA = ea->collider;
        t.colliderB = eb->collider;
        scratch_.push_back(t);
    }
    book_.Update(scratch_);
}

void PhysicsWorld3D::Simulate(float dt) {
    SyncAll();
    if (!(dt > 0)) return;
    Prepare(dt);
    world_->stepSimulation(dt, 0, dt);
    SweepCompounds();
    WriteBack();
    // Only the write-back has moved anything since SyncAll took the list (roots skip our channel;
    // bodies under a parent do not), and Bullet already has those placements: drop them (what
    // sits below them is carried over).
    engine_.TakeMoved(moveChannel_, moved_);
    Collect();
}

void PhysicsWorld3D::PhysicsStep(float dt) {
    Simulate(dt);
    DeliverContacts();
}

void PhysicsWorld3D::DeliverContacts() {
    book_.Dispatch([this](const ContactEvent& e) { Deliver(e); });
}

void PhysicsWorld3D::Deliver(const ContactEvent& e) {
    Collider* a = Ref<Collider>::FromSlot(e.colliderA).get();
    Collider* b = Ref<Collider>::FromSlot(e.colliderB).get();
    if (!a || !b) return;
    const bool enter = e.kind == ContactEvent::Enter;
    for (int side = 0; side < 2; ++side) {
        Collider& self = side == 0 ? *a : *b;
        Collider& other = side == 0 ? *b : *a;
        if (e.trigger) {
            ForReceivers(self, [&](Component& c) {
                if (enter) c.OnTriggerEnter(other);
                else c.OnTriggerExit(other);
            });
            continue;
        }
        Collision collision;
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.transform = &other.transform();
        collision.rigidbody = other.attachedRigidbody();
        if (e.contact.hasPoint) {
            const Vector3 selfV = side == 0 ? e.contact.velocityA : e.contact.velocityB;
            const Vector3 otherV = side == 0 ? e.contact.velocityB : e.contact.velocityA;
            collision.relativeVelocity = otherV - selfV;
            collision.contacts.push_back(
                {e.contact.point, side == 0 ? e.contact.normal : -e.contact.normal, e.contact.separation});
        } else {
            collision.relativeVelocity = VelocityOf(other) - VelocityOf(self);
        }
        ForReceivers(self, [&](Component& c) {
            if (enter) c.OnCollisionEnter(collision);
            else c.OnCollisionExit(collision);
        });
    }
}

// --- layers and queries --------------------------------------------------------------------------

void PhysicsWorld3D::IgnoreLayerCollision(int a, int b, bool ignore) {
    const bool was = layers_.Ignored(a, b);
    if (!layers_.SetIgnored(a, b, ignore, "Physics.IgnoreLayerCollision")) return;
    if (was == ignore) return;
    // The broadphase decided these pairs when they met: let it decide again (switched on, it
    // finds them; switched off, Bullet's solver stops pushing them apart).
    for (auto& ep : entries_)
        if (ep->live && (ep->layer == a || ep->layer == b)) Readd(*ep);
    for (int index : liveBodies_) {
        Body& body = *bodies_[index];
        for (int child : body.children)
            if (entries_[child]->layer == a || entries_[child]->layer == b) {
                ReaddBody(body);
                break;
            }
    }
}

bool PhysicsWorld3D::GetIgnoreLayerCollision(int a, int b) const {
    return layers_.Ignored(a, b);
}

bool PhysicsWorld3D::QueryAccepts(int entry, const QueryFilter& filter) const {
    if (entry < 0 || entry >= int(entries_.size())) return false;
    const Entry& e = *entries_[entry];
    if (!e.live) return false;
    // The layer and trigger flag now, not at the last step: code may have just changed them.
    const Collider* c = ColliderOf(e);
    if (!c || !((filter.layerMask >> (c->gameObject().layer() & 31)) & 1u)) return false;
    if (c->isTrigger) {
        const bool triggers = filter.triggers == QueryTriggerInteraction::UseGlobal
                                  ? queriesHitTriggers
                                  : filter.triggers == QueryTriggerInteraction::Collide;
        if (!triggers) return false;
    }
    return !filter.ignore || !c->transform().IsChildOf(filter.ignore->transform());
}

bool PhysicsWorld3D::QueryAcceptsObject(const btCollisionObject* o, const QueryFilter& filter) const {
    const int i = o->getUserIndex();
    if (i >= 0) return QueryAccepts(i, filter);
    const int bi = -2 - i;
    if (bi < 0 || bi >= int(bodies_.size()) || !bodies_[bi]->live) return false;
    for (int child : bodies_[bi]->children)
        if (QueryAccepts(child, filter)) return true;
    return false;
}

namespace {
// The compound child a query result names (-1 for a shape of its own).
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }
}  // namespace

bool PhysicsWorld3D::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                             const QueryFilter& filter) {
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0) || !std::isfinite(len) || !AllFinite(origin)) return false;
    const Vector3 dir = direction / len;
    const float reach = std::min(maxDistance, kReach);
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world->QueryAcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), *filter);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const int e = world->EntryOf(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
            if (!world->QueryAccepts(e, *filter)) return m_closestHitFraction;
            entry = e;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
        const PhysicsWorld3D* world = nullptr;
        const QueryFilter* filter = nullptr;
        int entry = -1;
    };
    const btVector3 from = Bt(origin), to = Bt(origin + dir * reach);
    Callback cb(from, to);
    cb.world = this;
    cb.filter = &filter;
    // Bullet's default ray against a convex shape is approximate, off by decimetres on a large
    // floor box; GJK's cast is exact enough for wheels that stand on the hit.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_->rayTest(from, to, cb);
    if (!cb.hasHit() || cb.entry < 0) return false;
    hit.collider = ColliderOf(*entries_[cb.entry]);
    if (!hit.collider) return false;
    hit.point = Gl(cb.m_hitPointWorld);
    hit.normal = glm::normalize(Gl(cb.m_hitNormalWorld));
    hit.distance = float(cb.m_closestHitFraction) * reach;
    return true;
}

namespace {

// The query's shape on the stack (a query must not allocate per call), centred and turned so a
// capsule's axis runs from `a` to `b`.
struct Probe {
    explicit Probe(const PhysicsWorld3D::QueryVolume& v)
        : sphere(v.radius), capsule(v.radius, glm::length(v.b - v.a)) {
        const Vector3 axis = v.b - v.a;
        const float len = glm::length(axis);
        at.setIdentity();
        at.setOrigin(Bt((v.a + v.b) * 0.5f));
        if (len > 1e-6f) {
            at.setRotation(shortestArcQuat(btVector3(0, 1, 0), Bt(axis / len)));
            shape = &capsule;
        } else {
            shape = &sphere;
        }
    }
    btSphereShape sphere;
    btCapsuleShape capsule;
    btConvexShape* shape = nullptr;
    btTransform at;
};

bool Valid(const PhysicsWorld3D::QueryVolume& v) {
    return v.radius > 0 && std::isfinite(v.radius) && v.radius < kReach && AllFinite(v.a) && AllFinite(v.b) &&
           glm::length(v.b - v.a) < kReach;
}

}  // namespace

bool PhysicsWorld3D::Sweep(const QueryVolume& volume, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           const QueryFilter& filter) {
    const float len = glm::length(direction);
    if (!Valid(volume) || !(len > 0) || !std::isfinite(len) || !(maxDistance > 0)) return false;
    const Vector3 dir = direction / len;
    const float reach = std::min(maxDistance, kReach);
    Probe probe(volume);
    btTransform to = probe.at;
    to.setOrigin(probe.at.getOrigin() + Bt(dir * reach));
    struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
        Callback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world->QueryAcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), *filter);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Bullet reports what the shape already touches at the start too; only what it moves
            // into stops it, so a character can slide along or step away from a wall it touches.
            if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
            const int e = world->EntryOf(r.m_hitCollisionObject, ChildOf(r.m_localShapeInfo));
            if (!world->QueryAccepts(e, *filter)) return m_closestHitFraction;
            entry = e;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        }
        const PhysicsWorld3D* world = nullptr;
        const QueryFilter* filter = nullptr;
        btVector3 dir;
        int entry = -1;
    };
    Callback cb(probe.at.getOrigin(), to.getOrigin());
    cb.world = this;
    cb.filter = &filter;
    cb.dir = Bt(dir);
    world_->convexSweepTest(probe.shape, probe.at, to, cb);
    if (!cb.hasHit() || cb.entry < 0) return false;
    hit.collider = ColliderOf(*entries_[cb.entry]);
    if (!hit.collider) return false;
    hit.point = Gl(cb.m_hitPointWorld);
    hit.normal = glm::normalize(Gl(cb.m_hitNormalWorld));
    hit.distance = float(cb.m_closestHitFraction) * reach;
    return true;
}

std::vector<Collider*> PhysicsWorld3D::Overlap(const QueryVolume& volume, const QueryFilter& filter, size_t limit) {
    std::vector<Collider*> out;
    if (!(volume.radius >= 0)) return out;
    QueryVolume v = volume;
    v.radius = std::max(v.radius, 1e-5f);
    if (!Valid(v)) return out;
    Probe shape(v);
    btCollisionObject probe;
    probe.setCollisionShape(shape.shape);
    probe.setWorldTransform(shape.at);
    struct Callback final : btCollisionWorld::ContactResultCallback {
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (limit && found.size() >= limit) return false;
            return world->QueryAcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), *filter);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
            const bool first = w0->getCollisionObject() == probe;
            const int e = world->EntryOf(first ? w1->getCollisionObject() : w0->getCollisionObject(),
                                         first ? index1 : index0);
            if (world->QueryAccepts(e, *filter)) found.push_back(e);
            return 0;
        }
        const PhysicsWorld3D* world = nullptr;
        const QueryFilter* filter = nullptr;
        const btCollisionObject* probe = nullptr;
        size_t limit = 0;
        std::vector<int> found;
    };
    Callback cb;
    cb.world = this;
    cb.filter = &filter;
    cb.probe = &probe;
    cb.limit = limit;
    world_->contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [&](int x, int y) { return entries_[x]->serial < entries_[y]->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    for (int i : cb.found)
        if (Collider* c = ColliderOf(*entries_[i])) out.push_back(c);
    if (limit && out.size() > limit) out.resize(limit);
    return out;
}

}  // namespace engine
