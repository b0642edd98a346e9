/*
 * Gives one World its navigation: it loads a Detour mesh from the cache or builds it, then walks
 * the listed agents over it in a Detour crowd. AfterUpdate prunes the agent list, makes sure of
 * the mesh and calls Step, which hands changes to the crowd, advances it and writes the results
 * back to the transforms. Mesh, query and crowd are made and dropped together, so a null crowd
 * means there is nothing to walk on. Each Rebuild raises a generation number, and an agent's crowd
 * index counts only while its own number matches. The NavMesh functions forward to the current
 * World's instance.
 */
#include "engine/navigation/navigation_world.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/platform/data_folder.h"

namespace engine {

namespace {

// Before the animators (20): an animator that reads the agent's velocity sees this frame's.
SubsystemRegistrar registrar{"navigation", 10, [](World& w) { return std::make_unique<NavigationWorld>(w); }};

constexpr int kMaxAgents = 256;
// Search nodes of the mesh query: enough for a path across a tiled floor's polygons.
constexpr int kQueryNodes = 8192;
// The crowd is set up for this radius, so ParamsOf cuts larger agents down to it.
constexpr float kMaxAgentRadius = 4;
// How far from the mesh a destination or a placement may be and still be snapped onto it.
constexpr float kSnapReach = 10;
constexpr float kSnapHeight = 20;

std::filesystem::path& CacheFolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

// Copied into each NavigationWorld when it is constructed; later changes do not reach worlds that
// already exist.
NavMeshSettings& SettingsForNewWorlds() {
    static NavMeshSettings s;
    return s;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Leaves height out, so a difference in y does not keep an agent from arriving.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Padded to 16 digits, so file names have one length: 255 gives 00000000000000ff.
std::string Hex(uint64_t v) {
    std::ostringstream s;
    s << std::hex << std::setw(16) << std::setfill('0') << v;
    return s.str();
}

}  // namespace

void NavigationWorld::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavigationWorld::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
void NavigationWorld::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavigationWorld::NavigationWorld(World& world) : settings(SettingsForNewWorlds()), world_(world) {
    filterFlags_.push_back(0xffff);  // type 0: every area
}

// The low 16 bits of the mask become the filter's include flags, so -1 gives 0xffff and finds type
// 0. Types are not given back: each new mask uses one up for the life of this object.
int NavigationWorld::FilterType(int areaMask) {
    const auto flags = (unsigned short)(areaMask & 0xffff);
    for (size_t i = 0; i < filterFlags_.size(); ++i)
        if (filterFlags_[i] == flags) return int(i);
    if (filterFlags_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return -1;
    filterFlags_.push_back(flags);
    // Without a crowd the flags are only remembered; SetUpFilters applies them once there is one.
    if (crowd_) crowd_->getEditableFilter(int(filterFlags_.size() - 1))->setIncludeFlags(flags);
    return int(filterFlags_.size() - 1);
}

// A new crowd knows nothing of the masks seen so far. They go back in at the same indices.
void NavigationWorld::SetUpFilters() {
    for (size_t i = 0; i < filterFlags_.size(); ++i) crowd_->getEditableFilter(int(i))->setIncludeFlags(filterFlags_[i]);
}

// Members go in reverse order of declaration: crowd, query, then the mesh they both point into.
NavigationWorld::~NavigationWorld() = default;

NavigationWorld* NavigationWorld::Current() {
    World* w = World::TryCurrent();
    return w ? w->GetSubsystem<NavigationWorld>() : nullptr;
}

// Only marks the mesh as stale; the next EnsureMesh replaces it.
void NavigationWorld::SceneUnloading() { dirty_ = true; }

void NavigationWorld::EnsureMesh() {
    if (dirty_) Rebuild();
}

void NavigationWorld::Rebuild() {
    // Cleared before the work, so a scene that yields no mesh is not tried again every frame.
    dirty_ = false;
    const auto start = std::chrono::steady_clock::now();
    // The crowd and the query point into the mesh, so they are released before it.
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    // Indices the agents still hold belong to the crowd just released; the new number keeps them
    // from being used on the next one.
    ++generation_;
    info_ = NavMesh::BuildInfo{};
    info_.built = true;
    const navigation::Geometry geometry = navigation::CollectStaticGeometry(world_);
    info_.colliders = geometry.colliders;
    navigation::MeshData meshData;
    std::string empty;
    if (geometry.triangles.empty()) {
        empty = "the scene has no static colliders";
    } else {
        // The key is made from the geometry and the settings, and it names the file, so the cache
        // is looked up by content.
        const uint64_t key = navigation::ContentKey(geometry, settings);
        const std::filesystem::path folder = NavMesh::cacheFolder();
        info_.cacheFile = folder / (Hex(key) + ".navmesh");
        navigation::CacheRead cached = navigation::ReadCache(info_.cacheFile, key);
        if (cached.error.empty()) {
            meshData = std::move(cached.mesh);
            info_.fromCache = true;
        } else {
            // A plain miss is expected and stays quiet. The text must match ReadCache's wording
            // exactly, or each miss logs a warning.
            if (cached.error != "no cache file")
                Log::Warning("Navigation: the cache file " + info_.cacheFile.string() + " is unusable (" + cached.error +
                             "); building the mesh again");
            navigation::MeshBuild build = navigation::BuildMesh(geometry, settings);
            meshData = std::move(build.mesh);
            empty = build.error;
            // A mesh without tiles is not stored. A failed write costs only a warning, and the
            // mesh just built is still used.
            if (!meshData.tiles.empty())
                if (auto err = navigation::WriteCache(info_.cacheFile, key, meshData))
                    Log::Warning("Navigation: the mesh was built but not cached: " + *err);
        }
    }
    if (!meshData.tiles.empty()) {
        std::string refused;
        mesh_.reset(navigation::MakeDetourMesh(meshData, refused));
        query_.reset(dtAllocNavMeshQuery());
        crowd_.reset(dtAllocCrowd());
        if (!mesh_) {
            empty = refused;
        } else if (dtStatusFailed(query_->init(mesh_.get(), kQueryNodes)) ||
                   !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_.get())) {
            empty = "Detour could not set up its queries";
        } else {
            // The demo's avoidance settings, from coarse to fine; agents use the finest.
            const unsigned char divs[] = {5, 5, 7, 7}, rings[] = {2, 2, 2, 3}, depth[] = {1, 2, 3, 3};
            for (int i = 0; i < 4; ++i) {
                // Starts from a copy of the crowd's own preset, so only the four fields below
                // change.
                dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(i);
                p.velBias = 0.5f;
                p.adaptiveDivs = divs[i];
                p.adaptiveRings = rings[i];
                p.adaptiveDepth = depth[i];
                crowd_->setObstacleAvoidanceParams(i, &p);
            }
            SetUpFilters();
            info_.polygons = meshData.polygons();
            info_.tiles = int(meshData.tiles.size());
            info_.empty = false;
        }
    }
    if (info_.empty) {
        // Other methods test just crowd_ or query_ and take the rest as present, so no half-made
        // set may remain.
        crowd_.reset();
        query_.reset();
        mesh_.reset();
        if (empty.empty()) empty = "nothing is walkable";
        Log::Warning("Navigation: the navigation mesh is empty (" + empty + "); agents stand still");
    }
    info_.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool NavigationWorld::Nearest(const Vector3& p, float reach, Vector3& out, int areaMask, int* hitMask) const {
    if (!query_ || !Finite(p)) return false;
    // These are half extents of a box, so a hit can lie farther than `reach` in a straight line;
    // SamplePosition checks the distance itself.
    const float extents[3] = {reach, kSnapHeight, reach};
    dtQueryFilter filter;
    filter.setIncludeFlags((unsigned short)(areaMask & 0xffff));
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour can succeed and still give a zero reference when it finds no polygon, so both are
    // tested.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, extents, &filter, &ref, nearest)) || !ref) return false;
    out = {nearest[0], nearest[1], nearest[2]};
    // The area number becomes one bit: area 3 gives 8. A failed lookup gives 0.
    if (hitMask) {
        unsigned char area = 0;
        *hitMask = dtStatusSucceed(mesh_->getPolyArea(ref, &area)) ? 1 << area : 0;
    }
    return true;
}

// `listed_` keeps an agent from being listed twice; AfterUpdate clears it when it drops a disabled
// one. Joining the crowd waits for the next Step.
void NavigationWorld::Add(NavMeshAgent& agent) {
    if (agent.listed_) return;
    agent.listed_ = true;
    agents_.emplace_back(agent);
}

// Removes the agent from the crowd only if its index belongs to the current one. Its path and
// destination stay, so Join can take the walk up again.
void NavigationWorld::Leave(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 && crowd_ && agent.generation_ == generation_) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.moving_ = false;
}

namespace {
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, int filterType) {
    dtCrowdAgentParams p{};
    // NaN, infinite and negative values take the fallback, and large ones are cut to `top`: a
    // radius of 10 becomes 4, one of -1 becomes 0.5.
    auto usable = [](float v, float fallback, float top) { return std::isfinite(v) && v >= 0 ? std::min(v, top) : fallback; };
    p.radius = std::max(0.05f, usable(a.radius, 0.5f, kMaxAgentRadius));
    p.height = std::max(0.1f, usable(a.height, 2, 100));
    p.maxSpeed = usable(a.speed, 0, 1000);
    p.maxAcceleration = usable(a.acceleration, 8, 10000);
    // Both ranges grow with the agent: a radius of 0.5 gives 6 and 15.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    p.queryFilterType = (unsigned char)filterType;
    return p;
}
}  // namespace

// Does nothing for an agent already in the current crowd. Step calls it every frame, so an agent
// that failed tries again; until it succeeds its index stays -1.
void NavigationWorld::Join(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 && agent.generation_ == generation_) return;
    agent.crowdIndex_ = -1;
    agent.moving_ = false;
    if (!crowd_) return;
    const int filterType = FilterType(agent.areaMask);
    // An agent that cannot join says why once, not at every frame it tries again.
    auto standsBecause = [&agent](LogLevel level, const std::string& why) {
        if (agent.warned_) return;
        agent.warned_ = true;
        Log::Write(level, "NavMeshAgent on '" + agent.transform().Path() + "': " + why + "; it stands");
    };
    if (filterType < 0) {
        return standsBecause(LogLevel::Error, "its area mask is one more than the " +
                                                  std::to_string(DT_CROWD_MAX_QUERY_FILTER_TYPE) +
                                                  " the agents of a scene may have");
    }
    // The transform sits `baseOffset` above the mesh point: taken off here, added back when the
    // position is written.
    const Vector3 at = agent.transform().position() - Vector3{0, agent.baseOffset, 0};
    Vector3 on;
    if (!Nearest(at, kSnapReach, on, agent.areaMask)) return standsBecause(LogLevel::Warning, "no navigation mesh near it");
    const dtCrowdAgentParams params = ParamsOf(agent, filterType);
    const int index = crowd_->addAgent(&on.x, &params);
    if (index < 0) {
        return standsBecause(LogLevel::Warning, "the crowd is full (" + std::to_string(kMaxAgents) + " agents)");
    }
    agent.crowdIndex_ = index;
    agent.generation_ = generation_;
    // Step compares the transform with this point to notice that other code moved the object.
    agent.placed_ = on;
    // Resumes the walk after a rebuild, a warp or a change of mask.
    if (agent.hasPath_) RequestMove(agent);
}

void NavigationWorld::RequestMove(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0 || !crowd_ || agent.generation_ != generation_) return;
    const float extents[3] = {kSnapReach, kSnapHeight, kSnapReach};
    const dtQueryFilter* filter = crowd_->getFilter(crowd_->getAgent(agent.crowdIndex_)->params.queryFilterType);
    dtPolyRef ref = 0;
    float nearest[3];
    // With no polygon near the destination `moving_` keeps its value; while it is false, Step asks
    // again each frame.
    if (dtStatusFailed(query_->findNearestPoly(&agent.destination_.x, extents, filter, &ref, nearest)) || !ref)
        return;
    agent.moving_ = crowd_->requestMoveTarget(agent.crowdIndex_, ref, nearest);
}

bool NavigationWorld::Warp(NavMeshAgent& agent, const Vector3& p) {
    EnsureMesh();
    Vector3 on;
    // Fails before the agent is touched, so it keeps its place and its path.
    if (!Nearest(p - Vector3{0, agent.baseOffset, 0}, kSnapReach, on, agent.areaMask)) return false;
    Leave(agent);
    // Must come before Join, which reads the starting point from the transform.
    agent.transform().SetPosition(on + Vector3{0, agent.baseOffset, 0});
    agent.velocity_ = agent.desiredVelocity_ = {0, 0, 0};
    if (agent.isActiveAndEnabled()) Join(agent);
    return true;
}

// Adds up the legs between the corners the crowd has looked ahead to. An agent outside the crowd
// has none and gets the straight distance from its last known place.
float NavigationWorld::Remaining(const NavMeshAgent& agent) const {
    if (!agent.hasPath_) return 0;
    if (agent.crowdIndex_ < 0 || !crowd_ || agent.generation_ != generation_)
        return glm::length(agent.destination_ - agent.placed_);
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    if (!ag || !ag->active) return glm::length(agent.destination_ - agent.placed_);
    Vector3 from{ag->npos[0], ag->npos[1], ag->npos[2]};
    float total = 0;
    bool reachedEnd = false;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vector3 corner{ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]};
        total += glm::length(corner - from);
        from = corner;
        if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) reachedEnd = true;
    }
    // The corners stop short of the end, so the rest is estimated as a straight line: legs of 3
    // and 4, then 10 to the destination, give 17.
    if (!reachedEnd) total += glm::length(agent.destination_ - from);
    return total;
}

void NavigationWorld::AfterUpdate() {
    const size_t n = agents_.size();
    size_t kept = 0;
    // Compacts the list in place, keeping its order; `kept` never passes `i`. Step relies on this,
    // as it dereferences the refs unchecked.
    for (size_t i = 0; i < n; ++i) {
        Ref<NavMeshAgent> ref = agents_[i];
        NavMeshAgent* a = ref.get();
        if (!a) continue;
        if (!a->isActiveAndEnabled()) {
            a->listed_ = false;
            Leave(*a);
            continue;
        }
        agents_[kept++] = ref;
    }
    agents_.resize(kept);
    // With no agents no mesh is made here; it waits for the first agent or query.
    if (agents_.empty()) return;
    EnsureMesh();
    Step(Time::deltaTime());
}

void NavigationWorld::Step(float dt) {
    if (!crowd_) {
        for (auto& ref : agents_) ref->velocity_ = ref->desiredVelocity_ = {0, 0, 0};
        return;
    }
    // Hand the crowd what changed since the last frame: places, settings, stops.
    for (auto& ref : agents_) {
        NavMeshAgent& a = *ref;
        Join(a);
        if (a.crowdIndex_ < 0) continue;
        dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
        const int filterType = FilterType(a.areaMask);
        // A mask with no filter left gives -1, which differs too: the agent leaves, fails to join
        // and stands.
        if (filterType != ag->params.queryFilterType) {
            // Another mask: it joins again on the polygons that mask takes in.
            Leave(a);
            Join(a);
            if (a.crowdIndex_ < 0) continue;
            ag = crowd_->getEditableAgent(a.crowdIndex_);
        }
        const dtCrowdAgentParams params = ParamsOf(a, ag->params.queryFilterType);
        const dtQueryFilter* filter = crowd_->getFilter(params.queryFilterType);
        // Settings are compared every frame, so a changed speed or radius takes effect at the next
        // step.
        if (std::memcmp(&params, &ag->params, sizeof params) != 0) crowd_->updateAgentParameters(a.crowdIndex_, &params);
        const Vector3 at = a.transform().position() - Vector3{0, a.baseOffset, 0};
        if (Finite(at) && glm::length(at - a.placed_) > 1e-3f) {
            // Code moved the object: the agent follows it along the mesh.
            if (Flat(at, a.placed_) < 2 * params.radius + 1 && ag->corridor.movePosition(&at.x, query_.get(), filter)) {
                // The move along the mesh can end short of the transform, so the corridor's point
                // is taken as the true place.
                dtVcopy(ag->npos, ag->corridor.getPos());
                a.placed_ = {ag->npos[0], ag->npos[1], ag->npos[2]};
            } else {
                // Moved too far to slide there (2 or more for a radius of 0.5), or the slide
                // failed: it is placed afresh.
                Leave(a);
                Join(a);
                if (a.crowdIndex_ < 0) continue;
                ag = crowd_->getEditableAgent(a.crowdIndex_);
            }
        }
        // A `dt` of 0 counts as standing, like a stop or an arrival. The path is kept, so the move
        // is requested again once this turns true.
        const bool go = a.hasPath_ && !a.isStopped && dt > 0 && !a.arrived_;
        if (go && !a.moving_) RequestMove(a);
        if (!go) {
            if (a.moving_) crowd_->resetMoveTarget(a.crowdIndex_);
            a.moving_ = false;
            // The crowd moves agents on from these velocities, so leftovers would carry a stopped
            // agent further.
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
        }
    }
    // While time stands still the crowd is not advanced, but the pass below still runs.
    if (dt > 0) crowd_->update(dt, nullptr);
    for (auto& ref : agents_) {
        NavMeshAgent& a = *ref;
        if (a.crowdIndex_ < 0) {
            a.velocity_ = a.desiredVelocity_ = {0, 0, 0};
            continue;
        }
        dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
        Vector3 p{ag->npos[0], ag->npos[1], ag->npos[2]};
        Vector3 v{ag->vel[0], ag->vel[1], ag->vel[2]};
        if (a.moving_ && dt > 0) {
            // Detour slows an agent down over its last two radii and never quite arrives; over the
            // last straight stretch it walks on at its speed and stands at its stopping distance.
            const float left = Flat(p, a.destination_);
            const bool lastLeg = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
            // With a radius of 0.5, a stopping distance of 0, a speed of 3.5 and a `dt` of 0.02
            // this begins 1.07 from the destination.
            if (lastLeg && left < 2 * ag->params.radius + a.stoppingDistance + ag->params.maxSpeed * dt) {
                // Measured from last frame's place, so this step replaces the crowd's slower one
                // instead of adding to it.
                const Vector3 before = a.placed_;
                const float fromBefore = Flat(before, a.destination_);
                // Never goes past the stopping distance: with 0.05 left and 0.07 possible it moves
                // 0.05, and from inside that distance 0.
                const float step = std::min(ag->params.maxSpeed * dt, std::max(0.0f, fromBefore - a.stoppingDistance));
                Vector3 dir = a.destination_ - before;
                dir.y = 0;
                const float len = glm::length(dir);
                if (len > 1e-6f) {
                    const Vector3 target = before + dir / len * step;
                    if (ag->corridor.movePosition(&target.x, query_.get(), crowd_->getFilter(ag->params.queryFilterType))) {
                        dtVcopy(ag->npos, ag->corridor.getPos());
                        p = {ag->npos[0], ag->npos[1], ag->npos[2]};
                        // Taken from the distance really covered, so an agent held back by the
                        // mesh's edge reports less than its full speed.
                        v = (p - before) / dt;
                        dtVcopy(ag->vel, &v.x);
                    }
                }
            }
            // The small floor lets an agent with a stopping distance of 0 arrive despite rounding.
            if (Flat(p, a.destination_) <= std::max(a.stoppingDistance, 1e-3f)) {
                crowd_->resetMoveTarget(a.crowdIndex_);
                a.moving_ = false;
                // Keeps `go` false from the next frame on, so the same destination is not
                // requested again.
                a.arrived_ = true;
                dtVset(ag->vel, 0, 0, 0);
                dtVset(ag->dvel, 0, 0, 0);
                dtVset(ag->nvel, 0, 0, 0);
            }
        }
        a.placed_ = p;
        a.velocity_ = dt > 0 ? v : Vector3{0, 0, 0};
        a.desiredVelocity_ = {ag->dvel[0], ag->dvel[1], ag->dvel[2]};
        a.remaining_ = Remaining(a);
        Transform& t = a.transform();
        if (a.updatePosition) t.SetPosition(p + Vector3{0, a.baseOffset, 0});
        // Only the level part turns the agent, so slopes do not tilt it; when nearly still it
        // keeps its facing.
        const Vector3 flat{a.velocity_.x, 0, a.velocity_.z};
        if (a.updateRotation && glm::length(flat) > 1e-3f)
            t.SetRotation(RotateTowards(t.rotation(), LookRotation(glm::normalize(flat)), a.angularSpeed * dt));
    }
}

// --- NavMesh -------------------------------------------------------------------------------------

NavMeshSettings& NavMesh::settings() {
    // Without a World, edits go to the settings that later Worlds start with. With one, they count
    // from its next build.
    auto* w = NavigationWorld::Current();
    return w ? w->settings : SettingsForNewWorlds();
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    auto* w = NavigationWorld::Current();
    // Written as a negation so that NaN is turned away too.
    if (!w || !(maxDistance >= 0) || !Finite(source)) return false;
    w->EnsureMesh();
    Vector3 on;
    int mask = 0;
    // The cap keeps the search box finite even for an infinite `maxDistance`.
    if (!w->Nearest(source, std::min(maxDistance, 1e4f), on, areaMask, &mask)) return false;
    const float d = glm::length(on - source);
    // The box is taller than the allowed distance may be: with a `maxDistance` of 1, a point 5
    // below can be found and is rejected here. `hit` is written only on success.
    if (d > maxDistance) return false;
    hit.position = on;
    hit.distance = d;
    hit.mask = mask;
    return true;
}

void NavMesh::Rebuild() {
    if (auto* w = NavigationWorld::Current()) w->Rebuild();
}

void NavMesh::SetCacheFolder(std::filesystem::path folder) { CacheFolderSetting() = std::move(folder); }

// Read at each Rebuild, so a new folder counts from the next one; setting an empty path brings the
// default back.
std::filesystem::path NavMesh::cacheFolder() {
    return CacheFolderSetting().empty() ? DataFolder::Path() / "navmesh" : CacheFolderSetting();
}

// Only reports and starts no build.
NavMesh::BuildInfo NavMesh::lastBuild() {
    auto* w = NavigationWorld::Current();
    return w ? w->info() : BuildInfo{};
}

}  // namespace engine
