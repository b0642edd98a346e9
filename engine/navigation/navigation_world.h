#pragma once
// Internal to engine/navigation: the navigation of one World: its Detour mesh (built or loaded
// from the cache when first needed after a scene loads), a query object, and the crowd every
// enabled agent walks in.
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace engine {

class World;

class NavigationWorld final : public Subsystem {
public:
    explicit NavigationWorld(World& world);
    ~NavigationWorld() override;

    // The navigation of the current World (nullptr without one).
    static NavigationWorld* Current();

    void AfterUpdate() override;
    void SceneUnloading() override;

    // Builds or loads the mesh when the scene changed since the last one. Agents leave the crowd
    // and join the new one at their next step.
    void EnsureMesh();
    void Rebuild();
    // The nearest mesh point within `reach` (horizontal) of `p` on a polygon of `areaMask`'s
    // areas; false without one. `hitMask`, when given, gets the area mask of that polygon.
    bool Nearest(const Vector3& p, float reach, Vector3& out, int areaMask = -1, int* hitMask = nullptr) const;

    void Add(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    // Hands the crowd the agent's (snapped) destination.
    void RequestMove(NavMeshAgent& agent);
    // Puts the agent at `p` on the mesh now.
    bool Warp(NavMeshAgent& agent, const Vector3& p);
    // The length of the agent's way to its destination.
    float Remaining(const NavMeshAgent& agent) const;

    const NavMesh::BuildInfo& info() const { return info_; }
    // For benchmarks: the crowd and the mesh under the agents.
    dtCrowd* crowd() { return crowd_.get(); }
    dtNavMesh* mesh() { return mesh_.get(); }

    NavMeshSettings settings;

private:
    // The crowd's filter for `areaMask`, made the first time a mask is seen (Detour's crowd holds
    // 16); -1 when they are all taken by other masks.
    int FilterType(int areaMask);
    void SetUpFilters();
    void Join(NavMeshAgent& agent);
    void Step(float dt);
    struct MeshDeleter {
        void operator()(dtNavMesh* m) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const;
    };
    World& world_;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    std::vector<unsigned short> filterFlags_;  // by crowd filter type: the areas each takes in
    std::vector<Ref<NavMeshAgent>> agents_;
    NavMesh::BuildInfo info_;
    uint64_t generation_ = 0;  // meshes made so far: agents rejoin when it changes
    bool dirty_ = true;
};

}  // namespace engine
