#pragma once
// Internal to engine/physics: the 3D world of the current engine World, on Bullet's dynamics world
// (DBVT broadphase, sequential impulse solver). Each Rigidbody is one Bullet rigid body whose
// compound shape holds its solid colliders; static colliders and every trigger are collision
// objects of their own. Contacts are read from Bullet's manifolds per collider (a compound's
// child index names the collider), so every collider keeps its own identity in contacts.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/subsystem.h"
#include "engine/physics/contact_book.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics.h"

class btCollisionObject;
class btTransform;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btDbvtBroadphase;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btSequentialImpulseConstraintSolver;
class btRigidBody;
class btSphereShape;
struct btOverlapFilterCallback;

namespace engine {

class World;

class PhysicsWorld3D final : public Subsystem {
public:
    explicit PhysicsWorld3D(World& world);
    ~PhysicsWorld3D() override;

    // The world of the current engine World (nullptr without one).
    static PhysicsWorld3D* Current();

    void PhysicsStep(float dt) override;

    void Add(Collider& c);
    // `notify`: tell the colliders it touched (false while the engine World is torn down).
    void Remove(Collider& c, bool notify);
    void AddBody(Rigidbody& rb);
    // `reattach`: hand its colliders to the next body up or make them static now (false while
    // the engine World is torn down: they wait for their own removal).
    void RemoveBody(Rigidbody& rb, bool reattach = true);

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // What a query sees: the layers, triggers or not, and an object left out with what is under it.
    struct QueryFilter {
        uint32_t layerMask = Physics::kAllLayers;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
        const GameObject* ignore = nullptr;
    };
    // A sphere (`a == b`) or a capsule between the centres of its end spheres.
    struct QueryVolume {
        Vector3 a{0, 0, 0}, b{0, 0, 0};
        float radius = 0;
    };
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 const QueryFilter& filter);
    bool Sweep(const QueryVolume& volume, const Vector3& direction, RaycastHit& hit, float maxDistance,
               const QueryFilter& filter);
    // `limit`: stop after that many colliders (0: all).
    std::vector<Collider*> Overlap(const QueryVolume& volume, const QueryFilter& filter, size_t limit = 0);

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;

    size_t colliderCount() const { return live_; }
    size_t touchingCount() const { return book_.touchingCount(); }
    // The step without delivering, and the delivery: apart, so benchmarks can time each.
    void Simulate(float dt);
    void DeliverContacts();
    // Copies the placement of every collider that moved (or was just added) into the world now,
    // so queries see it before the next step. Also the first part of each step.
    void SyncAll();
    // Colliders whose placement and settings the last SyncAll compared: those under the objects
    // that moved since the one before, and those added since. 0 in a world where nothing moved.
    size_t syncedLastPass() const { return synced_; }

    // For what drives Bullet directly (a raycast vehicle): the dynamics world, and the Bullet body
    // of a registered Rigidbody (nullptr when it is not in this world).
    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    btRigidBody* BulletBody(const Rigidbody& rb);

    struct Entry;
    struct Body;
    // Used by Bullet's callbacks: whether two of our collision objects may touch, and two colliders.
    bool ObjectsMeet(const btCollisionObject* a, const btCollisionObject* b) const;
    bool EntriesMeet(int a, int b) const;

private:
    void Sync(Entry& e, Collider& c, bool force);
    void Read(Entry& e, Collider& c);
    void Place(Entry& e);
    void Reshape(Entry& e);
    void Detach(Entry& e);
    void Reattach(Collider& c, const Rigidbody* leaving);
    // The registered body nearest above the collider, skipping `leaving` (one being unregistered).
    static Rigidbody* BodyFor(const Collider& c, const Rigidbody* leaving);
    btTransform Relative(const Entry& e, const Rigidbody& rb) const;
    void Rebuild(Body& b);
    void ApplySettings(Body& b, Rigidbody& rb, bool force);
    void PlaceBody(Body& b, Rigidbody& rb);
    void ReaddBody(Body& b);
    void Prepare(float dt);
    void WriteBack();
    void SweepCompounds();
    void Readd(Entry& e);
    void Collect();
    void Deliver(const physics_detail::ContactEvent& e);
    Collider* ColliderOf(const Entry& e) const;
    int EntryOf(const btCollisionObject* o, int child) const;
    bool QueryAccepts(int entry, const QueryFilter& filter) const;
    bool QueryAcceptsObject(const btCollisionObject* o, const QueryFilter& filter) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btSphereShape> emptyShape_;  // stands in for a body without solid colliders
    World& engine_;
    int moveChannel_ = -1;
    std::vector<SlotId> moved_;
    std::vector<int> floating_;  // entries whose body went away while the World was torn down
    std::vector<SlotId> carried_;  // objects under bodies the last step moved: synced at the next
    std::vector<int> fresh_;  // entries added since the last SyncAll: code sets fields right after adding
    uint64_t syncPass_ = 0;
    size_t synced_ = 0;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<int> freeEntries_;
    size_t live_ = 0;
    std::vector<std::unique_ptr<Body>> bodies_;
    std::vector<int> freeBodies_;
    std::vector<int> liveBodies_;  // indices of the registered bodies, in registration order
    Vector3 appliedGravity_{0, 0, 0};
    physics_detail::LayerMatrix layers_;
    physics_detail::ContactBook book_;
    std::vector<physics_detail::Touching> scratch_;
};

}  // namespace engine
