#pragma once
// Internal to engine/physics: the 3D world of the current engine World, on Bullet's collision
// world (DBVT broadphase). Bullet finds the pairs and their contact points; moving bodies, pushing
// them apart and reporting contacts are ours, so every collider keeps its own identity in contacts.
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
class btCollisionShape;
class btCollisionWorld;
class btDbvtBroadphase;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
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
    void RemoveBody(Rigidbody& rb);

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

    struct Entry;
    // Used by the broadphase filter.
    bool PairAllowed(int a, int b) const;

private:
    void Sync(Entry& e, Collider& c, bool force);
    void ResolveBodies();
    void Readd(Entry& e);
    void Integrate(float dt);
    void PushApart();
    void Collect();
    void Deliver(const physics_detail::ContactEvent& e);
    Collider* ColliderOf(const Entry& e) const;
    bool QueryAccepts(const btCollisionObject* o, const QueryFilter& filter) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    World& engine_;
    int moveChannel_ = -1;
    std::vector<SlotId> moved_;
    std::vector<int> fresh_;  // entries added since the last SyncAll: code sets fields right after adding
    uint64_t syncPass_ = 0;
    size_t synced_ = 0;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btCollisionWorld> world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<int> freeEntries_;
    size_t live_ = 0;
    std::vector<SlotId> bodies_;  // registered rigid bodies, by Rigidbody slot
    bool bodiesDirty_ = false;
    physics_detail::LayerMatrix layers_;
    physics_detail::ContactBook book_;
    std::vector<physics_detail::Touching> scratch_;
};

}  // namespace engine
