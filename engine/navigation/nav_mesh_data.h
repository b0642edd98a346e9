#pragma once
// Internal to engine/navigation: a navigation mesh as Detour tiles on a grid, as the builder makes
// it and the cache stores it, and the Detour mesh made from it. A small scene is one tile covering
// its bounds; a large floor is split into square tiles from the grid's origin.
#include <cstdint>
#include <string>
#include <vector>

class dtNavMesh;

namespace engine::navigation {

struct MeshGrid {
    float origin[3] = {0, 0, 0};  // the corner of tile (0, 0), least x and z
    float tileWidth = 0;          // along x
    float tileDepth = 0;          // along z
    int columns = 0;              // tiles along x
    int rows = 0;                 // tiles along z
    int maxPolygons = 0;          // the most polygons any tile holds
};

struct TileData {
    int column = 0;
    int row = 0;
    std::vector<uint8_t> data;  // Detour tile data, its header's x and y equal to column and row
};

struct MeshData {
    MeshGrid grid;
    std::vector<TileData> tiles;  // only tiles with something walkable
    int polygons() const;
};

// Detour's 32-bit polygon references hold the tile and polygon indices in 22 bits between them.
bool FitsPolygonReferences(size_t tiles, int maxPolygons);

// A Detour mesh holding copies of every tile; nullptr with `error` set when Detour refuses it.
dtNavMesh* MakeDetourMesh(const MeshData& mesh, std::string& error);

}  // namespace engine::navigation
