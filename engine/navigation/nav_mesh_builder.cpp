// Recast's pipeline, run per tile: rasterise the triangles into a voxel field, keep what an agent of
// the settings' size can stand on and climb, carve by its radius, split into regions, trace their
// outlines, make polygons and their height detail, and pack them as a Detour tile. A scene whose
// field fits one tile is one tile over its bounds; a larger one is cut into square tiles, each
// built with a border of the agent's radius so the tiles' edges meet.
#include "engine/navigation/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <system_error>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/nav_mesh_modifier_volume.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::navigation {

namespace {

bool UnderAgentOrBody(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (o.GetComponent<Rigidbody>() || o.GetComponent<NavMeshAgent>()) return true;
    }
    return false;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void AddBox(Geometry& g, const Vector3& center, const Quaternion& rotation, const Vector3& half) {
    const int base = int(g.vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        const Vector3 p = center + rotation * corner;
        g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z});
    }
    // Counter-clockwise seen from outside (Recast takes the winding for the up side).
    static const int faces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                                     {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const auto& f : faces) g.triangles.insert(g.triangles.end(), {base + f[0], base + f[1], base + f[2]});
}

// A sphere (`halfCylinder` 0) or a capsule along local `axis`, as rings of a UV sphere with its
// two halves pulled apart; counter-clockwise seen from outside like the box.
void AddRound(Geometry& g, const Vector3& center, const Quaternion& rotation, float radius, float halfCylinder, int axis) {
    constexpr int kAround = 16, kRings = 6;  // per half, pole to equator
    constexpr float kPi = 3.14159265f;
    // Local y to the capsule's axis.
    const Quaternion toAxis = axis == 0 ? AngleAxis(-90, {0, 0, 1}) : axis == 2 ? AngleAxis(90, {1, 0, 0}) : Quaternion{1, 0, 0, 0};
    const Quaternion turn = rotation * toAxis;
    const int base = int(g.vertices.size() / 3);
    int rings = 0;
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i <= kRings; ++i, ++rings) {
            // From the bottom pole up to the bottom equator, then from the top equator to its pole.
            const float lat = half == 0 ? -kPi / 2 + kPi / 2 * float(i) / kRings : kPi / 2 * float(i) / kRings;
            const float y = (half == 0 ? -halfCylinder : halfCylinder) + radius * std::sin(lat);
            const float across = radius * std::cos(lat);
            for (int j = 0; j < kAround; ++j) {
                const float a = 2 * kPi * float(j) / kAround;
                const Vector3 p = center + turn * Vector3{across * std::cos(a), y, across * std::sin(a)};
                g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z});
            }
        }
    for (int r = 0; r + 1 < rings; ++r)
        for (int j = 0; j < kAround; ++j) {
            const int a0 = base + r * kAround + j, a1 = base + r * kAround + (j + 1) % kAround;
            const int b0 = a0 + kAround, b1 = a1 + kAround;
            g.triangles.insert(g.triangles.end(), {a0, b0, b1, a0, b1, a1});
        }
}

// A mesh collider's own triangles, placed as physics places them.
bool AddMesh(Geometry& g, const MeshTriangles& m, const Transform& t) {
    const Vector3 scale = t.lossyScale(), position = t.position();
    const Quaternion rotation = t.rotation();
    const int base = int(g.vertices.size() / 3);
    for (const Vector3& v : m.vertices) {
        const Vector3 p = position + rotation * (v * scale);
        if (!Finite(p) || glm::length(p) > 1e6f) {
            g.vertices.resize(size_t(base) * 3);
            return false;
        }
        g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z});
    }
    const int n = int(m.vertices.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const int a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        g.triangles.insert(g.triangles.end(), {base + a, base + b, base + c});
    }
    return true;
}

void AddVolume(Geometry& g, const NavMeshModifierVolume& v) {
    const Transform& t = v.transform();
    const std::string who = "NavMeshModifierVolume on '" + t.Path() + "'";
    if (v.area < 0 || v.area >= kAreaCount) {
        Log::Error(who + ": area " + std::to_string(v.area) + " is not one of 0 to " + std::to_string(kAreaCount - 1) +
                   "; the volume is left out of the navigation mesh");
        return;
    }
    const Vector3 half = glm::abs(v.size) * 0.5f;
    AreaVolume a;
    a.area = v.area;
    a.bottom = INFINITY;
    a.top = -INFINITY;
    // The footprint from the four bottom corners, round the box in order; the heights from all eight.
    static const float around[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 8; ++i) {
        const float* c = around[i % 4];
        const Vector3 local = v.center + Vector3{c[0] * half.x, i < 4 ? -half.y : half.y, c[1] * half.z};
        const Vector3 p = t.TransformPoint(local);
        if (!Finite(p) || glm::length(p) > 1e6f) {
            Log::Error(who + ": its box is not a finite place; the volume is left out of the navigation mesh");
            return;
        }
        if (i < 4) {
            a.corners[i * 3] = p.x;
            a.corners[i * 3 + 1] = p.y;
            a.corners[i * 3 + 2] = p.z;
        }
        a.bottom = std::min(a.bottom, p.y);
        a.top = std::max(a.top, p.y);
    }
    g.volumes.push_back(a);
}

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Deleter<T, Free>>;

}  // namespace

Geometry CollectStaticGeometry(World& world) {
    Geometry g;
    world.ForEachObject([&](GameObject& o) {
        for (const auto& comp : o.components()) {
            if (auto* v = dynamic_cast<NavMeshModifierVolume*>(comp.get())) {
                if (v->isActiveAndEnabled()) AddVolume(g, *v);
                continue;
            }
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (!c || !c->isActiveAndEnabled() || c->isTrigger || UnderAgentOrBody(*c)) continue;
            const Collider::ShapeDesc d = c->Describe();
            const Transform& t = c->transform();
            if (d.shape == Collider::Shape::Mesh) {
                if (d.mesh && AddMesh(g, *d.mesh, t)) ++g.colliders;
                continue;
            }
            const Vector3 scale = glm::abs(t.lossyScale());
            const Vector3 center = t.position() + t.rotation() * (d.center * t.lossyScale());
            // Sized as physics sizes them: a sphere by its largest scale, a capsule's radius by the
            // largest across its axis.
            const int axis = std::clamp(d.direction, 0, 2);
            const float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
            const float sphere = std::abs(d.radius) * std::max({scale.x, scale.y, scale.z});
            const float capsule = std::abs(d.radius) * across;
            const float cylinder = std::max(0.0f, std::abs(d.height) * scale[axis] * 0.5f - capsule);
            const Vector3 half = glm::abs(d.size) * 0.5f * scale;
            // Bad scene values stay out of the mesh rather than blowing its bounds up.
            const float reach = d.shape == Collider::Shape::Box ? glm::length(half)
                                : d.shape == Collider::Shape::Sphere ? sphere : capsule + cylinder;
            if (!Finite(center) || !std::isfinite(reach) || reach > 1e5f || glm::length(center) > 1e6f) continue;
            switch (d.shape) {
                case Collider::Shape::Box: AddBox(g, center, t.rotation(), half); break;
                case Collider::Shape::Sphere: AddRound(g, center, t.rotation(), sphere, 0, 1); break;
                case Collider::Shape::Capsule: AddRound(g, center, t.rotation(), capsule, cylinder, axis); break;
                case Collider::Shape::Mesh: break;
            }
            ++g.colliders;
        }
    });
    return g;
}

uint64_t ContentKey(const Geometry& geometry, const NavMeshSettings& s) {
    const float settings[] = {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight};
    // The file's own version is in its header, not here: a file of an older format keeps its name,
    // so it is found, refused for its format and written over.
    constexpr int kKeyVersion = 1;
    const int version[] = {kKeyVersion, DT_NAVMESH_VERSION, DT_VERTS_PER_POLYGON};
    uint64_t h = Fnv1a(version, sizeof version);
    h = Fnv1a(settings, sizeof settings, h);
    h = Fnv1a(geometry.vertices.data(), geometry.vertices.size() * sizeof(float), h);
    h = Fnv1a(geometry.triangles.data(), geometry.triangles.size() * sizeof(int), h);
    // Field by field: the struct's padding is not content. Nothing at all when there are none, so a
    // scene without volumes keeps the key it had.
    for (const AreaVolume& v : geometry.volumes) {
        h = Fnv1a(v.corners, sizeof v.corners, h);
        h = Fnv1a(&v.bottom, sizeof v.bottom, h);
        h = Fnv1a(&v.top, sizeof v.top, h);
        h = Fnv1a(&v.area, sizeof v.area, h);
    }
    return h;
}

namespace {

// Recast keeps 0 for "not walkable" and 63 for plain walkable ground; our other areas are their
// own numbers.
unsigned char RecastArea(int area) {
    return area == kWalkableArea ? RC_WALKABLE_AREA : area == kNotWalkableArea ? RC_NULL_AREA : (unsigned char)area;
}

rcConfig ConfigOf(const NavMeshSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = 1 * cfg.ch;
    return cfg;
}

}  // namespace

Build BuildTile(const Geometry& g, const NavMeshSettings& s, const TileArea& area) {
    Build out;
    rcContext ctx(false);
    rcConfig cfg = ConfigOf(s);
    const float* verts = g.vertices.data();
    const int nverts = int(g.vertices.size() / 3);
    const int* tris = g.triangles.data();
    const int ntris = int(g.triangles.size() / 3);
    rcVcopy(cfg.bmin, area.bmin);
    rcVcopy(cfg.bmax, area.bmax);
    cfg.borderSize = area.border;
    cfg.bmin[0] -= float(area.border) * cfg.cs;
    cfg.bmin[2] -= float(area.border) * cfg.cs;
    cfg.bmax[0] += float(area.border) * cfg.cs;
    cfg.bmax[2] += float(area.border) * cfg.cs;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        out.error = "Recast could not make its height field";
        return out;
    }
    std::vector<unsigned char> areas(size_t(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb)) {
        out.error = "Recast could not rasterise the colliders";
        return out;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        out.error = "Recast could not find walkable regions";
        return out;
    }
    // After the erosion, so a marked area keeps the agent's radius from walls like the rest.
    for (const AreaVolume& v : g.volumes)
        rcMarkConvexPolyArea(&ctx, v.corners, 4, v.bottom, v.top, RecastArea(v.area), *chf);
    if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.error = "Recast could not find walkable regions";
        return out;
    }
    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        out.error = "Recast could not trace the regions";
        return out;
    }
    Owned<rcPolyMesh, rcFreePolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
        out.error = "Recast could not make polygons";
        return out;
    }
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        out.error = "Recast could not make the height detail";
        return out;
    }
    if (mesh->npolys == 0) {
        out.error = "nothing in the scene is walkable for an agent of radius " + std::to_string(s.agentRadius);
        return out;
    }
    if (mesh->nverts >= 0xffff) {
        out.error = "the mesh has more corners than one tile holds";
        return out;
    }
    // Detour's areas are ours (Recast's plain walkable ground is area 0), each with its flag bit.
    for (int i = 0; i < mesh->npolys; ++i) {
        if (mesh->areas[i] == RC_WALKABLE_AREA) mesh->areas[i] = kWalkableArea;
        mesh->flags[i] = AreaFlags(mesh->areas[i]);
    }
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    params.tileX = area.column;
    params.tileY = area.row;
    // The polygon mesh's bounds are the tile's own, without the border.
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        out.error = "Detour could not pack the mesh";
        return out;
    }
    out.tile.assign(data, data + size);
    dtFree(data);
    out.polygons = mesh->npolys;
    return out;
}

int DefaultBuildThreads() { return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

MeshBuild BuildMesh(const Geometry& g, const NavMeshSettings& s, int tileCells, int threads) {
    MeshBuild out;
    if (g.triangles.empty()) {
        out.error = "the scene has no static colliders";
        return out;
    }
    const rcConfig cfg = ConfigOf(s);
    float bmin[3], bmax[3];
    rcCalcBounds(g.vertices.data(), int(g.vertices.size() / 3), bmin, bmax);
    bmin[1] -= 1;  // room above and below the flat ground
    bmax[1] += s.agentHeight;
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &width, &height);
    if (width <= 0 || height <= 0) {
        out.error = "the static colliders span " + std::to_string(width) + " x " + std::to_string(height) + " cells";
        return out;
    }
    MeshGrid& grid = out.mesh.grid;
    rcVcopy(grid.origin, bmin);
    std::vector<TileArea> areas;
    if (tileCells <= 0 || (width <= tileCells && height <= tileCells)) {
        // One tile over the bounds, as Detour's single-tile mesh lays it out.
        grid.tileWidth = bmax[0] - bmin[0];
        grid.tileDepth = bmax[2] - bmin[2];
        grid.columns = grid.rows = 1;
        areas.push_back({{bmin[0], bmin[1], bmin[2]}, {bmax[0], bmax[1], bmax[2]}, 0, 0, 0});
    } else {
        const float side = float(tileCells) * cfg.cs;
        grid.tileWidth = grid.tileDepth = side;
        grid.columns = (width + tileCells - 1) / tileCells;
        grid.rows = (height + tileCells - 1) / tileCells;
        if (!FitsPolygonReferences(size_t(grid.columns) * size_t(grid.rows), 1)) {
            out.error = "the static colliders span " + std::to_string(width) + " x " + std::to_string(height) +
                        " cells, more tiles than one mesh holds";
            return out;
        }
        const int border = cfg.walkableRadius + 3;
        for (int r = 0; r < grid.rows; ++r)
            for (int c = 0; c < grid.columns; ++c) {
                TileArea a{{bmin[0] + float(c) * side, bmin[1], bmin[2] + float(r) * side},
                           {bmin[0] + float(c + 1) * side, bmax[1], bmin[2] + float(r + 1) * side}, border, c, r};
                areas.push_back(a);
            }
    }
    // Tiles are independent: the threads take the next one left until none is, each result in its
    // tile's own slot, so the order they finish in changes nothing below. This thread works too.
    std::vector<Build> builds(areas.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < areas.size();) builds[i] = BuildTile(g, s, areas[i]);
    };
    const size_t workers = std::min<size_t>(areas.size(), size_t(threads > 0 ? threads : DefaultBuildThreads()));
    std::vector<std::thread> pool;
    for (size_t i = 1; i < workers; ++i) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones there are share the tiles
        }
    }
    work();
    for (auto& t : pool) t.join();
    std::string firstError;
    for (size_t i = 0; i < areas.size(); ++i) {
        Build& b = builds[i];
        if (b.tile.empty()) {
            // A tile with nothing walkable on it is simply left out; any other failure is the mesh's.
            if (b.error.rfind("nothing in the scene is walkable", 0) != 0) {
                out.error = b.error;
                out.mesh.tiles.clear();
                return out;
            }
            if (firstError.empty()) firstError = b.error;
            continue;
        }
        grid.maxPolygons = std::max(grid.maxPolygons, b.polygons);
        out.polygons += b.polygons;
        out.mesh.tiles.push_back({areas[i].column, areas[i].row, std::move(b.tile)});
    }
    if (out.mesh.tiles.empty()) {
        out.error = firstError;
        return out;
    }
    if (!FitsPolygonReferences(out.mesh.tiles.size(), grid.maxPolygons)) {
        out.error = "the mesh has more tiles and polygons than Detour can number";
        out.mesh.tiles.clear();
        out.polygons = 0;
    }
    return out;
}

}  // namespace engine::navigation
