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

struct Geometry {
    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;   // three indices each
    size_t colliders = 0;
};

// Every enabled solid collider with no Rigidbody on it or above and no NavMeshAgent on it or
// above, as triangles of its true shape: a box, a triangulated sphere or capsule, a mesh
// collider's own triangles (its box when its mesh is not known).
Geometry CollectStaticGeometry(World& world);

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
// One tile when the field is at most `tileCells` a side, else square tiles of `tileCells`.
MeshBuild BuildMesh(const Geometry& geometry, const NavMeshSettings& settings, int tileCells = kTileCells);

}  // namespace engine::navigation
