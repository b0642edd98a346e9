#pragma once
// Internal to engine/navigation: the geometry a navigation mesh is built from (the World's static
// colliders as triangles), its content key, and the Recast build of one Detour tile.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh.h"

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

struct Build {
    std::vector<uint8_t> tile;  // Detour tile data; empty when nothing is walkable or on error
    std::string error;          // why there is no tile
    int polygons = 0;
};
Build BuildTile(const Geometry& geometry, const NavMeshSettings& settings);

}  // namespace engine::navigation
