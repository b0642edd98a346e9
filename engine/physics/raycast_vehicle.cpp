// The raycast vehicle over Bullet's btRaycastVehicle, its rays through the World's own queries.
#include "engine/physics/raycast_vehicle.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world_3d.h"

namespace engine {

namespace {

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 Gl(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
bool Finite(float v) { return std::isfinite(v); }

// Where the segment a -> a + d first enters the box collider, exactly (slabs in the box's own
// axes, scale included): the fraction of d and the world normal there. Bullet's convex ray cast
// drifts by decimetres on a box hundreds of metres long, which a wheel standing on it feels.
bool ExactBoxHit(const BoxCollider& box, const Vector3& a, const Vector3& d, float& fraction, Vector3& normal) {
    // Both ends go through the same transform, so a fraction along ld is the same fraction along d
    // even when the box is scaled, and the result needs no conversion back.
    const Transform& t = box.transform();
    const Vector3 la = t.InverseTransformPoint(a) - box.center;
    const Vector3 lb = t.InverseTransformPoint(a + d) - box.center;
    const Vector3 ld = lb - la, half = box.size * 0.5f;
    float enter = 0, leave = 1;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces cannot be divided by: it either misses the box
        // outright or leaves this axis without a say.
        if (std::abs(ld[i]) < 1e-9f) {
            if (la[i] < -half[i] || la[i] > half[i]) return false;
            continue;
        }
        // With half 1, la -3 and ld 4, t0 is 0.5 and t1 is 1, and the sign -1 names the face at
        // -half. Coming from la 3 with ld -4 the two arrive swapped, so the face is the one at
        // +half.
        float t0 = (-half[i] - la[i]) / ld[i], t1 = (half[i] - la[i]) / ld[i];
        float s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        // The box is entered at the latest of the slab entries and left at the earliest exit. The
        // strict comparison from 0 means a start inside or exactly on a face sets no axis.
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside: not a hit, as for every ray
    Vector3 local{0, 0, 0};
    local[axis] = sign;
    fraction = enter;
    normal = glm::normalize(t.TransformDirection(local));
    return true;
}

// The wheels' rays: solid colliders only, nothing under the car itself.
struct Rays final : btVehicleRaycaster {
    // Bullet's vehicle takes a non-null return as ground and only then reads the result, so each
    // miss returns nullptr with the result untouched.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        if (!world || !self) return nullptr;
        const Vector3 a = Gl(from), d = Gl(to) - a;
        const float length = glm::length(d);
        // Written as a negation so that a NaN length is refused along with zero, before the
        // division by length below.
        if (!(length > 0)) return nullptr;
        PhysicsWorld3D::QueryFilter filter;
        filter.triggers = QueryTriggerInteraction::Ignore;
        filter.ignore = self;
        RaycastHit hit;
        if (!world->Raycast(a, d, hit, length, filter)) return nullptr;
        float fraction = hit.distance / length;
        Vector3 normal = hit.normal;
        if (auto* box = dynamic_cast<const BoxCollider*>(hit.collider)) {
            // The gap between the two fractions is compared as a distance: 0.50 against 0.52 on a
            // ray of length 2 is 0.04 and the exact value wins, while on a ray of length 100 it is
            // 2 and the query's own hit stays.
            float exact = 0;
            Vector3 n;
            // Scaled boxes whose axes are skewed by a parent's scale are rare; a wild answer is not taken.
            if (ExactBoxHit(*box, a, d, exact, n) && std::abs(exact - fraction) * length < 1.0f) {
                fraction = exact;
                normal = n;
            }
        }
        // The point is derived from the final fraction, so point, normal and fraction agree
        // whichever hit was used.
        result.m_hitPointInWorld = Bt(a + d * fraction);
        result.m_hitNormalInWorld = Bt(normal);
        result.m_distFraction = fraction;
        return hit.collider;
    }
    PhysicsWorld3D* world = nullptr;
    const GameObject* self = nullptr;
};

}  // namespace

// The wheel list holds the settings and requested controls and outlives the Bullet vehicle, which
// Build recreates from it. Both lists only grow at the end, so an index names the same wheel in
// each.
struct RaycastVehicle::Impl final : btActionInterface {
    struct Wheel {
        WheelSettings settings;
        float steering = 0, engineForce = 0, brake = 0, frictionSlip = 0;
        bool locked = false;
    };
    std::vector<Wheel> wheels;
    Ref<Rigidbody> chassis;
    PhysicsWorld3D* world = nullptr;
    btRigidBody* body = nullptr;
    // The Bullet vehicle keeps a pointer to this, so it is declared before the vehicle and
    // destroyed after it.
    Rays rays;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
    float speed = 0;

    void Build() {
        vehicle = std::make_unique<btRaycastVehicle>(tuning, body, &rays);
        // Right, up and forward are the chassis's x, y and z axes.
        vehicle->setCoordinateSystem(0, 1, 2);
        for (const Wheel& w : wheels) AddToBullet(w);
    }
    void AddToBullet(const Wheel& w) {
        const WheelSettings& s = w.settings;
        btWheelInfo& info = vehicle->addWheel(Bt(s.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                              s.suspensionRestLength, s.radius, tuning, s.front);
        info.m_suspensionStiffness = s.suspensionStiffness;
        info.m_wheelsDampingCompression = s.dampingCompression;
        info.m_wheelsDampingRelaxation = s.dampingRelaxation;
        // Taken from the wheel rather than its settings, so a value given to SetFrictionSlip
        // survives a rebuild.
        info.m_frictionSlip = w.frictionSlip;
        info.m_rollInfluence = s.rollInfluence;
        info.m_maxSuspensionForce = s.maxSuspensionForce;
        // Bullet wants centimetres here: 0.3 becomes 30.
        info.m_maxSuspensionTravelCm = s.maxSuspensionTravel * 100.0f;
    }
    void Remove() {
        // The stored pointer is only compared until it proves to be the current world; one that is
        // no longer current is never dereferenced.
        if (vehicle && world && PhysicsWorld3D::Current() == world) world->dynamics().removeAction(this);
        vehicle.reset();
        world = nullptr;
        body = nullptr;
    }

    void updateAction(btCollisionWorld*, btScalar dt) override {
        Rigidbody* rb = chassis.get();
        // The vehicle holds a raw pointer to the Bullet body, so nothing runs once the Rigidbody
        // is gone or is backed by another body than the one attached.
        if (!vehicle || !rb || !world || world->BulletBody(*rb) != body || rb->isKinematic) return;
        rays.world = world;
        rays.self = &rb->gameObject();
        // Stored controls are pushed again on each step, which is when the setters take effect. A
        // brake of 3000 with a step of 1/60 reaches Bullet as 50.
        for (int i = 0; i < int(wheels.size()); ++i) {
            const Wheel& w = wheels[i];
            vehicle->setSteeringValue(w.steering, i);
            vehicle->applyEngineForce(w.engineForce, i);
            // Bullet's brake is the most rolling impulse a step may take.
            vehicle->setBrake(w.brake * float(dt), i);
            vehicle->getWheelInfo(i).m_frictionSlip = w.frictionSlip;
        }
        // updateVehicle advances the rotations, so they are saved first and put back for locked
        // wheels. Clearing the delta also stops a wheel in the air from resuming its old spin once
        // unlocked.
        std::vector<float> held;
        for (int i = 0; i < int(wheels.size()); ++i) held.push_back(vehicle->getWheelInfo(i).m_rotation);
        vehicle->updateVehicle(dt);
        for (int i = 0; i < int(wheels.size()); ++i)
            if (wheels[i].locked) {
                vehicle->getWheelInfo(i).m_rotation = held[i];
                vehicle->getWheelInfo(i).m_deltaRotation = 0;
            }
        // Bullet reports km/h: 36 becomes 10 metres per second.
        speed = float(vehicle->getCurrentSpeedKmHour()) / 3.6f;
    }
    void debugDraw(btIDebugDraw*) override {}
};

RaycastVehicle::RaycastVehicle() : impl_(std::make_unique<Impl>()) {}

// The dynamics world holds a raw pointer to the Impl as an action, so it must be unregistered
// before the Impl is freed.
RaycastVehicle::~RaycastVehicle() { impl_->Remove(); }

// Returns the new wheel's index, or -1 with nothing added. Rest length, travel, stiffness, damping
// and friction may be zero; radius and maximum suspension force must be positive.
int RaycastVehicle::AddWheel(const WheelSettings& s) {
    const bool finite = Finite(s.radius) && Finite(s.suspensionRestLength) && Finite(s.maxSuspensionTravel) &&
                        Finite(s.suspensionStiffness) && Finite(s.dampingCompression) &&
                        Finite(s.dampingRelaxation) && Finite(s.frictionSlip) && Finite(s.maxSuspensionForce) &&
                        Finite(s.rollInfluence) && Finite(s.connection.x) && Finite(s.connection.y) &&
                        Finite(s.connection.z);
    if (!finite || !(s.radius > 0) || s.suspensionRestLength < 0 || !(s.maxSuspensionTravel >= 0) ||
        s.suspensionStiffness < 0 || s.dampingCompression < 0 || s.dampingRelaxation < 0 || s.frictionSlip < 0 ||
        !(s.maxSuspensionForce > 0))
        return -1;
    Impl::Wheel w;
    w.settings = s;
    w.frictionSlip = s.frictionSlip;
    impl_->wheels.push_back(w);
    if (impl_->vehicle) impl_->AddToBullet(w);
    return int(impl_->wheels.size()) - 1;
}

int RaycastVehicle::wheelCount() const { return int(impl_->wheels.size()); }

// Attaching again to the same body in the same world changes nothing, so suspension and spin carry
// on. Otherwise the old vehicle goes first, and a chassis without a Bullet body leaves this
// detached.
bool RaycastVehicle::Attach(Rigidbody& chassis) {
    PhysicsWorld3D* world = PhysicsWorld3D::Current();
    btRigidBody* body = world ? world->BulletBody(chassis) : nullptr;
    if (impl_->vehicle && impl_->world == world && impl_->body == body && impl_->chassis.get() == &chassis)
        return body != nullptr;
    impl_->Remove();
    if (!body) return false;
    impl_->chassis = Ref<Rigidbody>(&chassis);
    impl_->world = world;
    impl_->body = body;
    impl_->Build();
    world->dynamics().addAction(impl_.get());
    return true;
}

// Wheels and their controls stay, so a later Attach brings them back under the same indices.
void RaycastVehicle::Detach() { impl_->Remove(); }

bool RaycastVehicle::attached() const { return impl_->vehicle != nullptr; }

// Works attached or not. A bad index or a non-finite value returns false and keeps the previous
// setting, as in the setters below.
bool RaycastVehicle::SetSteering(int wheel, float radians) {
    if (wheel < 0 || wheel >= wheelCount() || !Finite(radians)) return false;
    impl_->wheels[wheel].steering = radians;
    return true;
}

bool RaycastVehicle::SetEngineForce(int wheel, float newtons) {
    if (wheel < 0 || wheel >= wheelCount() || !Finite(newtons)) return false;
    impl_->wheels[wheel].engineForce = newtons;
    return true;
}

bool RaycastVehicle::SetBrake(int wheel, float newtons) {
    if (wheel < 0 || wheel >= wheelCount() || !Finite(newtons) || newtons < 0) return false;
    impl_->wheels[wheel].brake = newtons;
    return true;
}

bool RaycastVehicle::SetFrictionSlip(int wheel, float slip) {
    if (wheel < 0 || wheel >= wheelCount() || !Finite(slip) || slip < 0) return false;
    impl_->wheels[wheel].frictionSlip = slip;
    return true;
}

void RaycastVehicle::SetLocked(int wheel, bool locked) {
    if (wheel >= 0 && wheel < wheelCount()) impl_->wheels[wheel].locked = locked;
}

// An unknown index gives a default state, a detached vehicle only the steering and the rest
// length, and an attached one what Bullet last computed.
WheelState RaycastVehicle::wheel(int index) const {
    WheelState s;
    if (index < 0 || index >= wheelCount()) return s;
    const Impl::Wheel& w = impl_->wheels[index];
    s.steering = w.steering;
    s.suspensionLength = w.settings.suspensionRestLength;
    if (!impl_->vehicle) return s;
    const btWheelInfo& info = impl_->vehicle->getWheelInfo(index);
    s.grounded = info.m_raycastInfo.m_isInContact;
    s.suspensionLength = float(info.m_raycastInfo.m_suspensionLength);
    s.spin = float(info.m_rotation);
    s.skid = float(info.m_skidInfo);
    // The wheel hangs from its hard point along the suspension: from height 1.0 straight down with
    // length 0.3, the centre is at 0.7.
    s.center = Gl(info.m_raycastInfo.m_hardPointWS + info.m_raycastInfo.m_wheelDirectionWS * info.m_raycastInfo.m_suspensionLength);
    s.contactPoint = Gl(info.m_raycastInfo.m_contactPointWS);
    return s;
}

// Holds the value of the last step that got past the checks in updateAction, and 0 before the
// first.
float RaycastVehicle::forwardSpeed() const { return impl_->speed; }

}  // namespace engine
