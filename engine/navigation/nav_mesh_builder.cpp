// Recast's single-tile pipeline: rasterise the triangles into a voxel field, keep what an agent of
// the settings' size can stand on and climb, carve by its radius, split into regions, trace their
// outlines, make polygons and their height detail, and pack them as a Detour tile.
#include "engine/navigation/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_cache.h"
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
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (!c || !c->isActiveAndEnabled() || c->isTrigger || UnderAgentOrBody(*c)) continue;
            const Collider::ShapeDesc d = c->Describe();
            const Transform& t = c->transform();
            const Vector3 scale = glm::abs(t.lossyScale());
            Vector3 half;
            switch (d.shape) {
                case Collider::Shape::Box: half = glm::abs(d.size) * 0.5f * scale; break;
                case Collider::Shape::Sphere: half = Vector3(std::abs(d.radius) * std::max({scale.x, scale.y, scale.z})); break;
                case Collider::Shape::Capsule: {
                    const int axis = std::clamp(d.direction, 0, 2);
                    const float r = std::abs(d.radius) * std::max({scale.x, scale.y, scale.z});
                    half = Vector3(r);
                    half[axis] = std::max(r, std::abs(d.height) * 0.5f * scale[axis]);
                    break;
                }
            }
            const Vector3 center = t.position() + t.rotation() * (d.center * t.lossyScale());
            // Bad scene values stay out of the mesh rather than blowing its bounds up.
            if (!Finite(center) || !Finite(half) || glm::length(half) > 1e5f || glm::length(center) > 1e6f) continue;
            AddBox(g, center, t.rotation(), half);
            ++g.colliders;
        }
    });
    return g;
}

uint64_t ContentKey(const Geometry& geometry, const NavMeshSettings& s) {
    const float settings[] = {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight};
    const int version[] = {int(kFormatVersion), DT_NAVMESH_VERSION, DT_VERTS_PER_POLYGON};
    uint64_t h = Fnv1a(version, sizeof version);
    h = Fnv1a(settings, sizeof settings, h);
    h = Fnv1a(geometry.vertices.data(), geometry.vertices.size() * sizeof(float), h);
    return Fnv1a(geometry.triangles.data(), geometry.triangles.size() * sizeof(int), h);
}

Build BuildTile(const Geometry& g, const NavMeshSettings& s) {
    Build out;
    if (g.triangles.empty()) {
        out.error = "the scene has no static colliders";
        return out;
    }
    rcContext ctx(false);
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
    const float* verts = g.vertices.data();
    const int nverts = int(g.vertices.size() / 3);
    const int* tris = g.triangles.data();
    const int ntris = int(g.triangles.size() / 3);
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    cfg.bmin[1] -= 1;  // room above and below the flat ground
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0 || int64_t(cfg.width) * cfg.height > 4096ll * 4096ll) {
        out.error = "the static colliders span " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                    " cells, more than one mesh tile holds";
        return out;
    }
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
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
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
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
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

}  // namespace engine::navigation
