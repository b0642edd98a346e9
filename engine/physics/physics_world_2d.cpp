// The 2D world. Each step: attach colliders to their bodies (when bodies came or went), copy what
// code changed into Box2D (body settings, velocities and forces of every body; placements and
// shapes of what the World's move channel says moved), step Box2D, copy the bodies' placements and
// velocities back to the objects, then turn the touching set into enters and exits and deliver them.
#include "engine/physics/physics_world_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

using physics_detail::ContactEvent;
using physics_detail::PairKey;
using physics_detail::Touching;

struct PhysicsWorld2D::Entry {
    SlotId collider;
    SlotId object;          // the collider's object
    int nextOnObject = -1;  // the next entry on that object
    uint64_t serial = 0;
    b2Fixture* fixture = nullptr;
    b2Body* ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
    int body = -1;              // index in bodies_
    Collider2D::ShapeDesc desc;
    Vector2 scale{0, 0};
    Vector2 relPosition{0, 0};  // the collider's object in its body's frame
    float relAngle = 0;
    Vector3 ownPosition{0, 0, 0};
    Quaternion ownRotation{1, 0, 0, 0};
    uint64_t syncPass = 0;  // the last SyncAll that compared it
    int pairProxy = -1;     // in the pair tree, while its fixture is on a body that is not dynamic
    bool pairSensor = false;  // and it is a trigger there
    int layer = 0;
    bool trigger = false;
    bool live = false;
};

struct PhysicsWorld2D::Body {
    SlotId rb;
    SlotId objectSlot;      // the body's object
    int nextOnObject = -1;  // the next body on that object
    Rigidbody2D* component = nullptr;    // while live: the component leaves through RemoveBody
    const GameObject* object = nullptr;  // the body's object, for comparison only
    Transform* transform = nullptr;      // its transform, written back each step
    b2Body* body = nullptr;
    // The settings last handed to Box2D: compared here, so the poll does not read Box2D's bodies.
    b2BodyType type = b2_dynamicBody;
    float gravityScale = 1, drag = 0, angularDrag = 0;
    bool freezeRotation = false;
    Vector3 lastPosition{0, 0, 0};
    Quaternion lastRotation{1, 0, 0, 0};
    float lastAngle = 0;
    Vector2 lastVelocity{0, 0};
    float lastAngularVelocity = 0;
    float lastMass = -1;
    uint64_t syncPass = 0;
    bool massDirty = true;
    bool live = false;
};

namespace {

SubsystemRegistrar registrar{"physics2d", 1, [](World& w) { return std::make_unique<PhysicsWorld2D>(w); }};

constexpr float kRadToDeg = 57.29577951308232f;
constexpr size_t kAhead = 12;  // how many bodies ahead the per-body loops prefetch

// Asks for the cache lines of *p (its first and last byte: objects straddle lines).
template <class T>
void Prefetch(const T* p) {
    if (!p) return;
    __builtin_prefetch(p);
    __builtin_prefetch(reinterpret_cast<const char*>(p) + sizeof(T) - 1);
}

b2Vec2 B2(const Vector2& v) { return {v.x, v.y}; }
Vector2 Gl(const b2Vec2& v) { return {v.x, v.y}; }

float AngleOf(const Quaternion& q) {
    const Vector3 r = q * Vector3{1, 0, 0};
    return std::atan2(r.y, r.x);
}

Vector2 Rotate(const Vector2& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

int IndexOf(b2Fixture* f) { return int(f->GetUserData().pointer) - 1; }

// b2TestOverlap of two fixtures at their bodies' placements. Two circles (most sight triggers and
// enemies) get its answer without the general distance routine: for two points that routine
// returns their distance, less the radii, floored at 0 (0 when the points nearly coincide).
bool Overlapping(const b2Fixture* fa, int childA, const b2Fixture* fb, int childB) {
    const b2Shape* sa = fa->GetShape();
    const b2Shape* sb = fb->GetShape();
    const b2Transform& xa = fa->GetBody()->GetTransform();
    const b2Transform& xb = fb->GetBody()->GetTransform();
    if (sa->GetType() == b2Shape::e_circle && sb->GetType() == b2Shape::e_circle) {
        const b2Vec2 pa = b2Mul(xa, static_cast<const b2CircleShape*>(sa)->m_p);
        const b2Vec2 pb = b2Mul(xb, static_cast<const b2CircleShape*>(sb)->m_p);
        const float d = b2Distance(pa, pb);
        const float gap = d < b2_epsilon ? 0.0f : b2Max(0.0f, d - sa->m_radius - sb->m_radius);
        return gap < 10.0f * b2_epsilon;
    }
    return b2TestOverlap(sa, childA, sb, childB, xa, xb);
}

b2BodyType TypeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

struct PairFilter final : b2ContactFilter {
    explicit PairFilter(const PhysicsWorld2D& w) : world(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world.PairAllowed(IndexOf(a), IndexOf(b)); }
    const PhysicsWorld2D& world;
};

template <class F>
void ForReceivers(Collider2D& self, F&& call) {
    ObjectRef targets[2] = {ObjectRef(&self.gameObject()), {}};
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        targets[1] = ObjectRef(&rb->gameObject());
    for (auto& target : targets) {
        for (size_t i = 0;; ++i) {
            GameObject* o = target.get();
            if (!o || !o->activeInHierarchy() || o->destroying() || i >= o->components().size()) break;
            call(*o->components()[i]);
        }
    }
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D(World& world) : engine_(world) {
    moveChannel_ = world.OpenMoveChannel();
    world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    filter_ = std::make_unique<PairFilter>(*this);
    world_->SetContactFilter(filter_.get());
    pairTree_ = std::make_unique<b2BroadPhase>();
}

namespace {
PhysicsWorld2D* lastCurrent = nullptr;  // Current's last answer: every collider, body and query asks
}  // namespace

PhysicsWorld2D::~PhysicsWorld2D() {
    if (lastCurrent == this) lastCurrent = nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
    World* w = World::TryCurrent();
    if (!w) return nullptr;
    if (!lastCurrent || &lastCurrent->engine_ != w) lastCurrent = w->GetSubsystem<PhysicsWorld2D>();
    return lastCurrent;
}

Collider2D* PhysicsWorld2D::ColliderOf(const Entry& e) const { return Ref<Collider2D>::FromSlot(e.collider).get(); }

bool PhysicsWorld2D::PairAllowed(int a, int b) const {
    if (a < 0 || b < 0 || a >= int(entries_.size()) || b >= int(entries_.size())) return false;
    const Entry& x = *entries_[a];
    const Entry& y = *entries_[b];
    if (!x.live || !y.live) return false;
    if (x.body >= 0 && x.body == y.body) return false;
    return layers_.Meet(x.layer, y.layer);
}

Vector2 PhysicsWorld2D::gravity() const { return Gl(world_->GetGravity()); }
void PhysicsWorld2D::SetGravity(const Vector2& g) { world_->SetGravity(B2(g)); }

// --- registration --------------------------------------------------------------------------------

void PhysicsWorld2D::Add(Collider2D& c) {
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
    e.object = c.gameObject().slot();
    Link(c.gameObject(), index, false);
    e.serial = ++serial;
    e.layer = c.gameObject().layer();
    e.trigger = c.isTrigger;
    Rigidbody2D* rb = c.attachedRigidbody();
    e.body = rb && rb->isActiveAndEnabled() ? rb->body_ : -1;
    e.live = true;
    c.entry_ = index;
    SyncEntry(e, c);
    pending_.push_back(index);
    if (e.body >= 0) UpdateMass(bodies_[e.body], *Ref<Rigidbody2D>::FromSlot(bodies_[e.body].rb));
}

void PhysicsWorld2D::Remove(Collider2D& c, bool notify) {
    const int index = c.entry_;
    if (index < 0 || index >= int(entries_.size())) return;
    c.entry_ = -1;
    Entry& e = *entries_[index];
    DropFixture(e);
    Unlink(e.object, index, false);
    e.live = false;
    freeEntries_.push_back(index);
    book_.Remove(uint32_t(index));
    if (notify) DeliverContacts();
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
    if (rb.body_ >= 0) return;
    int index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = int(bodies_.size());
        bodies_.emplace_back();
    }
    Body& b = bodies_[index];
    b = Body{};
    b.rb = rb.slot();
    b.objectSlot = rb.gameObject().slot();
    Link(rb.gameObject(), index, true);
    b.component = &rb;
    b.object = &rb.gameObject();
    b.transform = &rb.transform();
    b2BodyDef def;
    def.type = TypeOf(rb.bodyType);
    const Transform& t = *b.transform;
    b.lastPosition = t.position();
    b.lastRotation = t.rotation();
    b.lastAngle = AngleOf(b.lastRotation);
    def.position = b2Vec2(b.lastPosition.x, b.lastPosition.y);
    def.angle = b.lastAngle;
    def.linearVelocity = B2(rb.velocity);
    def.angularVelocity = rb.angularVelocity / kRadToDeg;
    def.linearDamping = rb.drag;
    def.angularDamping = rb.angularDrag;
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.freezeRotation;
    b.lastVelocity = rb.velocity;
    b.lastAngularVelocity = rb.angularVelocity;
    b.type = def.type;
    b.gravityScale = def.gravityScale;
    b.drag = def.linearDamping;
    b.angularDrag = def.angularDamping;
    b.freezeRotation = def.fixedRotation;
    b.body = world_->CreateBody(&def);
    b.live = true;
    rb.body_ = index;
    resolveUnder_.push_back(rb.gameObject().slot());  // its colliders, and those below, join it
    UpdateMass(b, rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
    const int index = rb.body_;
    if (index < 0 || index >= int(bodies_.size())) return;
    rb.body_ = -1;
    Body& b = bodies_[index];
    // Outside SyncAll every entry on a body has its fixture there, so the fixtures name them all.
    for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
        const int i = IndexOf(f);
        if (i < 0 || i >= int(entries_.size())) continue;
        Entry& e = *entries_[i];
        if (!e.live || e.body != index) continue;
        LeavePairTree(e);
        e.fixture = nullptr;  // going with the body
        e.body = -1;
        resolveEntries_.push_back(i);  // onto a body above, or a static one of its own
    }
    world_->DestroyBody(b.body);
    Unlink(b.objectSlot, index, true);
    b.body = nullptr;
    b.component = nullptr;
    b.live = false;
    freeBodies_.push_back(index);
}

// --- what sits on each object -------------------------------------------------------------------

const PhysicsWorld2D::OnObject* PhysicsWorld2D::RecordOf(SlotId object) const {
    if (object.index >= byObject_.size()) return nullptr;
    const OnObject& r = byObject_[object.index];
    return r.generation == object.generation ? &r : nullptr;
}

PhysicsWorld2D::OnObject& PhysicsWorld2D::RecordFor(SlotId object) {
    if (object.index >= byObject_.size()) byObject_.resize(std::max<size_t>(object.index + 1, byObject_.size() * 2));
    OnObject& r = byObject_[object.index];
    if (r.generation != object.generation) r = OnObject{object.generation};  // a former object's slot: it left nothing
    return r;
}

void PhysicsWorld2D::Link(const GameObject& object, int index, bool body) {
    auto next = [&](int i) -> int& { return body ? bodies_[i].nextOnObject : entries_[i]->nextOnObject; };
    next(index) = -1;
    OnObject& r = RecordFor(object.slot());
    int* at = body ? &r.bodies : &r.entries;
    while (*at >= 0) at = &next(*at);
    *at = index;
    MarkAbove(object);
}

void PhysicsWorld2D::MarkAbove(const GameObject& object) {
    for (const Transform* p = object.transform().parent(); p; p = p->parent()) {
        OnObject& r = RecordFor(p->gameObject().slot());
        if (r.below) return;  // and so are those above it, or the next TakeMovedObjects marks them
        r.below = true;
    }
}

void PhysicsWorld2D::TakeMovedObjects() {
    engine_.TakeMoved(moveChannel_, moved_);
    moved_.insert(moved_.end(), carried_.begin(), carried_.end());
    carried_.clear();
    movedObjects_.clear();
    for (SlotId id : moved_) {
        const GameObject* o = Ref<GameObject>::FromSlot(id).get();
        if (!o) continue;
        movedObjects_.push_back(o);
        const OnObject* r = RecordOf(id);
        if (r && (r->below || r->bodies >= 0 || r->entries >= 0)) MarkAbove(*o);
    }
}

void PhysicsWorld2D::Unlink(SlotId object, int index, bool body) {
    auto next = [&](int i) -> int& { return body ? bodies_[i].nextOnObject : entries_[i]->nextOnObject; };
    if (object.index >= byObject_.size() || byObject_[object.index].generation != object.generation) return;
    OnObject& r = byObject_[object.index];
    for (int* at = body ? &r.bodies : &r.entries; *at >= 0; at = &next(*at)) {
        if (*at == index) {
            *at = next(index);
            break;
        }
    }
    next(index) = -1;
}

template <class B, class E>
void PhysicsWorld2D::ForEachUnder(const GameObject& o, B&& onBody, E&& onEntry) {
    if (!o.activeInHierarchy()) return;
    const OnObject* r = RecordOf(o.slot());
    if (!r) return;  // nothing on it, and nothing below
    const bool below = r->below;
    for (int i = r->bodies; i >= 0; i = bodies_[i].nextOnObject) onBody(i);
    for (int i = r->entries; i >= 0; i = entries_[i]->nextOnObject) onEntry(i);
    if (!below) return;
    for (const Transform* child : o.transform().children()) ForEachUnder(child->gameObject(), onBody, onEntry);
}

// --- keeping Box2D in step with the objects ------------------------------------------------------

// Only the colliders a body's coming or going can concern: those under a new body's object and
// those of a body that went.
void PhysicsWorld2D::ResolveBodies() {
    if (resolveUnder_.empty() && resolveEntries_.empty()) return;
    auto resolve = [this](int index) {
        Entry& e = *entries_[index];
        if (!e.live) return;
        Collider2D* c = ColliderOf(e);
        if (!c) return;
        Rigidbody2D* rb = c->attachedRigidbody();
        const int body = rb && rb->isActiveAndEnabled() ? rb->body_ : -1;
        if (body == e.body && e.fixture) return;
        DropFixture(e);
        e.body = body;  // SyncEntry builds the fixture on it
        pending_.push_back(index);
    };
    for (SlotId id : resolveUnder_) {
        const GameObject* o = Ref<GameObject>::FromSlot(id).get();
        if (!o) continue;
        ForEachUnder(*o, [](int) {}, resolve);
    }
    for (int index : resolveEntries_) resolve(index);
    resolveUnder_.clear();
    resolveEntries_.clear();
}

void PhysicsWorld2D::DropFixture(Entry& e) {
    LeavePairTree(e);
    if (e.ownBody) {
        world_->DestroyBody(e.ownBody);
        e.ownBody = nullptr;
    } else if (e.fixture && e.body >= 0) {
        Body& b = bodies_[e.body];
        b.body->DestroyFixture(e.fixture);
        b.massDirty = massesDirty_ = true;
    }
    e.fixture = nullptr;
}

void PhysicsWorld2D::BuildFixture(Entry& e, Collider2D& c) {
    b2Body* onto;
    if (e.body >= 0) {
        onto = bodies_[e.body].body;
        bodies_[e.body].massDirty = massesDirty_ = true;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = b2Vec2(e.ownPosition.x, e.ownPosition.y);
        def.angle = AngleOf(e.ownRotation);
        e.ownBody = world_->CreateBody(&def);
        onto = e.ownBody;
    }
    const Vector2 s = glm::abs(e.scale);
    const Vector2 center = e.relPosition + Rotate(e.desc.offset * e.scale, e.relAngle);
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fd;
    if (e.desc.shape == Collider2D::Shape::Circle) {
        circle.m_radius = std::max(1e-4f, std::abs(e.desc.radius) * std::max(s.x, s.y));
        circle.m_p = B2(center);
        fd.shape = &circle;
    } else {
        const Vector2 half = glm::max(glm::abs(e.desc.size) * s * 0.5f, Vector2(1e-3f));
        box.SetAsBox(half.x, half.y, B2(center), e.relAngle);
        fd.shape = &box;
    }
    fd.isSensor = e.trigger;
    fd.density = e.trigger ? 0.0f : 1.0f;  // triggers add no mass
    fd.friction = 0.4f;
    fd.restitution = 0.0f;
    fd.userData.pointer = uintptr_t(c.entry_ + 1);
    e.fixture = onto->CreateFixture(&fd);
    JoinPairTree(e, c.entry_);
}

void PhysicsWorld2D::JoinPairTree(Entry& e, int index) {
    if (e.pairProxy >= 0 || !e.fixture || e.fixture->GetBody()->GetType() == b2_dynamicBody) return;
    e.pairProxy = pairTree_->CreateProxy(e.fixture->GetAABB(0), reinterpret_cast<void*>(uintptr_t(index) + 1));
    e.pairSensor = e.fixture->IsSensor();
    pairSensors_ += e.pairSensor;
}

void PhysicsWorld2D::LeavePairTree(Entry& e) {
    if (e.pairProxy < 0) return;
    pairTree_->DestroyProxy(e.pairProxy);
    pairSensors_ -= e.pairSensor;
    e.pairProxy = -1;
    e.pairSensor = false;  // its candidates name the old proxy and are dropped at the next test
}

// A body's type changed: its fixtures join or leave the pair tree, and those that stay are paired
// anew (two static bodies' fixtures are never candidates, a kinematic one's are).
void PhysicsWorld2D::RejoinPairTree(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const int i = IndexOf(f);
        if (i < 0 || i >= int(entries_.size())) continue;
        Entry& e = *entries_[i];
        if (!e.live || e.fixture != f) continue;
        LeavePairTree(e);
        JoinPairTree(e, i);
    }
}

void PhysicsWorld2D::SyncEntry(Entry& e, Collider2D& c) {
    const Transform& t = c.transform();
    const Collider2D::ShapeDesc desc = c.Describe();
    const Vector3 ls = t.lossyScale();
    const Vector2 scale{ls.x, ls.y};
    Vector2 relPosition{0, 0};
    float relAngle = 0;
    // On its body's own object a collider sits at the body's origin: nothing to place.
    const bool onBodyObject = e.body >= 0 && bodies_[e.body].object == &c.gameObject();
    const Vector3 position = onBodyObject ? Vector3{} : t.position();
    const Quaternion rotation = onBodyObject ? Quaternion{} : t.rotation();
    if (e.body >= 0 && !onBodyObject) {
        const Body& b = bodies_[e.body];
        const b2Transform& bx = b.body->GetTransform();
        const float angle = AngleOf(rotation);
        relPosition = Rotate(Vector2{position.x, position.y} - Gl(bx.p), -bx.q.GetAngle());
        relAngle = angle - bx.q.GetAngle();
        if (std::abs(relPosition.x) < 1e-6f) relPosition.x = 0;
        if (std::abs(relPosition.y) < 1e-6f) relPosition.y = 0;
        if (std::abs(relAngle) < 1e-6f) relAngle = 0;
    }
    // A child's place in its moving body wobbles by rounding: only a real move rebuilds the shape.
    const bool reshape = !e.fixture || !(desc == e.desc) || scale != e.scale ||
                         glm::length(relPosition - e.relPosition) > 1e-5f || std::abs(relAngle - e.relAngle) > 1e-5f;
    const bool trigger = c.isTrigger;
    if (e.body < 0 && (position != e.ownPosition || rotation != e.ownRotation)) {
        e.ownPosition = position;
        e.ownRotation = rotation;
        if (e.ownBody && !reshape) {
            e.ownBody->SetTransform(b2Vec2(position.x, position.y), AngleOf(rotation));
            if (e.pairProxy >= 0) placedStill_.push_back(c.entry_);
        }
    }
    const int layer = c.gameObject().layer();
    if (reshape || trigger != e.trigger) {
        DropFixture(e);
        e.desc = desc;
        e.scale = scale;
        e.relPosition = relPosition;
        e.relAngle = relAngle;
        e.trigger = trigger;
        e.layer = layer;
        BuildFixture(e, c);
    } else if (layer != e.layer) {
        e.layer = layer;
        e.fixture->Refilter();
    }
}

void PhysicsWorld2D::UpdateMass(Body& b, Rigidbody2D& rb) {
    b.massDirty = false;
    b.lastMass = rb.mass;
    if (b.body->GetType() != b2_dynamicBody) return;
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    const float mass = std::max(rb.mass, 1e-4f);
    if (md.mass > 0) {
        md.I *= mass / md.mass;
    } else {
        md.center = b2Vec2(0, 0);
        md.I = 0;
    }
    md.mass = mass;
    b.body->SetMassData(&md);
}

void PhysicsWorld2D::SyncBody(Body& b, Rigidbody2D& rb) {
    b2Body* body = b.body;
    const b2BodyType type = TypeOf(rb.bodyType);
    if (b.type != type) {
        b.type = type;
        body->SetType(type);
        RejoinPairTree(body);
        b.massDirty = massesDirty_ = true;
    }
    // Only this layer sets these on the Box2D body, so the cached copies are what Box2D holds.
    if (b.gravityScale != rb.gravityScale) {
        b.gravityScale = rb.gravityScale;
        body->SetGravityScale(rb.gravityScale);
    }
    if (b.drag != rb.drag) {
        b.drag = rb.drag;
        body->SetLinearDamping(rb.drag);
    }
    if (b.angularDrag != rb.angularDrag) {
        b.angularDrag = rb.angularDrag;
        body->SetAngularDamping(rb.angularDrag);
    }
    if (b.freezeRotation != rb.freezeRotation) {
        b.freezeRotation = rb.freezeRotation;
        body->SetFixedRotation(rb.freezeRotation);
    }
    if (rb.velocity != b.lastVelocity) {
        body->SetLinearVelocity(B2(rb.velocity));
        b.lastVelocity = rb.velocity;
    }
    if (rb.angularVelocity != b.lastAngularVelocity) {
        body->SetAngularVelocity(rb.angularVelocity / kRadToDeg);
        b.lastAngularVelocity = rb.angularVelocity;
    }
    if (rb.pendingForce_ != Vector2{0, 0}) {
        if (type == b2_dynamicBody) body->ApplyForceToCenter(B2(rb.pendingForce_), true);
        rb.pendingForce_ = {0, 0};
    }
    if (rb.mass != b.lastMass) b.massDirty = massesDirty_ = true;
}

void PhysicsWorld2D::PlaceBody(Body& b, Rigidbody2D&) {
    const Transform& t = *b.transform;
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    if (position != b.lastPosition || rotation != b.lastRotation) {
        // Code moved the object: the body follows (a teleport). A walker that keeps its heading
        // keeps its angle: no atan2.
        b.lastPosition = position;
        if (rotation != b.lastRotation) b.lastAngle = AngleOf(rotation);
        b.lastRotation = rotation;
        b.body->SetTransform(b2Vec2(position.x, position.y), b.lastAngle);
    }
}

// The bodies and colliders under the objects that moved, bodies first: a collider on a body is
// placed relative to it.
void PhysicsWorld2D::SyncMoved() {
    movedBodies_.clear();
    movedEntries_.clear();
    for (int index : pending_) {
        Entry& e = *entries_[index];
        if (e.live && e.syncPass != syncPass_) {
            e.syncPass = syncPass_;
            movedEntries_.push_back(index);
        }
    }
    pending_.clear();
    for (const GameObject* o : movedObjects_) {
        ForEachUnder(
            *o,
            [this](int body) {
                Body& b = bodies_[body];
                if (b.syncPass == syncPass_) return;
                b.syncPass = syncPass_;
                movedBodies_.push_back(body);
            },
            [this](int entry) {
                Entry& e = *entries_[entry];
                if (e.syncPass == syncPass_) return;
                e.syncPass = syncPass_;
                movedEntries_.push_back(entry);
            });
    }
    for (int index : movedBodies_) {
        Body& b = bodies_[index];
        if (b.live) PlaceBody(b, *b.component);
    }
    for (int index : movedEntries_) {
        Entry& e = *entries_[index];
        if (!e.live) continue;
        if (Collider2D* c = ColliderOf(e)) {
            ++synced_;
            SyncEntry(e, *c);
        }
    }
}

void PhysicsWorld2D::SyncAll() {
    TakeMovedObjects();
    ResolveBodies();
    ++syncPass_;
    synced_ = 0;
    size_t kinematic = 0;
    stillBodies_.clear();
    const size_t n = bodies_.size();
    for (size_t i = 0; i < n; ++i) {
        // The components lie apart in memory: ask a few bodies ahead for the lines the poll
        // reads (the settings at the component's end, which its first and last byte can miss).
        if (i + kAhead < n) {
            if (const Rigidbody2D* ahead = bodies_[i + kAhead].component) {
                __builtin_prefetch(&ahead->bodyType);
                __builtin_prefetch(&ahead->pendingForce_);
            }
        }
        Body& b = bodies_[i];
        if (!b.live) continue;
        SyncBody(b, *b.component);
        kinematic += b.type == b2_kinematicBody;
        if (b.type != b2_dynamicBody) stillBodies_.push_back(int(i));
    }
    kinematicBodies_ = kinematic;
    SyncMoved();
    if (!massesDirty_) return;
    massesDirty_ = false;
    for (Body& b : bodies_) {
        if (b.live && b.massDirty) UpdateMass(b, *b.component);
    }
}

void PhysicsWorld2D::WriteBack() {
    const size_t n = bodies_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            // What is read and written: Box2D's placement and velocity of the body, the
            // transform, the component's velocity.
            const Body& ahead = bodies_[i + kAhead];
            if (ahead.body) {
                __builtin_prefetch(&ahead.body->GetTransform());
                __builtin_prefetch(&ahead.body->GetLinearVelocity());
            }
            Prefetch(ahead.transform);
            if (ahead.component) __builtin_prefetch(&ahead.component->velocity, 1);
        }
        Body& b = bodies_[i];
        if (!b.live || b.type == b2_staticBody || !b.body->IsAwake()) continue;
        Rigidbody2D* rb = b.component;
        const b2Vec2 p = b.body->GetPosition();
        const float angle = b.body->GetAngle();
        // Unmoved since the sync (an awake body at rest): the object already stands there.
        if (p.x != b.lastPosition.x || p.y != b.lastPosition.y || angle != b.lastAngle) {
            Transform& t = *b.transform;
            if (!t.parent()) {
                // A root's local placement is its world one: no conversion, nothing to read back.
                // Reported to the other move channels, not ours: Box2D already has this placement.
                const Vector3 position{p.x, p.y, t.localPosition().z};
                if (angle != b.lastAngle) {
                    b.lastAngle = angle;
                    b.lastRotation = AngleAxis(angle * kRadToDeg, {0, 0, 1});
                }
                t.SetLocalPlacement(position, b.lastRotation, moveChannel_);
                b.lastPosition = position;
                b.lastRotation = t.localRotation();
            } else {
                t.SetPosition({p.x, p.y, t.position().z});
                if (angle != b.lastAngle) {
                    b.lastAngle = angle;
                    t.SetRotation(AngleAxis(angle * kRadToDeg, {0, 0, 1}));
                }
                b.lastPosition = t.position();
                b.lastRotation = t.rotation();
            }
            // What hangs below moved too: a child with a body of its own follows at the next sync.
            if (t.childCount() > 0) carried_.push_back(rb->gameObject().slot());
        }
        rb->velocity = Gl(b.body->GetLinearVelocity());
        rb->angularVelocity = b.body->GetAngularVelocity() * kRadToDeg;
        b.lastVelocity = rb->velocity;
        b.lastAngularVelocity = rb->angularVelocity;
    }
}

// --- the step ------------------------------------------------------------------------------------

Touching PhysicsWorld2D::Describe(const Found& f) const {
    Touching t;
    t.key = f.key;
    t.a = static_cast<uint32_t>(f.key >> 32);
    t.b = static_cast<uint32_t>(f.key);
    t.trigger = f.trigger;
    t.colliderA = entries_[t.a]->collider;
    t.colliderB = entries_[t.b]->collider;
    if (f.contact) {
        b2WorldManifold wm;
        f.contact->GetWorldManifold(&wm);
        const int n = f.contact->GetManifold()->pointCount;
        Vector2 point{0, 0};
        for (int i = 0; i < n; ++i) point += Gl(wm.points[i]);
        if (n > 0) point /= float(n);
        t.contact.point = {point.x, point.y, 0};
        t.contact.normal = {-wm.normal.x, -wm.normal.y, 0};  // Box2D's runs from a to b
        if (f.swapped) t.contact.normal = -t.contact.normal;
        t.contact.separation = n > 0 ? wm.separations[0] : 0;
        t.contact.hasPoint = n > 0;
    }
    // Each entry has one fixture: the pair's two.
    const b2Fixture* fa = entries_[t.a]->fixture;
    const b2Fixture* fb = entries_[t.b]->fixture;
    const b2Vec2 va = fa->GetBody()->GetLinearVelocity(), vb = fb->GetBody()->GetLinearVelocity();
    t.contact.velocityA = {va.x, va.y, 0};
    t.contact.velocityB = {vb.x, vb.y, 0};
    return t;
}

void PhysicsWorld2D::Collect() {
    found_.clear();
    auto add = [&](b2Fixture* fa, b2Fixture* fb, b2Contact* contact, bool trigger) {
        const int ia = IndexOf(fa), ib = IndexOf(fb);
        found_.push_back({PairKey(uint32_t(ia), uint32_t(ib)), contact, trigger, ia > ib});
    };
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsEnabled()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        // Box2D's own filter (PairFilter, re-run at the step's start for refiltered fixtures)
        // admitted every pair in its list, so PairAllowed holds here.
        assert(PairAllowed(IndexOf(fa), IndexOf(fb)));
        if (fa->IsSensor() || fb->IsSensor()) {
            // Box2D makes the contacts of a step's new pairs at its end and marks them touching
            // only in the next step; a trigger reports the overlap of this step's placements.
            if (Overlapping(fa, c->GetChildIndexA(), fb, c->GetChildIndexB())) add(fa, fb, nullptr, true);
        } else if (c->IsTouching()) {
            add(fa, fb, c, false);
        }
    }

    // Box2D pairs only fixtures where one body is dynamic. The pairs it leaves out that can touch
    // here (a trigger and another collider, neither dynamic, at least one kinematic) come from the
    // pair tree.
    CollectStillPairs();
    SortFound();
    // A pair found twice (from each of its sides) is the same pair both times.
    found_.erase(std::unique(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key == y.key; }),
                 found_.end());
    book_.UpdateSorted(found_, [this](const Found& f) { return Describe(f); });
}

void PhysicsWorld2D::CollectStillPairs() {
    // Kinematic bodies go where code or their velocity took them; a static one where code put it.
    // Box2D's fixture boxes are already where the step left them: only a box that left its
    // enlarged one costs a move in the tree.
    auto place = [this](const Entry& e) {
        pairTree_->MoveProxy(e.pairProxy, e.fixture->GetAABB(0), b2Vec2_zero);
    };
    // Without a trigger in the tree no pair can form, and the kinematic boxes are left as they
    // are; the step a trigger joins, they are all brought up to date before it is paired.
    if (pairSensors_ == 0) stillBodies_.clear();
    for (int index : stillBodies_) {
        const Body& b = bodies_[index];
        if (!b.live) continue;
        for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
            const int i = IndexOf(f);
            if (i < 0 || i >= int(entries_.size())) continue;
            const Entry& e = *entries_[i];
            if (e.live && e.fixture == f && e.pairProxy >= 0) place(e);
        }
    }
    for (int i : placedStill_) {
        const Entry& e = *entries_[i];
        if (e.live && e.fixture && e.pairProxy >= 0) place(e);
    }
    placedStill_.clear();

    // New candidates: pairs of a moved (or new) fixture whose enlarged boxes overlap, except those
    // that can never be a trigger pair while both fixtures last (on one body, both static, no
    // sensor); a body that changes its type puts its fixtures in anew.
    freshPairs_.clear();
    struct Pairs {
        PhysicsWorld2D& w;
        void AddPair(void* a, void* b) {
            const int ia = int(reinterpret_cast<uintptr_t>(a)) - 1, ib = int(reinterpret_cast<uintptr_t>(b)) - 1;
            const Entry& x = *w.entries_[ia];
            const Entry& y = *w.entries_[ib];
            const b2Body* bx = x.fixture->GetBody();
            const b2Body* by = y.fixture->GetBody();
            if (bx == by || (bx->GetType() == b2_staticBody && by->GetType() == b2_staticBody)) return;
            if (!x.fixture->IsSensor() && !y.fixture->IsSensor()) return;
            if (ia < ib) w.freshPairs_.push_back({PairKey(uint32_t(ia), uint32_t(ib)), x.pairProxy, y.pairProxy});
            else w.freshPairs_.push_back({PairKey(uint32_t(ia), uint32_t(ib)), y.pairProxy, x.pairProxy});
        }
    } pairs{*this};
    pairTree_->UpdatePairs(&pairs);
    if (!freshPairs_.empty()) {
        auto byKey = [](const Candidate& x, const Candidate& y) { return x.key < y.key; };
        std::sort(freshPairs_.begin(), freshPairs_.end(), byKey);
        // A fresh pair under a known key names the current proxies: it replaces the known one.
        mergedPairs_.clear();
        size_t i = 0, j = 0;
        while (i < candidates_.size() || j < freshPairs_.size()) {
            if (j == freshPairs_.size() || (i < candidates_.size() && candidates_[i].key < freshPairs_[j].key)) {
                mergedPairs_.push_back(candidates_[i++]);
            } else {
                const uint64_t key = freshPairs_[j].key;
                mergedPairs_.push_back(freshPairs_[j]);
                while (j < freshPairs_.size() && freshPairs_[j].key == key) ++j;
                if (i < candidates_.size() && candidates_[i].key == key) ++i;
            }
        }
        candidates_.swap(mergedPairs_);
    }

    // Each candidate: still the same two fixtures, still near, then the pair test itself.
    size_t kept = 0;
    for (size_t k = 0; k < candidates_.size(); ++k) {
        const Candidate c = candidates_[k];
        const uint32_t ia = uint32_t(c.key >> 32), ib = uint32_t(c.key);
        const Entry& x = *entries_[ia];
        const Entry& y = *entries_[ib];
        if (!x.live || !y.live || x.pairProxy != c.proxyA || y.pairProxy != c.proxyB) continue;
        if (!pairTree_->TestOverlap(c.proxyA, c.proxyB)) continue;
        candidates_[kept++] = c;
        if (kinematicBodies_ == 0) continue;
        const b2Body* bx = x.fixture->GetBody();
        const b2Body* by = y.fixture->GetBody();
        if (bx->GetType() != b2_kinematicBody && by->GetType() != b2_kinematicBody) continue;
        if (!PairAllowed(int(ia), int(ib))) continue;
        if (!Overlapping(x.fixture, 0, y.fixture, 0)) continue;
        found_.push_back({c.key, nullptr, true, false});
    }
    candidates_.resize(kept);
}

// By key, every step: a key is two entry indices, so a counting sort by the second and then
// (stably) by the first costs two passes over the pairs and the entries, where a comparison
// sort of a few hundred pairs mispredicts its way through thousands of comparisons. A few pairs
// among many entries are sorted by comparison.
void PhysicsWorld2D::SortFound() {
    const size_t n = found_.size(), m = entries_.size();
    if (n < 32 || m > 4 * n) {
        std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
        return;
    }
    foundSorted_.resize(n);
    auto pass = [&](const std::vector<Found>& from, std::vector<Found>& to, auto digit) {
        foundCounts_.assign(m + 1, 0);
        for (const Found& f : from) ++foundCounts_[digit(f) + 1];
        for (size_t i = 1; i <= m; ++i) foundCounts_[i] += foundCounts_[i - 1];
        for (const Found& f : from) to[foundCounts_[digit(f)]++] = f;
    };
    pass(found_, foundSorted_, [](const Found& f) { return uint32_t(f.key); });
    pass(foundSorted_, found_, [](const Found& f) { return uint32_t(f.key >> 32); });
}

void PhysicsWorld2D::Simulate(float dt) {
    SyncAll();
    world_->Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
    WriteBack();
    // Only the write-back has moved anything since SyncAll took the list (roots skip our channel;
    // bodies under a parent do not), and Box2D already has those placements: drop them (what sits
    // below them is carried over).
    engine_.TakeMoved(moveChannel_, moved_);
    Collect();
}

void PhysicsWorld2D::PhysicsStep(float dt) {
    Simulate(dt);
    DeliverContacts();
}

void PhysicsWorld2D::DeliverContacts() {
    book_.Dispatch([this](const ContactEvent& e) { Deliver(e); });
}

void PhysicsWorld2D::Deliver(const ContactEvent& e) {
    Collider2D* a = Ref<Collider2D>::FromSlot(e.colliderA).get();
    Collider2D* b = Ref<Collider2D>::FromSlot(e.colliderB).get();
    if (!a || !b) return;
    const bool enter = e.kind == ContactEvent::Enter;
    for (int side = 0; side < 2; ++side) {
        Collider2D& self = side == 0 ? *a : *b;
        Collider2D& other = side == 0 ? *b : *a;
        if (e.trigger) {
            ForReceivers(self, [&](Component& c) {
                if (enter) c.OnTriggerEnter2D(other);
                else c.OnTriggerExit2D(other);
            });
            continue;
        }
        Collision2D collision;
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.gameObject = &other.gameObject();
        collision.transform = &other.transform();
        collision.rigidbody = other.attachedRigidbody();
        const Vector3 selfV = side == 0 ? e.contact.velocityA : e.contact.velocityB;
        const Vector3 otherV = side == 0 ? e.contact.velocityB : e.contact.velocityA;
        collision.relativeVelocity = {otherV.x - selfV.x, otherV.y - selfV.y};
        if (e.contact.hasPoint) {
            collision.contacts.push_back({e.contact.point.x, e.contact.point.y});
            const Vector3 n = side == 0 ? e.contact.normal : -e.contact.normal;
            collision.normal = {n.x, n.y};
        }
        ForReceivers(self, [&](Component& c) {
            if (enter) c.OnCollisionEnter2D(collision);
            else c.OnCollisionExit2D(collision);
        });
    }
}

// --- layers and queries --------------------------------------------------------------------------

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!layers_.SetIgnored(a, b, ignore, "Physics2D.IgnoreLayerCollision")) return;
    for (auto& ep : entries_)
        if (ep->live && ep->fixture && (ep->layer == a || ep->layer == b)) ep->fixture->Refilter();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
    return layers_.Ignored(a, b);
}

RaycastHit2D PhysicsWorld2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                     uint32_t layerMask) {
    RaycastHit2D hit;
    const float len = glm::length(direction);
    if (!(len > 0) || !(distance > 0)) return hit;
    const Vector2 dir = direction / len;
    const float reach = std::min(distance, 1e6f);
    struct Callback final : b2RayCastCallback {
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            const int i = IndexOf(f);
            if (i < 0 || i >= int(entries->size())) return -1;
            const Entry& e = *(*entries)[i];
            if (!e.live) return -1;
            // The layer and trigger flag now, not at the last step: code may have just changed them.
            const Collider2D* c = Ref<Collider2D>::FromSlot(e.collider).get();
            if (!c || !((mask >> (c->gameObject().layer() & 31)) & 1u) || (!triggers && c->isTrigger)) return -1;
            best = i;
            bestPoint = point;
            bestNormal = normal;
            bestFraction = fraction;
            return fraction;  // clip: only nearer fixtures from now on
        }
        const std::vector<std::unique_ptr<Entry>>* entries = nullptr;
        uint32_t mask = 0;
        bool triggers = true;
        int best = -1;
        b2Vec2 bestPoint, bestNormal;
        float bestFraction = 1;
    } cb;
    cb.entries = &entries_;
    cb.mask = layerMask;
    cb.triggers = queriesHitTriggers;
    world_->RayCast(&cb, B2(origin), B2(origin + dir * reach));
    if (cb.best < 0) return hit;
    hit.collider = ColliderOf(*entries_[cb.best]);
    if (!hit.collider) return hit;
    hit.point = Gl(cb.bestPoint);
    hit.normal = Gl(cb.bestNormal);
    hit.fraction = cb.bestFraction;
    hit.distance = cb.bestFraction * reach;
    return hit;
}

}  // namespace engine
