// Any bytes as a navigation cache file, under the key the file itself claims (so the fuzzer gets
// past the key check): refused with a reason, or tiles Detour takes and answers queries on.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/navigation/nav_mesh_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint64_t key = 0;
    if (size >= 20) std::memcpy(&key, data + 12, 8);  // little-endian hosts, as the file
    const engine::navigation::CacheRead read = engine::navigation::ParseCache(data, size, key);
    if (read.mesh.tiles.empty() != !read.error.empty()) std::abort();  // exactly one of the two
    if (read.mesh.tiles.empty()) return 0;
    std::string error;
    dtNavMesh* mesh = engine::navigation::MakeDetourMesh(read.mesh, error);
    if (!mesh) return 0;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (dtStatusSucceed(query->init(mesh, 256))) {
        // From the first tile's low corner to the last one's high corner: across tile borders.
        const dtNavMesh* m = mesh;
        const float* lo = m->getTile(0)->header->bmin;
        const float* hi = m->getTile(int(read.mesh.tiles.size()) - 1)->header->bmax;
        const float a[3] = {lo[0], lo[1], lo[2]}, b[3] = {hi[0], hi[1], hi[2]};
        const float extents[3] = {hi[0] - lo[0], 10 + hi[1] - lo[1], hi[2] - lo[2]};
        dtQueryFilter filter;
        dtPolyRef from = 0, to = 0;
        float pa[3], pb[3];
        query->findNearestPoly(a, extents, &filter, &from, pa);
        query->findNearestPoly(b, extents, &filter, &to, pb);
        if (from && to) {
            dtPolyRef path[64];
            int count = 0;
            query->findPath(from, to, pa, pb, &filter, path, &count, 64);
            float straight[64 * 3];
            int corners = 0;
            if (count > 0) query->findStraightPath(pa, pb, path, count, straight, nullptr, nullptr, &corners, 64);
        }
    }
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    return 0;
}
