// The 3D world. Each step: attach colliders to their bodies (when bodies came or went), move the
// non-kinematic bodies, copy the placement of the colliders that moved into Bullet (the World's
// move channel lists the objects whose transform changed), let Bullet find the touching pairs, push bodies out of what they hit, then turn the touching set into enters and exits and
// deliver them. Debian's Bullet is the single-precision build (the float64 one is a separate set of
// libraries), so BT_USE_DOUBLE_PRECISION stays undefined.
#include "engine/physics/physics_world_3d.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/physics/subtree.h"

namespace engine {

using physics_detail::ContactEvent;
using physics_detail::PairKey;
using physics_detail::Touching;

struct PhysicsWorld3D::Entry {
    SlotId collider;
    uint64_t serial = 0;  // order of registration, for query results
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    Collider::ShapeDesc desc;
    Vector3 scale{0, 0, 0};
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    SlotId body;  // the attached Rigidbody, if any
    uint64_t syncPass = 0;  // the last SyncAll that compared it
    int layer = 0;
    bool trigger = false;
    bool live = false;
};

namespace {

SubsystemRegistrar registrar{"physics3d", 0, [](World& w) { return std::make_unique<PhysicsWorld3D>(w); }};

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 Gl(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
bool AllFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Queries reach no further than this: Bullet's float math loses the hit beyond it.
constexpr float kReach = 1e6f;

struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld3D& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        return world.PairAllowed(a->getUserIndex(), b->getUserIndex());
    }
    const PhysicsWorld3D& world;
};

std::unique_ptr<btCollisionShape> MakeShape(const Collider::ShapeDesc& d, const Vector3& scale) {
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
    }
    return nullptr;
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

}  // namespace

PhysicsWorld3D::PhysicsWorld3D(World& world) : engine_(world) {
    moveChannel_ = world.OpenMoveChannel();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<PairFilter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    world_ = std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get());
    world_->setForceUpdateAllAabbs(false);
    // Static trees are built by insertion and rarely change: re-optimising 1% of them each step
    // (Bullet's default) would make every step cost grow with the static colliders.
    broadphase_->m_fupdates = 0;
}

PhysicsWorld3D::~PhysicsWorld3D() {
    for (auto& e : entries_)
        if (e && e->live) world_->removeCollisionObject(e->object.get());
}

PhysicsWorld3D* PhysicsWorld3D::Current() {
    World* w = World::TryCurrent();
    return w ? w->GetSubsystem<PhysicsWorld3D>() : nullptr;
}

Collider* PhysicsWorld3D::ColliderOf(const Entry& e) const { return Ref<Collider>::FromSlot(e.collider).get(); }

bool PhysicsWorld3D::PairAllowed(int a, int b) const {
    if (a < 0 || b < 0 || a >= int(entries_.size()) || b >= int(entries_.size())) return false;
    const Entry& x = *entries_[a];
    const Entry& y = *entries_[b];
    if (!x.live || !y.live) return false;
    if (!x.body && !y.body) return false;  // two static colliders never report
    if (x.body && x.body == y.body) return false;
    return layers_.Meet(x.layer, y.layer);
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
    e.serial = ++serial;
    e.object = std::make_unique<btCollisionObject>();
    e.object->setUserIndex(index);
    e.layer = c.gameObject().layer();
    e.trigger = c.isTrigger;
    Rigidbody* rb = c.attachedRigidbody();
    e.body = rb && rb->isActiveAndEnabled() ? rb->slot() : SlotId{};
    e.live = true;
    c.entry_ = index;
    ++live_;
    Sync(e, c, true);  // builds the shape and places it before it enters the broadphase
    fresh_.push_back(index);
    e.object->setActivationState(e.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->addCollisionObject(e.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld3D::Remove(Collider& c, bool notify) {
    const int index = c.entry_;
    if (index < 0 || index >= int(entries_.size())) return;
    c.entry_ = -1;
    Entry& e = *entries_[index];
    world_->removeCollisionObject(e.object.get());
    e.object.reset();
    e.shape.reset();
    e.live = false;
    --live_;
    freeEntries_.push_back(index);
    book_.Remove(uint32_t(index));
    if (notify) DeliverContacts();
}

void PhysicsWorld3D::AddBody(Rigidbody& rb) {
    bodies_.push_back(rb.slot());
    bodiesDirty_ = true;
}

void PhysicsWorld3D::RemoveBody(Rigidbody& rb) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb.slot()), bodies_.end());
    bodiesDirty_ = true;
}

void PhysicsWorld3D::Readd(Entry& e) {
    world_->removeCollisionObject(e.object.get());
    e.object->setActivationState(e.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->addCollisionObject(e.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld3D::ResolveBodies() {
    if (!bodiesDirty_) return;
    bodiesDirty_ = false;
    for (auto& ep : entries_) {
        Entry& e = *ep;
        if (!e.live) continue;
        Collider* c = ColliderOf(e);
        if (!c) continue;
        Rigidbody* rb = c->attachedRigidbody();
        const SlotId body = rb && rb->isActiveAndEnabled() ? rb->slot() : SlotId{};
        if (body == e.body) continue;
        e.body = body;
        Readd(e);  // the broadphase filter decides again
    }
}

// --- the step ------------------------------------------------------------------------------------

void PhysicsWorld3D::Sync(Entry& e, Collider& c, bool force) {
    const Transform& t = c.transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    const Vector3 scale = t.lossyScale();
    const Collider::ShapeDesc desc = c.Describe();
    const bool reshape = force || !(desc == e.desc) || scale != e.scale;
    if (reshape) {
        e.desc = desc;
        e.scale = scale;
        e.shape = MakeShape(desc, scale);
        e.object->setCollisionShape(e.shape.get());
    }
    if (reshape || position != e.position || rotation != e.rotation) {
        e.position = position;
        e.rotation = rotation;
        btTransform x;
        x.setRotation(Bt(rotation));
        x.setOrigin(Bt(position + rotation * (desc.center * scale)));
        e.object->setWorldTransform(x);
        if (!force) {
            if (reshape) Readd(e);  // cached pair algorithms may know the old shape
            else world_->updateSingleAabb(e.object.get());
        }
    }
    const int layer = c.gameObject().layer();
    e.trigger = c.isTrigger;
    if (layer != e.layer) {
        e.layer = layer;
        if (!force) Readd(e);
    }
}

void PhysicsWorld3D::Integrate(float dt) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* rb = Ref<Rigidbody>::FromSlot(bodies_[i]).get();
        if (!rb) continue;
        const Vector3 force = rb->pendingForce_;
        rb->pendingForce_ = {0, 0, 0};
        if (rb->isKinematic) continue;
        Vector3 a = force / std::max(rb->mass, 1e-6f);
        if (rb->useGravity) a += gravity;
        rb->velocity += a * dt;
        if (rb->drag > 0) rb->velocity *= std::max(0.0f, 1.0f - rb->drag * dt);
        rb->transform().SetPosition(rb->transform().position() + rb->velocity * dt);
    }
}

void PhysicsWorld3D::PushApart() {
    const int n = dispatcher_->getNumManifolds();
    for (int m = 0; m < n; ++m) {
        btPersistentManifold* pm = dispatcher_->getManifoldByIndexInternal(m);
        if (pm->getNumContacts() == 0) continue;
        const int ia = pm->getBody0()->getUserIndex(), ib = pm->getBody1()->getUserIndex();
        if (!PairAllowed(ia, ib)) continue;
        Entry& ea = *entries_[ia];
        Entry& eb = *entries_[ib];
        if (ea.trigger || eb.trigger) continue;
        Rigidbody* ra = Ref<Rigidbody>::FromSlot(ea.body).get();
        Rigidbody* rbb = Ref<Rigidbody>::FromSlot(eb.body).get();
        if (ra && ra->isKinematic) ra = nullptr;
        if (rbb && rbb->isKinematic) rbb = nullptr;
        if (!ra && !rbb) continue;
        int deepest = 0;
        for (int p = 1; p < pm->getNumContacts(); ++p)
            if (pm->getContactPoint(p).getDistance() < pm->getContactPoint(deepest).getDistance()) deepest = p;
        const btManifoldPoint& cp = pm->getContactPoint(deepest);
        const float depth = -float(cp.getDistance());
        if (depth <= 0) continue;
        const Vector3 normal = Gl(cp.m_normalWorldOnB);  // from b towards a
        float wa = ra ? 1.0f : 0.0f, wb = rbb ? 1.0f : 0.0f;
        if (ra && rbb) {
            const float total = std::max(ra->mass + rbb->mass, 1e-6f);
            wa = rbb->mass / total;
            wb = ra->mass / total;
        }
        const float vn = glm::dot((ra ? ra->velocity : Vector3{}) - (rbb ? rbb->velocity : Vector3{}), normal);
        if (ra) {
            ra->transform().SetPosition(ra->transform().position() + normal * depth * wa);
            if (vn < 0) ra->velocity -= normal * vn * wa;
        }
        if (rbb) {
            rbb->transform().SetPosition(rbb->transform().position() - normal * depth * wb);
            if (vn < 0) rbb->velocity += normal * vn * wb;
        }
    }
}

void PhysicsWorld3D::Collect() {
    scratch_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int m = 0; m < n; ++m) {
        btPersistentManifold* pm = dispatcher_->getManifoldByIndexInternal(m);
        if (pm->getNumContacts() == 0) continue;
        int ia = pm->getBody0()->getUserIndex(), ib = pm->getBody1()->getUserIndex();
        if (!PairAllowed(ia, ib)) continue;
        int deepest = 0;
        for (int p = 1; p < pm->getNumContacts(); ++p)
            if (pm->getContactPoint(p).getDistance() < pm->getContactPoint(deepest).getDistance()) deepest = p;
        const btManifoldPoint& cp = pm->getContactPoint(deepest);
        if (cp.getDistance() > 0) continue;
        Entry* ea = entries_[ia].get();
        Entry* eb = entries_[ib].get();
        Rigidbody* ra = Ref<Rigidbody>::FromSlot(ea->body).get();
        Rigidbody* rbb = Ref<Rigidbody>::FromSlot(eb->body).get();
        const bool trigger = ea->trigger || eb->trigger;
        if (!trigger && !((ra && !ra->isKinematic) || (rbb && !rbb->isKinematic))) continue;
        Touching t;
        t.trigger = trigger;
        t.contact.point = (Gl(cp.getPositionWorldOnA()) + Gl(cp.getPositionWorldOnB())) * 0.5f;
        t.contact.normal = Gl(cp.m_normalWorldOnB);
        t.contact.separation = float(cp.getDistance());
        t.contact.velocityA = ra ? ra->velocity : Vector3{};
        t.contact.velocityB = rbb ? rbb->velocity : Vector3{};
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
    ResolveBodies();
    Integrate(dt);
    SyncAll();
    // Not performDiscreteCollisionDetection: its bounds pass visits every object, and Sync has
    // already refreshed the bounds of what moved.
    world_->computeOverlappingPairs();
    dispatcher_->dispatchAllCollisionPairs(broadphase_->getOverlappingPairCache(), world_->getDispatchInfo(),
                                           dispatcher_.get());
    PushApart();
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
    if (was && !ignore) {
        // The broadphase dropped these pairs when they met: let it see them again.
        for (auto& ep : entries_)
            if (ep->live && (ep->layer == a || ep->layer == b)) Readd(*ep);
    }
}

bool PhysicsWorld3D::GetIgnoreLayerCollision(int a, int b) const {
    return layers_.Ignored(a, b);
}

bool PhysicsWorld3D::QueryAccepts(const btCollisionObject* o, const QueryFilter& filter) const {
    const int i = o->getUserIndex();
    if (i < 0 || i >= int(entries_.size())) return false;
    const Entry& e = *entries_[i];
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

bool PhysicsWorld3D::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                             const QueryFilter& filter) {
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0) || !std::isfinite(len) || !AllFinite(origin)) return false;
    const Vector3 dir = direction / len;
    const float reach = std::min(maxDistance, kReach);
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world->QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), *filter);
        }
        const PhysicsWorld3D* world = nullptr;
        const QueryFilter* filter = nullptr;
    };
    const btVector3 from = Bt(origin), to = Bt(origin + dir * reach);
    Callback cb(from, to);
    cb.world = this;
    cb.filter = &filter;
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const Entry& e = *entries_[cb.m_collisionObject->getUserIndex()];
    hit.collider = ColliderOf(e);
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
    return v.radius > 0 && std::isfinite(v.radius) && v.radius < kReach && AllFinite(v.a) && AllFinite(v.b);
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
            return world->QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), *filter);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Bullet reports what the shape already touches at the start too; only what it moves
            // into stops it, so a character can slide along or step away from a wall it touches.
            if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        }
        const PhysicsWorld3D* world = nullptr;
        const QueryFilter* filter = nullptr;
        btVector3 dir;
    };
    Callback cb(probe.at.getOrigin(), to.getOrigin());
    cb.world = this;
    cb.filter = &filter;
    cb.dir = Bt(dir);
    world_->convexSweepTest(probe.shape, probe.at, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = ColliderOf(*entries_[cb.m_hitCollisionObject->getUserIndex()]);
    if (!hit.collider) return false;
    hit.point = Gl(cb.m_hitPointWorld);
    hit.normal = glm::normalize(Gl(cb.m_hitNormalWorld));
    hit.distance = float(cb.m_closestHitFraction) * reach;
    return true;
}

std::vector<Collider*> PhysicsWorld3D::Overlap(const QueryVolume& volume, const QueryFilter& filter, size_t limit) {
    std::vector<Collider*> out;
    if (!(volume.radius >= 0) || !AllFinite(volume.a) || !AllFinite(volume.b) || !(volume.radius < kReach))
        return out;
    QueryVolume v = volume;
    v.radius = std::max(v.radius, 1e-5f);
    Probe shape(v);
    btCollisionObject probe;
    probe.setCollisionShape(shape.shape);
    probe.setWorldTransform(shape.at);
    struct Callback final : btCollisionWorld::ContactResultCallback {
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (limit && found.size() >= limit) return false;
            return world->QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), *filter);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            if (cp.getDistance() > 0) return 0;
            const btCollisionObject* o = w0->getCollisionObject() == probe ? w1->getCollisionObject()
                                                                             : w0->getCollisionObject();
            found.push_back(o->getUserIndex());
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
    return out;
}

void PhysicsWorld3D::SyncAll() {
    ResolveBodies();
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
    // Shapes, trigger flags and layers are read when a collider moves; new ones are read once more
    // here, since code sets them right after adding the component.
    for (int index : fresh_)
        if (Collider* c = entries_[index]->live ? ColliderOf(*entries_[index]) : nullptr) visit(index, *c);
    fresh_.clear();
    engine_.TakeMoved(moveChannel_, moved_);
    for (SlotId id : moved_) {
        const GameObject* o = Ref<GameObject>::FromSlot(id).get();
        if (!o) continue;
        physics_detail::ForEachComponentUnder(*o, [&](Component& comp) {
            if (auto* c = dynamic_cast<Collider*>(&comp); c && c->entry_ >= 0) visit(c->entry_, *c);
        });
    }
}


}  // namespace engine
