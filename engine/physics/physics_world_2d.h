#pragma once
// Internal to engine/physics: the 2D world of the current engine World, on a Box2D world. Box2D
// moves the bodies and finds the touching pairs; pairs of a kinematic body with static or other
// kinematic colliders, which Box2D never pairs, are tested here so their triggers report too.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/subsystem.h"
#include "engine/physics/contact_book.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics2d.h"

class b2World;
class b2BroadPhase;
class b2Body;
class b2Fixture;
class b2Contact;
class b2ContactFilter;

namespace engine {

class World;

class PhysicsWorld2D final : public Subsystem {
public:
    explicit PhysicsWorld2D(World& world);
    ~PhysicsWorld2D() override;
    static PhysicsWorld2D* Current();

    void PhysicsStep(float dt) override;

    void Add(Collider2D& c);
    void Remove(Collider2D& c, bool notify);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);

    RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance, uint32_t layerMask);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    Vector2 gravity() const;
    void SetGravity(const Vector2& g);
    bool queriesHitTriggers = true;

    // The step without delivering, and the delivery, apart for benchmarks.
    void Simulate(float dt);
    void DeliverContacts();
    // Copies what code changed into Box2D now: every body's settings, velocity and forces, and the
    // placement of the bodies and colliders that moved (or were just added). The first part of
    // each step; queries see it before the next step.
    void SyncAll();
    // Colliders whose placement and settings the last SyncAll compared. 0 in a world where nothing
    // but the bodies Box2D moved has moved.
    size_t syncedLastPass() const { return synced_; }
    size_t touchingCount() const { return book_.touchingCount(); }

    struct Entry;
    struct Body;
    bool PairAllowed(int a, int b) const;

private:
    void ResolveBodies();
    void SyncBody(Body& b, Rigidbody2D& rb);
    void PlaceBody(Body& b, Rigidbody2D& rb);
    void SyncMoved();
    void SyncEntry(Entry& e, Collider2D& c);
    void BuildFixture(Entry& e, Collider2D& c);
    void DropFixture(Entry& e);
    void UpdateMass(Body& b, Rigidbody2D& rb);
    void WriteBack();
    // A pair found touching in the step, keyed by its entries (the lower one first). Its
    // colliders and contact details are read only when it starts or ends touching. Kept small:
    // every step sorts them. Complete here: the member vector below needs it wherever the class
    // is built.
    struct Found {
        uint64_t key;
        b2Contact* contact;  // a collision's Box2D contact; nullptr for a trigger pair
        bool trigger;
        bool swapped;  // Box2D's contact has them the other way round
    };
    void Collect();
    // The trigger pairs Box2D never makes (neither body dynamic), kept as Box2D keeps its own: the
    // fixtures of kinematic and static bodies sit in a tree of their own with enlarged boxes, a
    // fixture whose box outgrew its enlarged one is moved there, and only moved ones are paired
    // anew. A pair stays a candidate while the enlarged boxes overlap; each step tests the
    // candidates' shapes.
    struct Candidate {
        uint64_t key;
        int32_t proxyA, proxyB;  // in the pair tree, of the lower entry and of the higher
    };
    void JoinPairTree(Entry& e, int index);
    void LeavePairTree(Entry& e);
    void RejoinPairTree(b2Body* body);
    void CollectStillPairs();
    void SortFound();
    physics_detail::Touching Describe(const Found& f) const;
    // What of this world sits on one object, found by the object's slot without reading its
    // components: the first of its bodies and of its colliders' entries, each list linked through
    // `nextOnObject` in the order they joined. `below` is set on every ancestor of an object that
    // holds any (when it joins, and again when the object moves, as a re-parented one does), and
    // never cleared: without it nothing of this world sits below, and a move stops there.
    struct OnObject {
        uint32_t generation = 0;
        int bodies = -1;
        int entries = -1;
        bool below = false;
    };
    const OnObject* RecordOf(SlotId object) const;
    OnObject& RecordFor(SlotId object);
    void Link(const GameObject& object, int index, bool body);
    void Unlink(SlotId object, int index, bool body);
    void MarkAbove(const GameObject& object);
    // Takes the World's moves (and the write-back's carried bodies) into movedObjects_ and marks
    // the ancestors of those that hold anything, before any walk below reads the marks.
    void TakeMovedObjects();
    // Calls onBody(index) and onEntry(index) for every body and entry on `o` and its active
    // descendants (an inactive object's colliders and bodies have left the world).
    template <class B, class E>
    void ForEachUnder(const GameObject& o, B&& onBody, E&& onEntry);
    void Deliver(const physics_detail::ContactEvent& e);
    Collider2D* ColliderOf(const Entry& e) const;

    World& engine_;
    int moveChannel_ = -1;
    std::vector<SlotId> moved_;
    std::vector<const GameObject*> movedObjects_;  // what moved_ names, still there
    std::vector<SlotId> carried_;  // bodies written back that have children: their subtree is compared next
    std::vector<int> pending_;     // entries to compare next: just added, or re-attached to a body
    std::vector<int> movedBodies_, movedEntries_;
    uint64_t syncPass_ = 0;
    size_t synced_ = 0;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2ContactFilter> filter_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<int> freeEntries_;
    std::vector<Body> bodies_;
    std::vector<int> freeBodies_;
    std::vector<OnObject> byObject_;  // by object slot index
    std::vector<SlotId> resolveUnder_;  // objects that got a body: their colliders may move onto it
    std::vector<int> resolveEntries_;   // entries whose body went
    physics_detail::LayerMatrix layers_;
    physics_detail::ContactBook book_;
    std::vector<Found> found_;
    std::vector<Found> foundSorted_;     // SortFound's buffer, kept for its capacity
    std::vector<uint32_t> foundCounts_;  // and its counts per entry
    std::unique_ptr<b2BroadPhase> pairTree_;  // the fixtures of kinematic and static bodies
    std::vector<Candidate> candidates_;       // by key
    std::vector<Candidate> freshPairs_, mergedPairs_;
    std::vector<int> stillBodies_;  // the bodies listed by SyncAll that are not dynamic
    std::vector<int> placedStill_;  // entries whose own static body code moved since the last step
    size_t pairSensors_ = 0;        // the triggers in the pair tree
    bool massesDirty_ = false;         // some body's massDirty is set: SyncAll's last pass is needed
    size_t kinematicBodies_ = 0;       // counted by SyncAll: no kinematic body, no pairs to test here
};

}  // namespace engine
