/*
 * Turns a MeshData into the bytes of a cache file and back, and refuses bytes that would send
 * Detour outside a tile. Writing goes from WriteCache to EncodeMesh, then puts the header with key
 * and checksum in front. Reading goes from ReadCache through ParseCache, which checks the header,
 * to ParseMesh, which walks the grid and hands each tile to CheckTile before keeping it. Nothing
 * is shared between calls; failures come back as messages. Writer and reader hold the layout
 * separately, so a field changed in one must change in the other, along with kFormatVersion.
 */
#include "engine/navigation/nav_mesh_cache.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <system_error>

#include "engine/navigation/nav_mesh.h"

namespace engine::navigation {

namespace {

constexpr char kMagic[8] = {'H', 'P', 'N', 'A', 'V', 'M', 'S', 'H'};
// Magic, version, key, size and checksum come to 32 bytes, so the fields start at offsets 0, 8,
// 12, 20 and 24, as ParseCache reads them.
constexpr size_t kHeaderSize = 8 + 4 + 8 + 4 + 8;
// Far more than a town needs, and small enough that the offsets below cannot overflow.
constexpr int kMaxCount = 1 << 20;
// Bounds the whole mesh data of a file, all tiles together, at 268435456 bytes.
constexpr size_t kMaxTile = size_t(1) << 28;
// Five floats (origin and tile size) and four u32 counts: 36 bytes.
constexpr size_t kGridSize = 4 * 9;
constexpr size_t kTileHeadSize = 4 * 3;
constexpr size_t kMaxTiles = size_t(1) << 22;  // what 22 bits of polygon reference number

// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit. Bytes 01 02 00 00 read as 513 on any machine.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint64_t U64(const uint8_t* p) { return uint64_t(U32(p)) | uint64_t(U32(p + 4)) << 32; }
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
void Put64(std::string& out, uint64_t v) {
    Put32(out, uint32_t(v));
    Put32(out, uint32_t(v >> 32));
}
// Goes through memcpy because reading the bits through a float pointer would break the aliasing
// rules.
float F32(const uint8_t* p) {
    const uint32_t bits = U32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
void PutF32(std::string& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Put32(out, bits);
}
// memcpy of nothing from or into an empty vector's null data is still undefined.
void Copy(void* to, const void* from, size_t n) {
    if (n) std::memcpy(to, from, n);
}
// Rounds up to a multiple of four, as Detour pads each section of a tile: 5 becomes 8, and 8 stays
// 8.
size_t Align4(size_t n) { return (n + 3) & ~size_t(3); }
bool Finite(const float* v, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

}  // namespace

// Passing an earlier result as the seed continues that hash, so data can be hashed in pieces. With
// size 0 the seed comes back unchanged.
uint64_t Fnv1a(const void* data, size_t size, uint64_t seed) {
    const auto* p = static_cast<const uint8_t*>(data);
    uint64_t h = seed;
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The order matters: the counts are bounded first, then the size is matched against them, and only
// then are the sections read, because their offsets come from those counts.
std::optional<std::string> CheckTile(const uint8_t* data, size_t size) {
    if (size < sizeof(dtMeshHeader)) return "the tile is shorter than its header";
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC) return "the tile is not a Detour tile";
    if (h.version != DT_NAVMESH_VERSION) return "the tile is of Detour format " + std::to_string(h.version);
    if (h.layer != 0) return "the tile is on a layer of its own";
    const int counts[] = {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
    for (int c : counts)
        if (c < 0 || c > kMaxCount) return "the tile has a count out of range";
    if (h.polyCount == 0 || h.vertCount < 3) return "the tile has no polygons";
    if (h.maxLinkCount < 1) return "the tile has no room for links";
    // offMeshBase is the index of the first off-mesh polygon, so with none it has to equal the
    // polygon count.
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return "the tile has off-mesh connections";
    if (h.detailMeshCount != h.polyCount) return "the tile's detail meshes do not match its polygons";
    // A binary tree with one polygon per leaf has 2n - 1 nodes, so 2n is enough room.
    if (h.bvNodeCount > 2 * h.polyCount) return "the tile's bounding tree is too large";
    if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !std::isfinite(h.walkableHeight) ||
        !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb) || !std::isfinite(h.bvQuantFactor))
        return "the tile has a bound that is not a number";
    // A flat tile may have equal bottom and top, but its width and depth must be above zero.
    if (!(h.bmax[0] > h.bmin[0]) || !(h.bmax[2] > h.bmin[2]) || !(h.bmax[1] >= h.bmin[1]) || !(h.bvQuantFactor > 0))
        return "the tile's bounds are empty";
    const size_t header = Align4(sizeof(dtMeshHeader));
    const size_t verts = Align4(sizeof(float) * 3 * size_t(h.vertCount));
    const size_t polys = Align4(sizeof(dtPoly) * size_t(h.polyCount));
    const size_t links = Align4(sizeof(dtLink) * size_t(h.maxLinkCount));
    const size_t details = Align4(sizeof(dtPolyDetail) * size_t(h.detailMeshCount));
    const size_t detailVerts = Align4(sizeof(float) * 3 * size_t(h.detailVertCount));
    const size_t detailTris = Align4(4 * size_t(h.detailTriCount));
    const size_t bv = Align4(sizeof(dtBVNode) * size_t(h.bvNodeCount));
    const size_t total = header + verts + polys + links + details + detailVerts + detailTris + bv;
    // An exact match keeps every pointer step below inside the buffer. With counts of at most
    // kMaxCount the sum cannot overflow.
    if (total != size) return "the tile's size does not match its counts";

    const uint8_t* p = data + header;
    std::vector<float> v(size_t(h.vertCount) * 3);
    Copy(v.data(), p, v.size() * sizeof(float));
    if (!Finite(v.data(), v.size())) return "the tile has a vertex that is not a number";
    p += verts;
    std::vector<dtPoly> poly(size_t(h.polyCount));
    Copy(poly.data(), p, poly.size() * sizeof(dtPoly));
    // The links are stepped over unread, since Detour builds them afresh when the tile is added.
    p += polys + links;
    for (const dtPoly& q : poly) {
        if (q.getType() != DT_POLYTYPE_GROUND) return "the tile has a polygon of an unknown kind";
        if (q.vertCount < 3 || q.vertCount > DT_VERTS_PER_POLYGON) return "the tile has a polygon with a bad corner count";
        // An agent's area mask is its filter's flags: a polygon whose flags were not its area's
        // would let agents onto areas their mask leaves out.
        if (q.getArea() >= kAreaCount || q.flags != (1u << q.getArea())) return "the tile has a polygon of an unknown area";
        for (int j = 0; j < q.vertCount; ++j) {
            if (q.verts[j] >= h.vertCount) return "the tile has a polygon corner out of range";
            // Neighbours are stored as index plus one, with 0 for none. With 10 polygons, 10 names
            // polygon 9 and passes, while 11 is refused. DT_EXT_LINK marks an edge on the tile's
            // border, whose value is a side and not an index.
            const unsigned short n = q.neis[j];
            if (n != 0 && !(n & DT_EXT_LINK) && n - 1 >= h.polyCount) return "the tile has a neighbour out of range";
        }
    }
    std::vector<dtPolyDetail> detail(size_t(h.detailMeshCount));
    Copy(detail.data(), p, detail.size() * sizeof(dtPolyDetail));
    p += details;
    std::vector<float> dv(size_t(h.detailVertCount) * 3);
    Copy(dv.data(), p, dv.size() * sizeof(float));
    if (!Finite(dv.data(), dv.size())) return "the tile has a detail vertex that is not a number";
    p += detailVerts;
    const uint8_t* tris = p;
    p += detailTris;
    for (size_t i = 0; i < detail.size(); ++i) {
        const dtPolyDetail& d = detail[i];
        // The bases are widened first, because a base near the 32-bit limit plus a count would
        // wrap to a small number and pass.
        if (size_t(d.vertBase) + d.vertCount > size_t(h.detailVertCount) ||
            size_t(d.triBase) + d.triCount > size_t(h.detailTriCount))
            return "the tile has a detail mesh out of range";
        if (d.triCount == 0) return "the tile has a polygon without height detail";  // Detour reads a null edge then
        // A detail triangle is four bytes: three corners and a byte of edge flags, which is not
        // checked. Corner numbers run through the polygon's own corners first and then its detail
        // vertices, so 4 corners and 2 detail vertices allow 0 to 5.
        for (size_t t = d.triBase; t < size_t(d.triBase) + d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[t * 4 + k] >= poly[i].vertCount + d.vertCount) return "the tile has a detail triangle out of range";
    }
    std::vector<dtBVNode> nodes(size_t(h.bvNodeCount));
    Copy(nodes.data(), p, nodes.size() * sizeof(dtBVNode));
    for (size_t i = 0; i < nodes.size(); ++i) {
        const int index = nodes[i].i;
        // A node of zero or above is a leaf naming a polygon; a negative one says how many nodes
        // to skip when its box is missed. Of 5 nodes, node 3 may skip 2 at most, which lands just
        // past the end. Negating in 64 bits keeps the lowest int from overflowing.
        if (index >= 0 ? index >= h.polyCount : size_t(-int64_t(index)) > nodes.size() - i)
            return "the tile's bounding tree points out of range";
    }
    return std::nullopt;
}

CacheRead ParseCache(const uint8_t* bytes, size_t size, uint64_t key) {
    CacheRead out;
    if (size < kHeaderSize) {
        out.error = "it is shorter than its header (" + std::to_string(size) + " bytes)";
        return out;
    }
    if (std::memcmp(bytes, kMagic, 8) != 0) {
        out.error = "it is not a navigation cache file";
        return out;
    }
    if (const uint32_t version = U32(bytes + 8); version != kFormatVersion) {
        out.error = "it is of format " + std::to_string(version) + ", not " + std::to_string(kFormatVersion);
        return out;
    }
    if (U64(bytes + 12) != key) {
        out.error = "it was built for other geometry";
        return out;
    }
    const size_t length = U32(bytes + 20);
    // The subtraction cannot wrap, since files shorter than the header were turned away above.
    if (length > kMaxTile || length != size - kHeaderSize) {
        out.error = "it says " + std::to_string(length) + " bytes of mesh and holds " + std::to_string(size - kHeaderSize);
        return out;
    }
    const uint8_t* mesh = bytes + kHeaderSize;
    if (Fnv1a(mesh, length) != U64(bytes + 24)) {
        out.error = "its checksum does not match";
        return out;
    }
    // A matching checksum shows only that the bytes agree with their header, not that they make a
    // usable mesh, so the contents are still checked.
    return ParseMesh(mesh, length);
}

std::vector<uint8_t> EncodeMesh(const MeshData& m) {
    std::string out;
    for (float f : m.grid.origin) PutF32(out, f);
    PutF32(out, m.grid.tileWidth);
    PutF32(out, m.grid.tileDepth);
    Put32(out, uint32_t(m.grid.columns));
    Put32(out, uint32_t(m.grid.rows));
    Put32(out, uint32_t(m.grid.maxPolygons));
    Put32(out, uint32_t(m.tiles.size()));
    for (const TileData& t : m.tiles) {
        Put32(out, uint32_t(t.column));
        Put32(out, uint32_t(t.row));
        Put32(out, uint32_t(t.data.size()));
        if (!t.data.empty()) out.append(reinterpret_cast<const char*>(t.data.data()), t.data.size());
    }
    return std::vector<uint8_t>(out.begin(), out.end());
}

CacheRead ParseMesh(const uint8_t* bytes, size_t size) {
    CacheRead out;
    // Drops the tiles already read, so a refused mesh never comes back half filled.
    auto refuse = [&](std::string why) {
        out.mesh = {};
        out.error = std::move(why);
        return out;
    };
    if (size < kGridSize) return refuse("the mesh is shorter than its grid");
    MeshGrid& g = out.mesh.grid;
    for (int i = 0; i < 3; ++i) g.origin[i] = F32(bytes + 4 * i);
    g.tileWidth = F32(bytes + 12);
    g.tileDepth = F32(bytes + 16);
    const uint32_t columns = U32(bytes + 20), rows = U32(bytes + 24), maxPolygons = U32(bytes + 28), count = U32(bytes + 32);
    if (!Finite(g.origin, 3) || !std::isfinite(g.tileWidth) || !std::isfinite(g.tileDepth) || !(g.tileWidth > 0) ||
        !(g.tileDepth > 0) || std::abs(g.origin[0]) > 1e7f || std::abs(g.origin[2]) > 1e7f || g.tileWidth > 1e7f ||
        g.tileDepth > 1e7f)
        return refuse("the mesh's grid has a bound that is not a number or is empty");
    // Multiplied in 64 bits: 65536 x 65536 would be 0 in 32 bits and pass.
    if (columns == 0 || rows == 0 || uint64_t(columns) * rows > kMaxTiles)
        return refuse("the mesh's grid of " + std::to_string(columns) + " x " + std::to_string(rows) + " tiles is out of range");
    // Fewer tiles than grid places is fine, as a place may have no tile.
    if (count == 0 || count > uint64_t(columns) * rows)
        return refuse("the mesh has " + std::to_string(count) + " tiles on a grid of " + std::to_string(columns) + " x " +
                      std::to_string(rows));
    // The limit on maxPolygons is tested before the cast to int, so the value handed on cannot
    // turn negative.
    if (maxPolygons == 0 || maxPolygons > uint32_t(kMaxCount) || !FitsPolygonReferences(count, int(maxPolygons)))
        return refuse("the mesh has more tiles and polygons than Detour can number");
    g.columns = int(columns);
    g.rows = int(rows);
    g.maxPolygons = int(maxPolygons);
    std::set<std::pair<uint32_t, uint32_t>> seen;
    size_t at = kGridSize;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string name = "tile " + std::to_string(i + 1) + " of " + std::to_string(count);
        // `at` never passes `size`, so comparing with what is left cannot wrap, as adding a length
        // to `at` could.
        if (size - at < kTileHeadSize) return refuse(name + " is cut short");
        const uint32_t column = U32(bytes + at), row = U32(bytes + at + 4), length = U32(bytes + at + 8);
        at += kTileHeadSize;
        if (length > size - at) return refuse(name + " is cut short (it says " + std::to_string(length) + " bytes)");
        const std::string place = "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
        if (column >= columns || row >= rows) return refuse(name + " at " + place + " lies outside the mesh's grid");
        if (!seen.insert({column, row}).second) return refuse(name + " repeats the tile at " + place);
        const uint8_t* data = bytes + at;
        if (auto bad = CheckTile(data, length)) return refuse(name + ": " + *bad);
        dtMeshHeader h;
        std::memcpy(&h, data, sizeof h);
        // The place is stored twice, in the tile's head and in Detour's own header, and Detour
        // goes by the latter. A negative header value becomes a huge unsigned one and does not
        // match.
        if (uint32_t(h.x) != column || uint32_t(h.y) != row)
            return refuse(name + " at " + place + " says it is at (" + std::to_string(h.x) + ", " + std::to_string(h.y) + ")");
        if (uint32_t(h.polyCount) > maxPolygons) return refuse(name + " has more polygons than the mesh allows");
        // Detour finds a tile by where its grid place is: bounds elsewhere would be a mesh that
        // answers queries wrongly rather than one that is refused.
        const float slackX = g.tileWidth * 0.01f, slackZ = g.tileDepth * 0.01f;
        // With origin 0 and tiles 200 wide, column 2 starts at 400, and the slack of 2 accepts
        // bounds from 398 to 602. Height is not compared, as the grid has only x and z.
        const float x0 = g.origin[0] + float(column) * g.tileWidth, z0 = g.origin[2] + float(row) * g.tileDepth;
        if (h.bmin[0] < x0 - slackX || h.bmax[0] > x0 + g.tileWidth + slackX || h.bmin[2] < z0 - slackZ ||
            h.bmax[2] > z0 + g.tileDepth + slackZ)
            return refuse(name + " at " + place + " lies outside its place on the grid");
        out.mesh.tiles.push_back({int(column), int(row), std::vector<uint8_t>(data, data + length)});
        at += length;
    }
    if (at != size) return refuse("the mesh has " + std::to_string(size - at) + " bytes after its last tile");
    return out;
}

// The size is checked before the buffer is allocated, so an oversized file costs no memory. A file
// that shrinks in between fails the read.
CacheRead ReadCache(const std::filesystem::path& file, uint64_t key) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return {{}, "no cache file"};
    if (size > kMaxTile + kHeaderSize) return {{}, "it is larger than any mesh (" + std::to_string(size) + " bytes)"};
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(size);
    if (size && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return {{}, "it cannot be read"};
    return ParseCache(bytes.data(), bytes.size(), key);
}

std::optional<std::string> WriteCache(const std::filesystem::path& file, uint64_t key, const MeshData& mesh) {
    const std::vector<uint8_t> tile = EncodeMesh(mesh);
    std::string out(kMagic, 8);
    Put32(out, kFormatVersion);
    Put64(out, key);
    Put32(out, uint32_t(tile.size()));
    Put64(out, Fnv1a(tile.data(), tile.size()));
    if (!tile.empty()) out.append(reinterpret_cast<const char*>(tile.data()), tile.size());
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return "cannot create " + file.parent_path().string() + ": " + ec.message();
    // The temporary file sits beside the real one, so the rename stays within one directory.
    const auto temp = file.string() + ".part";
    {
        // The inner scope closes the stream before the rename; Windows may refuse to rename an
        // open file.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        // Flushing here brings out errors on data still buffered, which the destructor would
        // swallow.
        if (!f.write(out.data(), std::streamsize(out.size())) || !f.flush()) return "cannot write " + temp;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return "cannot replace " + file.string();
    }
    return std::nullopt;
}

}  // namespace engine::navigation
