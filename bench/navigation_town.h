#pragma once
// Shared by the navigation benchmarks (and any that chase through a town): a town-like patch of
// static colliders, and the raw Detour crowd that a "N agents chasing" case is measured against.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/physics/collider.h"

namespace bench_town {

// 160 x 160 units of ground; 8 x 8 blocks of buildings 10 wide and 4 to 12 high along streets 8
// wide; in each street corner a crate, a bench and a kerb low enough to step on: 257 colliders.
inline void Build(engine::World& w) {
    auto box = [&](const char* name, engine::Vector3 at, engine::Vector3 size) {
        engine::GameObject* o = w.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->size = size;
    };
    box("Ground", {0, -0.5f, 0}, {160, 1, 160});
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const float x = float(i) * 18 - 63, z = float(j) * 18 - 63;
            const float h = 4 + float((i * 7 + j * 3) % 9);
            box("Building", {x, h / 2, z}, {10, h, 10});
            box("Crate", {x + 7, 0.5f, z + 7}, {1, 1, 1});
            box("Bench", {x - 7, 0.25f, z + 6}, {2, 0.5f, 0.6f});
            box("Kerb", {x, 0.1f, z + 5.6f}, {10, 0.2f, 0.6f});
        }
}

// Where the i-th of n chasers starts: spread over the streets.
inline engine::Vector3 Start(int i) { return {float(i % 8) * 18 - 72, 0, float(i / 8 % 8) * 18 - 72}; }

// The player's walk round the middle blocks (a circle in the street, radius 36).
inline engine::Vector3 Player(int frame) {
    const float a = float(frame) * 0.01f;
    return {36 * std::cos(a) - 9, 0, 36 * std::sin(a) - 9};
}

// Detour's crowd on the same tiles, chasing by hand what the agents chase: each chaser's target
// snapped onto the mesh and requested, then one crowd update.
class RawCrowd {
public:
    // `meshData`: a cache file's bytes after its 32-byte header (the grid and its tiles).
    RawCrowd(const std::vector<uint8_t>& meshData, int agents, float speed, float radius) {
        const engine::navigation::CacheRead read = engine::navigation::ParseMesh(meshData.data(), meshData.size());
        std::string error;
        mesh_ = engine::navigation::MakeDetourMesh(read.mesh, error);
        if (!mesh_) std::abort();  // the benchmark's own fresh file
        query_ = dtAllocNavMeshQuery();
        query_->init(mesh_, 2048);
        crowd_ = dtAllocCrowd();
        crowd_->init(256, 4, mesh_);
        dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(3);
        p.velBias = 0.5f;
        p.adaptiveDivs = 7;
        p.adaptiveRings = 3;
        p.adaptiveDepth = 3;
        crowd_->setObstacleAvoidanceParams(3, &p);
        for (int i = 0; i < agents; ++i) {
            dtCrowdAgentParams a{};
            a.radius = radius;
            a.height = 2;
            a.maxSpeed = speed;
            a.maxAcceleration = 8;
            a.collisionQueryRange = radius * 12;
            a.pathOptimizationRange = radius * 30;
            a.separationWeight = 2;
            a.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                            DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            a.obstacleAvoidanceType = 3;
            const engine::Vector3 s = Start(i);
            crowd_->addAgent(&s.x, &a);
        }
        count_ = agents;
    }
    ~RawCrowd() {
        dtFreeCrowd(crowd_);
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
    }
    void Chase(const engine::Vector3& target, float dt) {
        const float extents[3] = {10, 20, 10};
        for (int i = 0; i < count_; ++i) {
            dtPolyRef ref = 0;
            float on[3];
            query_->findNearestPoly(&target.x, extents, &filter_, &ref, on);
            if (ref) crowd_->requestMoveTarget(i, ref, on);
        }
        crowd_->update(dt, nullptr);
    }
    dtCrowd& crowd() { return *crowd_; }

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    int count_ = 0;
};

}  // namespace bench_town
