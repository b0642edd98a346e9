#pragma once
// The navigation mesh of the current World, built with Recast from the scene's static colliders
// the first time something needs it after a scene loads (an agent's first step, a destination, a
// sample), and kept in a cache file named by the geometry's content, so an unchanged scene loads
// its mesh instead of building it. A cache file that is truncated or garbage is rebuilt, with a
// log line naming it and what is wrong. A scene up to about 200 m a side is one Detour tile; a
// larger floor is built as a grid of tiles, which agents and queries cross like one mesh.
//
// What counts as static: an enabled, solid collider with no Rigidbody on it or above and no
// NavMeshAgent on it or above, by its true shape (boxes, spheres and capsules as physics makes
// them, a mesh collider by its mesh's triangles).
// Give what moves a kinematic Rigidbody to leave it out. A scene with no static colliders has an
// empty mesh: agents stand still, and one log line says why.
#include <filesystem>

#include "engine/core/math.h"

namespace engine {

// The agent the mesh is built for, and the voxel size Recast works at (world units, degrees).
struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;  // step height
    float maxSlope = 45;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
};

// Areas: every polygon of the mesh has one, 0 (plain walkable ground) unless a
// NavMeshModifierVolume marked it (see nav_mesh_modifier_volume.h). An area mask has bit `1 << area`
// for each area it takes in; agents and queries keep to the polygons their mask takes in.
constexpr int kWalkableArea = 0;
constexpr int kNotWalkableArea = 1;  // a volume of it carves the mesh away
constexpr int kAreaCount = 16;

struct NavMeshHit {
    Vector3 position{0, 0, 0};
    float distance = 0;
    int mask = 0;  // the area mask of the polygon hit: `1 << its area`
};

class NavMesh {
public:
    // Settings for the builds that follow (the current mesh is rebuilt by Rebuild).
    static NavMeshSettings& settings();

    static constexpr int AllAreas = -1;

    // The nearest point of the mesh to `source` within `maxDistance`, on a polygon of an area in
    // `areaMask`; false on an empty mesh or when no such polygon is that near (or `source` is not
    // finite).
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);

    // Builds the mesh again from the static colliders now (after code changed them), through the
    // cache. Agents keep their destinations.
    static void Rebuild();

    // Where cache files go; empty (the default) means "navmesh" in the data folder.
    static void SetCacheFolder(std::filesystem::path folder);
    static std::filesystem::path cacheFolder();

    // What the last build of the current World did.
    struct BuildInfo {
        bool built = false;      // false until the mesh was first needed
        bool fromCache = false;  // loaded from `cacheFile` rather than built
        bool empty = true;       // no walkable polygon: agents stand still
        int polygons = 0;
        int tiles = 0;           // Detour tiles: one unless the floor is large
        size_t colliders = 0;    // static colliders it was made from
        double milliseconds = 0; // geometry, cache and build, all in
        std::filesystem::path cacheFile;
    };
    static BuildInfo lastBuild();
};

}  // namespace engine
