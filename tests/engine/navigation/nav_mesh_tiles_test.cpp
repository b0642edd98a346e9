// A floor larger than one Recast field gets a mesh of tiles: found near its corners and centre,
// walked and planned across tile borders, cached and loaded as a whole; and a cache of several
// tiles that is cut short, repeats a tile or puts one off its grid is refused with the reason.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/nav_mesh_modifier_volume.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "tests/engine/navigation/nav_cache_fixture.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

using namespace engine;
using Bytes = std::vector<uint8_t>;

// `at` is the box's centre, not its foot: the 1 m thick ground sits at y -0.5 so that its top is
// at y 0, and a 3 m wall at y 1.5 stands on it.
void Block(World& w, const char* name, Vector3 at, Vector3 size) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->size = size;
}

// 1400 x 600 m of ground (x -700..700, z -300..300) and a wall along the border between the third
// and fourth tile columns, open only at its north end: the way from west to east bends through it.
constexpr float kBorderX = -700 + 3 * navigation::kTileCells * 0.2f;
// With tiles of 204.8 m, kBorderX is -700 + 3 * 204.8 = -85.6. The ground reaches z 300 and the
// wall stops at z 240, so the opening is 60 m wide. The probes, path ends and bend checks below
// are all measured from these sizes.
void LargeFloor(World& w) {
    Block(w, "Ground", {0, -0.5f, 0}, {1400, 1, 600});
    Block(w, "Wall", {kBorderX, 1.5f, -30}, {1, 3, 540});  // z -300..240
}

// Height is left out because the mesh surface may lie slightly above or below the collider's top;
// where height matters it is checked on its own.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

using NavMeshTilesTest = nav_test::CacheFolderTest;

TEST_F(NavMeshTilesTest, ALargeFloorGetsATiledMeshThatIsFoundWalkedAndCached) {
    // Declared outside the block so that it outlives the first world and can be compared with what
    // the second one loads.
    NavMesh::BuildInfo built;
    {
        World w;
        LargeFloor(w);
        GameObject* o = w.CreateObject("Walker");
        o->transform().SetPosition({kBorderX - 6, 0, 270});
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->speed = 6;
        // One frame is enough for the build to have run; lastBuild() is copied right after it,
        // since a later build replaces what it reports.
        w.Frame(0.05f);
        built = NavMesh::lastBuild();
        ASSERT_TRUE(built.built);
        ASSERT_FALSE(built.empty) << "the large floor has a mesh";
        EXPECT_FALSE(built.fromCache);
        // 1400 / 204.8 is 6.8 and 600 / 204.8 is 2.9, both rounded up, so the last column and row
        // are only partly covered by ground.
        EXPECT_EQ(built.tiles, 7 * 3) << "1400 x 600 m in tiles of 204.8 m";
        EXPECT_FALSE(Log::Contains("empty"));

        // Near each corner (inside the agent's radius of the edge) and at the centre.
        const Vector3 probes[] = {{-699, 0, -299}, {699, 0, -299}, {-699, 0, 299}, {699, 0, 299}, {0, 0, 0}};
        for (const Vector3& p : probes) {
            SCOPED_TRACE(testing::Message() << p.x << ", " << p.z);
            NavMeshHit hit;
            ASSERT_TRUE(NavMesh::SamplePosition(p, hit, 2));
            // The mesh stops short of the floor's edge by the agent's radius, so a probe 1 m from
            // two edges may be answered by a point further in. The 1.5 m leaves room for that
            // shift.
            EXPECT_LT(Flat(hit.position, p), 1.5f);
            EXPECT_NEAR(hit.position.y, 0, 0.3f);
        }
        NavMeshHit beyond;
        // The floor ends at x 700, so a search of 5 m around x 720 stops 15 m short of it.
        EXPECT_FALSE(NavMesh::SamplePosition({720, 0, 0}, beyond, 5)) << "nothing past the floor's edge";

        // A path from the west end to the east end, over the walled border through its opening.
        dtNavMesh* mesh = w.GetSubsystem<NavigationWorld>()->mesh();
        dtNavMeshQuery* query = dtAllocNavMeshQuery();
        // The node pool bounds the search: when it runs out, findPath still succeeds but returns a
        // partial path. It has to be large enough for a detour over the whole floor.
        ASSERT_TRUE(dtStatusSucceed(query->init(mesh, 8192)));
        dtQueryFilter filter;
        const float from[3] = {-690, 0, 0}, to[3] = {690, 0, 0}, extents[3] = {2, 4, 2};
        dtPolyRef start = 0, end = 0;
        float a[3], b[3];
        query->findNearestPoly(from, extents, &filter, &start, a);
        query->findNearestPoly(to, extents, &filter, &end, b);
        // findNearestPoly reports success even when it finds nothing and leaves the reference 0,
        // so the references are tested and not the status.
        ASSERT_TRUE(start && end);
        std::vector<dtPolyRef> path(4096);
        int count = 0;
        const dtStatus status = query->findPath(start, end, a, b, &filter, path.data(), &count, int(path.size()));
        ASSERT_TRUE(dtStatusSucceed(status));
        // A partial result also counts as success in Detour, so the flag needs a check of its own.
        // The last polygon is compared with `end` for the same reason.
        EXPECT_FALSE(status & DT_PARTIAL_RESULT) << "the path reaches the east end";
        ASSERT_GT(count, 0);
        EXPECT_EQ(path[size_t(count) - 1], end);
        std::set<const dtMeshTile*> crossed;
        for (int i = 0; i < count; ++i) {
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            ASSERT_TRUE(dtStatusSucceed(static_cast<const dtNavMesh*>(mesh)->getTileAndPolyByRef(path[size_t(i)], &tile, &poly)));
            crossed.insert(tile);
        }
        // x -690 lies in the first column and x 690 in the seventh (1390 / 204.8 = 6.8). Tiles
        // join only through links across shared borders, so a path that gets there must pass
        // through every column.
        EXPECT_GE(crossed.size(), 7u) << "one tile of each column at least";
        std::vector<float> corners(3 * 256);
        int ncorners = 0;
        query->findStraightPath(a, b, path.data(), count, corners.data(), nullptr, nullptr, &ncorners, 256);
        // Start, end and at least one bend between them: a straight line along z 0 would run into
        // the wall.
        ASSERT_GE(ncorners, 3);
        EXPECT_NEAR(corners[size_t(ncorners - 1) * 3], 690, 0.5f);
        bool throughOpening = false;
        // The wall's end is at z 240 and the mesh keeps clear of it, so the bend must lie beyond
        // 240 and within 3 m of the border. One such corner is enough.
        for (int i = 0; i < ncorners; ++i)
            throughOpening |= std::abs(corners[size_t(i) * 3] - kBorderX) < 3 && corners[size_t(i) * 3 + 2] > 240;
        EXPECT_TRUE(throughOpening) << "the way bends round the wall's end, on the tile border";
        // Only the query belongs to the test; the mesh was borrowed from the world's
        // NavigationWorld and is left to it.
        dtFreeNavMeshQuery(query);

        // An agent walks over the border, through the opening.
        ASSERT_TRUE(agent->SetDestination({kBorderX + 6, 0, 270}));
        // The walk is 12 m, about 2 s at speed 6; 100 frames of 0.05 s give it 5 s to speed up,
        // slow down and settle.
        w.RunFrames(100, 0.05f);
        EXPECT_LT(Flat(o->transform().position(), {kBorderX + 6, 0, 270}), 0.3f);
    }
    World again;
    LargeFloor(again);
    NavMeshHit hit;
    // No frame is run in this world: the query itself has to find the mesh ready. It must also
    // come before lastBuild(), which would otherwise still describe the first world's build.
    EXPECT_TRUE(NavMesh::SamplePosition({699, 0, 299}, hit, 2));
    const NavMesh::BuildInfo loaded = NavMesh::lastBuild();
    EXPECT_TRUE(loaded.fromCache) << "all the tiles come back from the one file";
    EXPECT_EQ(loaded.cacheFile, built.cacheFile);
    EXPECT_EQ(loaded.tiles, built.tiles);
    EXPECT_EQ(loaded.polygons, built.polygons);
    EXPECT_FALSE(Log::Contains("unusable"));
}

// The small yard of the cache tests, cut into tiles of 64 cells (12.8 m): 3 x 3 tiles.
// `path`: with a path of its own area across it, over the tiles' borders.
navigation::Geometry SmallYardGeometry(bool path = false) {
    // The world lives only for this call, so the geometry returned must stand on its own; the
    // builds below run after the objects are gone.
    World w;
    Block(w, "Ground", {0, -0.5f, 0}, {30, 1, 30});
    Block(w, "Wall", {0, 1, 0}, {1, 2, 10});
    Block(w, "Shed", {8, 1.5f, 8}, {4, 3, 4});
    if (path) {
        GameObject* o = w.CreateObject("Path");
        o->transform().SetPosition({0, 0, -9});
        // Turned by 20 degrees, the 28 m strip still reaches about 13 m to either side of the
        // centre, enough to span the tile columns, and its edges run at a slant to the tile
        // borders.
        o->transform().SetRotation(AngleAxis(20, {0, 1, 0}));
        auto* v = o->AddComponent<NavMeshModifierVolume>();
        v->size = {28, 2, 3};
        v->area = 5;
    }
    return navigation::CollectStaticGeometry(w);
}
navigation::MeshData SmallTiledYard(int tileCells = 64, int threads = 1) {
    const navigation::MeshBuild build = navigation::BuildMesh(SmallYardGeometry(), NavMeshSettings{}, tileCells, threads);
    // An ASSERT cannot be used in a function that returns a value, so a failed build is only
    // recorded here and the callers assert the tile count before they index into the tiles.
    EXPECT_EQ(build.error, "");
    return build.mesh;
}

TEST(NavMeshTileGrid, TilesBuiltOnManyThreadsAreTheBytesOfTheOneThreadBuild) {
    // Collected once and shared by all the builds, so that a difference between them can come only
    // from the building.
    const navigation::Geometry geometry = SmallYardGeometry(true);
    const navigation::MeshData serial = navigation::BuildMesh(geometry, NavMeshSettings{}, 64, 1).mesh;
    ASSERT_EQ(serial.tiles.size(), 9u);
    int pathPolygons = 0;
    for (const navigation::TileData& t : serial.tiles) {
        dtMeshHeader h;
        std::memcpy(&h, t.data.data(), sizeof h);
        // Detour lays out a tile as header, vertices, polygons, each part padded to 4 bytes. With
        // a header of 100 bytes and 10 vertices of 12 bytes, the polygons start at byte 220. The
        // structs are copied out with memcpy because the bytes are a plain buffer.
        const size_t polys = ((sizeof h + 3) & ~size_t(3)) + ((sizeof(float) * 3 * size_t(h.vertCount) + 3) & ~size_t(3));
        for (int i = 0; i < h.polyCount; ++i) {
            dtPoly p;
            std::memcpy(&p, t.data.data() + polys + sizeof p * size_t(i), sizeof p);
            pathPolygons += p.getArea() == 5;
        }
    }
    // Without this the comparisons below could pass on meshes that had both lost the area, and
    // would say nothing about marking it.
    EXPECT_GT(pathPolygons, 2) << "the path is marked in the tiles it crosses";
    const std::vector<uint8_t> expected = navigation::EncodeMesh(serial);
    // Thread counts that share the nine tiles evenly, unevenly, one each with some left idle, and
    // the default; each a few times, since a race would show only now and then.
    for (const int threads : {2, 4, 9, 16, 0}) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(testing::Message() << threads << " threads, round " << round);
            const navigation::MeshBuild many = navigation::BuildMesh(geometry, NavMeshSettings{}, 64, threads);
            ASSERT_EQ(many.error, "");
            EXPECT_EQ(many.polygons, serial.polygons());
            ASSERT_EQ(many.mesh.tiles.size(), serial.tiles.size());
            // Compared index by index: the tiles must come in the serial order whichever thread
            // finishes first, and a failure then names the tile.
            for (size_t i = 0; i < serial.tiles.size(); ++i) {
                EXPECT_EQ(many.mesh.tiles[i].column, serial.tiles[i].column) << "tile " << i;
                EXPECT_EQ(many.mesh.tiles[i].row, serial.tiles[i].row) << "tile " << i;
                // A plain == inside EXPECT_TRUE keeps a failure from printing both byte vectors.
                EXPECT_TRUE(many.mesh.tiles[i].data == serial.tiles[i].data) << "tile " << i << " differs";
            }
            EXPECT_TRUE(navigation::EncodeMesh(many.mesh) == expected) << "the cache's mesh bytes differ";
        }
    }
}

TEST(NavMeshTileGrid, ASmallSceneIsOneTileOverItsBoundsAndTiledMeshesRoundTrip) {
    const navigation::MeshData one = SmallTiledYard(navigation::kTileCells);
    ASSERT_EQ(one.tiles.size(), 1u);
    EXPECT_EQ(one.grid.columns, 1);
    EXPECT_EQ(one.grid.rows, 1);
    dtMeshHeader h;
    std::memcpy(&h, one.tiles[0].data.data(), sizeof h);
    // The yard is 30 m wide and a full tile 204.8 m, so a single tile must shrink to the scene and
    // not keep its nominal width.
    EXPECT_FLOAT_EQ(one.grid.tileWidth, h.bmax[0] - h.bmin[0]) << "the tile spans the whole scene, as before";

    const navigation::MeshData tiled = SmallTiledYard();
    EXPECT_EQ(tiled.grid.columns, 3);
    EXPECT_EQ(tiled.grid.rows, 3);
    ASSERT_EQ(tiled.tiles.size(), 9u);
    const Bytes bytes = navigation::EncodeMesh(tiled);
    const navigation::CacheRead back = navigation::ParseMesh(bytes.data(), bytes.size());
    ASSERT_EQ(back.error, "");
    ASSERT_EQ(back.mesh.tiles.size(), tiled.tiles.size());
    for (size_t i = 0; i < tiled.tiles.size(); ++i) {
        EXPECT_EQ(back.mesh.tiles[i].column, tiled.tiles[i].column);
        EXPECT_EQ(back.mesh.tiles[i].row, tiled.tiles[i].row);
        EXPECT_EQ(back.mesh.tiles[i].data, tiled.tiles[i].data);
    }
    EXPECT_EQ(back.mesh.polygons(), tiled.polygons());
    std::string error;
    dtNavMesh* mesh = navigation::MakeDetourMesh(back.mesh, error);
    ASSERT_NE(mesh, nullptr) << error;
    // The tiles are stitched: a path from one corner of the yard to the other, round the wall.
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    ASSERT_TRUE(dtStatusSucceed(query->init(mesh, 2048)));
    dtQueryFilter filter;
    // The straight line between these corners crosses both the wall at the centre and the shed at
    // (8, 8), and leads from the first column and row to the last.
    const float from[3] = {-13, 0, -13}, to[3] = {13, 0, 13}, extents[3] = {1, 2, 1};
    dtPolyRef start = 0, end = 0;
    float a[3], b[3];
    query->findNearestPoly(from, extents, &filter, &start, a);
    query->findNearestPoly(to, extents, &filter, &end, b);
    dtPolyRef path[256];
    int count = 0;
    const dtStatus status = query->findPath(start, end, a, b, &filter, path, &count, 256);
    // The order matters: `path[count - 1]` is read only once both ends were found and the search
    // succeeded in full.
    EXPECT_TRUE(start && end && dtStatusSucceed(status) && !(status & DT_PARTIAL_RESULT) && path[count - 1] == end);
    // The query keeps a pointer to the mesh, so it goes first. Here the mesh is the test's own to
    // free.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

TEST(NavMeshTileGrid, ADamagedCacheOfSeveralTilesIsRefusedWithTheReason) {
    const navigation::MeshData good = SmallTiledYard();
    ASSERT_EQ(good.tiles.size(), 9u);
    // Damages a copy and encodes it anew, so each case starts from the good mesh. These bytes go
    // straight to ParseMesh with no file header or checksum around them, which leaves the refusal
    // to the checks on grid and tiles.
    auto encoded = [&](const std::function<void(navigation::MeshData&)>& damage) {
        navigation::MeshData m = good;
        damage(m);
        return navigation::EncodeMesh(m);
    };
    const Bytes whole = navigation::EncodeMesh(good);
    Bytes longer = whole;
    longer.insert(longer.end(), 8, 0);
    // Tiles are stored row by row and the messages count from one: tiles[3] is "tile 4 of 9" at
    // (0, 1), tiles[8] is "tile 9 of 9" at (2, 2). Swapping the columns of tiles 1 and 2 keeps
    // every place unique and on the grid, so only the position in the tile's own header gives it
    // away.
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    } table[] = {
        {"the last tile cut short", Bytes(whole.begin(), whole.end() - 40), "tile 9 of 9 is cut short"},
        {"cut inside a tile's place", Bytes(whole.begin(), whole.begin() + 36 + 6), "tile 1 of 9 is cut short"},
        {"a tile shorter than its counts",
         encoded([](navigation::MeshData& m) { m.tiles[4].data.resize(m.tiles[4].data.size() - 4); }),
         "tile 5 of 9: the tile's size does not match its counts"},
        {"a duplicate tile", encoded([](navigation::MeshData& m) { m.tiles[3] = m.tiles[0]; }),
         "tile 4 of 9 repeats the tile at (0, 0)"},
        {"a tile outside the grid", encoded([](navigation::MeshData& m) { m.tiles[8].column = 3; }),
         "tile 9 of 9 at (3, 2) lies outside the mesh's grid"},
        {"a tile filed at another place", encoded([](navigation::MeshData& m) { std::swap(m.tiles[1].column, m.tiles[2].column); }),
         "says it is at"},
        {"a grid moved under its tiles", encoded([](navigation::MeshData& m) { m.grid.origin[0] += 40; }),
         "lies outside its place on the grid"},
        {"more tiles than the grid", encoded([](navigation::MeshData& m) { m.grid.columns = m.grid.rows = 2; }),
         "9 tiles on a grid of 2 x 2"},
        {"a grid of no width", encoded([](navigation::MeshData& m) { m.grid.tileWidth = NAN; }), "not a number"},
        {"fewer polygons allowed than a tile has", encoded([](navigation::MeshData& m) { m.grid.maxPolygons = 1; }),
         "more polygons than the mesh allows"},
        {"a grid too large to number", encoded([](navigation::MeshData& m) { m.grid.columns = 1 << 12; m.grid.rows = 1 << 12; }),
         "out of range"},
        {"bytes after the last tile", longer, "8 bytes after its last tile"},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        const navigation::CacheRead read = navigation::ParseMesh(c.bytes.data(), c.bytes.size());
        // One bad tile refuses the whole mesh; the good tiles read before it are not handed back.
        EXPECT_TRUE(read.mesh.tiles.empty());
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }

    // Through a file, the way the mesh is loaded: refused for the tile, not for the checksum.
    platform_test::TempFolder folder;
    const auto file = folder.Path() / "tiles.navmesh";
    navigation::MeshData duplicate = good;
    // tiles[5] belongs at (2, 1) and now repeats (2, 0), which leaves the count at nine and the
    // grid unchanged.
    duplicate.tiles[5] = duplicate.tiles[2];
    ASSERT_EQ(navigation::WriteCache(file, 42, duplicate), std::nullopt);
    // Read with the key it was written under, so that a mismatch of keys cannot be the reason for
    // the refusal.
    EXPECT_NE(navigation::ReadCache(file, 42).error.find("tile 6 of 9 repeats the tile at (2, 0)"), std::string::npos);
    // Written over the bad file at the same path, so this also shows that a refused file can be
    // replaced.
    ASSERT_EQ(navigation::WriteCache(file, 42, good), std::nullopt);
    EXPECT_EQ(navigation::ReadCache(file, 42).mesh.tiles.size(), 9u);
}

}  // namespace
