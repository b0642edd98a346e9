#pragma once
// Internal to engine/physics: Bullet's DBVT broadphase with the static collision objects kept in a
// tree of their own, which is never tested against itself.
//
// Two static colliders never meet, yet Bullet's broadphase tests each new or moved proxy against
// every proxy it overlaps, static or not, and leaves the verdict to the pair filter: a static
// added among n overlapping statics costs n filter calls, so stacked or nested static props made
// creating a scene quadratic. Its trees are also built by insertion only, so props added in order
// (a row, a grid, a generated town) grow a deep, lopsided tree that every later insertion and
// query walks down.
//
// Here a static proxy waits in a list until the next step or query, then joins the static tree.
// Once the statics added since the tree was last built reach a quarter of it, it is rebuilt
// balanced from the top (Bullet's own top-down build); fewer are inserted and tidied
// incrementally. Creating n statics at once thus costs about n log n, whatever their layout;
// statics trickling in a row between rebuilds still grow a branch as long as the trickle. Each new static is tested
// against the non-static proxies only (Bullet's two sets now hold nothing else), and a moving
// body is tested against Bullet's sets and then the static tree. Queries (rays, sweeps, boxes)
// see all three.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace engine::physics_detail {

class Broadphase3D final : public btDbvtBroadphase {
public:
    Broadphase3D() = default;
    ~Broadphase3D();

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;

    // Static proxies in the static tree, and those still waiting to join it.
    int staticCount() const { return statics_.m_leaves; }
    size_t waitingCount() const { return waiting_.size(); }
    // Depth of the static tree (a balanced one of n leaves is about log2 n deep).
    int staticDepth() const { return btDbvt::maxdepth(statics_.m_root); }

private:
    // Stages of a static proxy, outside Bullet's 0..STAGECOUNT so its own code never lists it.
    static constexpr int kWaiting = STAGECOUNT + 1;
    static constexpr int kInTree = STAGECOUNT + 2;
    static constexpr int kDropped = STAGECOUNT + 3;  // destroyed while waiting: freed at the flush

    void Flush();
    // Pairs of `proxy` (a static) with every non-static proxy it overlaps.
    void MeetMoving(btDbvtProxy* proxy);

    btDbvt statics_;
    std::vector<btDbvtProxy*> waiting_;
    size_t addedSinceBuild_ = 0;
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
};

}  // namespace engine::physics_detail
