#pragma once
// Internal to engine/navigation: the geometry a navigation mesh is built from (the World's static
// colliders as triangles), its content key, and its Recast build as Detour tiles.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_data.h"

namespace engine {
class World;
}

namespace engine::navigation {

// A NavMeshModifierVolume as the build marks it: its footprint's four corners (x, y, z each), the
// heights it spans, and its area.
struct AreaVolume {
    float corners[12];
    float bottom = 0;
    float top = 0;
    int area = 0;
};

struct Geometry {
    std::vector<float> vertices;     // x, y, z
    std::vector<int> triangles;      // three indices each
    std::vector<AreaVolume> volumes; // in scene order: a later one wins where they overlap
    size_t colliders = 0;
};

// Every enabled solid collider with no Rigidbody on it or above and no NavMeshAgent on it or
// above, as triangles of its true shape: a box, a triangulated sphere or capsule, a mesh
// collider's own triangles (its box when its mesh is not known); and every enabled
// NavMeshModifierVolume (one with an area out of range, or a size or place that is not a number,
// is left out with an error naming it).
Geometry CollectStaticGeometry(World& world);

// The polygon flags an area's polygons carry: one bit per area, so an agent's area mask is the
// query filter's include flags as it is.
inline unsigned short AreaFlags(int area) { return (unsigned short)(1u << area); }

// Names the mesh the geometry and settings make: equal keys, equal meshes.
uint64_t ContentKey(const Geometry& geometry, const NavMeshSettings& settings);

// A field up to this many cells a side (205 m at 0.2 m cells: the shipped scenes) is one tile; a
// larger one is cut into tiles of this size, so no one Recast field grows with the floor.
constexpr int kTileCells = 1024;

// One tile's part of the field: its own bounds, and the border of cells around them it is built
// with (so its edges know what lies just beyond) but does not keep.
struct TileArea {
    float bmin[3];
    float bmax[3];
    int border = 0;
    int column = 0;
    int row = 0;
};

struct Build {
    std::vector<uint8_t> tile;  // Detour tile data; empty when nothing is walkable or on error
    std::string error;          // why there is no tile
    int polygons = 0;
};
Build BuildTile(const Geometry& geometry, const NavMeshSettings& settings, const TileArea& area);

struct MeshBuild {
    MeshData mesh;      // no tiles when nothing is walkable or on error
    std::string error;  // why there are none
    int polygons = 0;
};
// How many threads a tiled build uses by default: the machine's cores, at most 8 (past that the
// threads mostly wait on memory).
int DefaultBuildThreads();

// One tile when the field is at most `tileCells` a side, else square tiles of `tileCells`, built
// by up to `threads` threads (0: DefaultBuildThreads()), each tile by one thread with its own
// Recast context and scratch. The result does not depend on `threads`: every tile is a function
// of the geometry and its place alone, and the tiles are put together in grid order.
MeshBuild BuildMesh(const Geometry& geometry, const NavMeshSettings& settings, int tileCells = kTileCells,
                    int threads = 0);

}  // namespace engine::navigation
