#include "engine/physics/broadphase_3d.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <new>
#include <cstdint>

namespace engine::physics_detail {

namespace {

// Small groups left to Bullet's bottom-up pass, which is cubic in their size.
constexpr int kBottomUpGroup = 8;

// Reports each leaf it is given as a pair with `proxy`.
struct PairWith final : btDbvt::ICollide {
    PairWith(btOverlappingPairCache& cache, btBroadphaseProxy* proxy, int& newPairs)
        : cache(cache), proxy(proxy), newPairs(newPairs) {}
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
        if (other == proxy) return;
        cache.addOverlappingPair(proxy, other);
        ++newPairs;
    }
    btOverlappingPairCache& cache;
    btBroadphaseProxy* proxy;
    int& newPairs;
};

struct RayLeaves final : btDbvt::ICollide {
    explicit RayLeaves(btBroadphaseRayCallback& cb) : cb(cb) {}
    void Process(const btDbvtNode* leaf) override { cb.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseRayCallback& cb;
};

struct BoxLeaves final : btDbvt::ICollide {
    explicit BoxLeaves(btBroadphaseAabbCallback& cb) : cb(cb) {}
    void Process(const btDbvtNode* leaf) override { cb.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseAabbCallback& cb;
};

// A point in a 1000-unit cube, spread by a hash of `i`.
btVector3 ScatteredPoint(size_t i) {
    uint64_t h = (uint64_t(i) + 1) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    auto part = [&](int shift) { return btScalar((h >> shift) & 0x3FF); };
    return {part(0), part(20), part(40)};
}

}  // namespace

Broadphase3D::~Broadphase3D() {
    // Waiting proxies still registered belong to objects the world removes before this; what is
    // left here was dropped and is ours to free.
    for (btDbvtProxy* p : waiting_)
        if (p->stage == kDropped) btAlignedFree(p);
}

btBroadphaseProxy* Broadphase3D::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                             void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                             btDispatcher* dispatcher) {
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    if (!object || !object->isStaticObject()) {
        btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                                                 collisionFilterGroup, collisionFilterMask, dispatcher);
        auto* p = static_cast<btDbvtProxy*>(proxy);
        PairWith pair(*m_paircache, p, m_newpairs);
        statics_.collideTV(statics_.m_root, p->leaf->volume, pair);
        return proxy;
    }
    auto* p = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    p->m_uniqueId = ++m_gid;
    p->leaf = nullptr;
    p->stage = kWaiting;
    waiting_.push_back(p);
    return p;
}

void Broadphase3D::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<btDbvtProxy*>(proxy);
    if (p->stage <= STAGECOUNT) {
        btDbvtBroadphase::destroyProxy(proxy, dispatcher);
        return;
    }
    if (p->stage == kWaiting) {
        // No pairs yet. The last one added goes at once (made and dropped before a step); others
        // are freed when the list is next walked, so dropping stays constant-time.
        if (waiting_.back() == p) {
            waiting_.pop_back();
            btAlignedFree(p);
            return;
        }
        p->stage = kDropped;
        p->m_clientObject = nullptr;
        return;
    }
    statics_.remove(p->leaf);
    m_paircache->removeOverlappingPairsContainingProxy(p, dispatcher);
    btAlignedFree(p);
    m_needcleanup = true;
}

void Broadphase3D::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                           btDispatcher* dispatcher) {
    auto* p = static_cast<btDbvtProxy*>(proxy);
    if (p->stage <= STAGECOUNT) {
        const btDbvtNode* leafBefore = p->leaf;
        const btDbvtVolume before = leafBefore->volume;
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        if (p->leaf != leafBefore || NotEqual(before, p->leaf->volume)) {
            PairWith pair(*m_paircache, p, m_newpairs);
            statics_.collideTV(statics_.m_root, p->leaf->volume, pair);
        }
        return;
    }
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    if (p->stage != kInTree) return;  // a waiting one joins with these bounds
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (!NotEqual(volume, p->leaf->volume)) return;
    statics_.update(p->leaf, volume);
    MeetMoving(p);
    m_needcleanup = true;  // pairs it left are dropped by Bullet's cleanup pass
}

void Broadphase3D::MeetMoving(btDbvtProxy* proxy) {
    PairWith pair(*m_paircache, proxy, m_newpairs);
    m_sets[0].collideTV(m_sets[0].m_root, proxy->leaf->volume, pair);
    m_sets[1].collideTV(m_sets[1].m_root, proxy->leaf->volume, pair);
}

void Broadphase3D::Flush() {
    if (waiting_.empty()) return;
    size_t kept = 0;
    for (btDbvtProxy* p : waiting_) {
        if (p->stage == kDropped) btAlignedFree(p);
        else waiting_[kept++] = p;
    }
    waiting_.resize(kept);
    if (waiting_.empty()) return;
    const size_t n = waiting_.size();
    addedSinceBuild_ += n;
    if (addedSinceBuild_ * 4 >= size_t(statics_.m_leaves) + n) {
        // Bullet's insertion walks down by the nearer child and takes the second on a tie, so
        // boxes on one spot (or in a row) make one long branch: each goes in at a scattered
        // stand-in box, gets its own box back, and the tree is rebuilt top-down from the true ones.
        for (size_t i = 0; i < n; ++i) {
            btDbvtProxy* p = waiting_[i];
            p->leaf = statics_.insert(btDbvtVolume::FromCR(ScatteredPoint(i), 0.5f), p);
            p->stage = kInTree;
        }
        for (btDbvtProxy* p : waiting_) p->leaf->volume = btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
        statics_.optimizeTopDown(kBottomUpGroup);
        addedSinceBuild_ = 0;
    } else {
        for (btDbvtProxy* p : waiting_) {
            p->leaf = statics_.insert(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p);
            p->stage = kInTree;
        }
        statics_.optimizeIncremental(int(n));
    }
    for (btDbvtProxy* p : waiting_) MeetMoving(p);
    waiting_.clear();
}

void Broadphase3D::calculateOverlappingPairs(btDispatcher* dispatcher) {
    Flush();
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void Broadphase3D::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                           const btVector3& aabbMin, const btVector3& aabbMax) {
    Flush();
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    RayLeaves leaves(rayCallback);
    statics_.rayTestInternal(statics_.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                             rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_, leaves);
}

void Broadphase3D::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    Flush();
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    BoxLeaves leaves(callback);
    statics_.collideTV(statics_.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), leaves);
}

void Broadphase3D::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    if (!statics_.m_root) return;
    const btDbvtVolume& s = statics_.m_root->volume;
    if (!m_sets[0].m_root && !m_sets[1].m_root) {
        aabbMin = s.Mins();
        aabbMax = s.Maxs();
        return;
    }
    aabbMin.setMin(s.Mins());
    aabbMax.setMax(s.Maxs());
}

}  // namespace engine::physics_detail
