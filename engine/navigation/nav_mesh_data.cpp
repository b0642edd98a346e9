/*
 * Counts a mesh's polygons, tests whether its tiles and polygons fit Detour's 32-bit references,
 * and makes the live dtNavMesh. MakeDetourMesh leaves the MeshData untouched and gives the caller
 * a mesh to release with dtFreeNavMesh, or null with `error` set.
 */
#include "engine/navigation/nav_mesh_data.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cstring>

namespace engine::navigation {

int MeshData::polygons() const {
    int n = 0;
    for (const TileData& t : tiles) {
        dtMeshHeader h;
        // Tiles too short for a header count as no polygons.
        if (t.data.size() < sizeof h) continue;
        std::memcpy(&h, t.data.data(), sizeof h);
        n += h.polyCount;
    }
    return n;
}

bool FitsPolygonReferences(size_t tiles, int maxPolygons) {
    if (tiles == 0 || tiles > (size_t(1) << 22) || maxPolygons <= 0 || maxPolygons > (1 << 22)) return false;
    // Both numbers round up to a power of two: 300 tiles take 9 bits, leaving 13, or 8192 polygons
    // a tile.
    const unsigned tileBits = dtIlog2(dtNextPow2(unsigned(tiles)));
    const unsigned polyBits = dtIlog2(dtNextPow2(unsigned(maxPolygons)));
    return tileBits + polyBits <= 22;  // leaves Detour the 10 salt bits it insists on
}

dtNavMesh* MakeDetourMesh(const MeshData& m, std::string& error) {
    if (m.tiles.empty() || !FitsPolygonReferences(m.tiles.size(), m.grid.maxPolygons)) {
        error = "the mesh has more tiles or polygons than Detour can number";
        return nullptr;
    }
    dtNavMeshParams params{};
    dtVcopy(params.orig, m.grid.origin);
    params.tileWidth = m.grid.tileWidth;
    params.tileHeight = m.grid.tileDepth;
    params.maxTiles = int(m.tiles.size());
    params.maxPolys = m.grid.maxPolygons;
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        error = "Detour refused the mesh's grid";
        return nullptr;
    }
    for (const TileData& t : m.tiles) {
        // Detour frees what it is given: hand it its own copy.
        auto* data = static_cast<unsigned char*>(dtAlloc(int(t.data.size()), DT_ALLOC_PERM));
        if (!data) {
            dtFreeNavMesh(mesh);
            error = "out of memory for the mesh";
            return nullptr;
        }
        std::memcpy(data, t.data.data(), t.data.size());
        // Detour owns the copy only once addTile succeeds, so on failure it is freed here; freeing
        // the mesh then releases the tiles added before it.
        if (dtStatusFailed(mesh->addTile(data, int(t.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            dtFreeNavMesh(mesh);
            error = "Detour refused tile (" + std::to_string(t.column) + ", " + std::to_string(t.row) + ")";
            return nullptr;
        }
    }
    return mesh;
}

}  // namespace engine::navigation
