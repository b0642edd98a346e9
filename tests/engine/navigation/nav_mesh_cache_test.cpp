// The navigation cache: an unchanged scene loads its mesh from the file its first build wrote, a
// changed one builds anew, and a file that is truncated, garbage, lying or damaged is rebuilt
// with a line saying so, after which the good file is back.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/physics/collider.h"
#include "tests/engine/navigation/nav_cache_fixture.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

using namespace engine;
using Bytes = std::vector<uint8_t>;

// A small yard: ground, a wall across the middle and a shed; `wallZ` moves the wall.
void Yard(World& w, float wallZ = 0) {
    auto block = [&](const char* name, Vector3 at, Vector3 size) {
        GameObject* o = w.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
    };
    block("Ground", {0, -0.5f, 0}, {30, 1, 30});
    block("Wall", {0, 1, wallZ}, {1, 2, 10});
    block("Shed", {8, 1.5f, 8}, {4, 3, 4});
}

// Builds the yard's mesh in a fresh World and says how; `walk` checks an agent crosses the wall.
NavMesh::BuildInfo Load(float wallZ = 0, bool walk = false) {
    World w;
    Yard(w, wallZ);
    GameObject* o = w.CreateObject("Runner");
    o->transform().SetPosition({-6, 0, 0});
    auto* agent = o->AddComponent<NavMeshAgent>();
    agent->speed = 6;
    w.Frame(0.05f);
    const NavMesh::BuildInfo info = NavMesh::lastBuild();
    if (walk) {
        EXPECT_TRUE(agent->SetDestination({6, 0, 0}));
        w.RunFrames(120, 0.05f);
        EXPECT_NEAR(o->transform().position().x, 6, 0.05f) << "the loaded mesh leads round the wall";
    }
    return info;
}

Bytes ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void WriteAll(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

using NavMeshCacheTest = nav_test::CacheFolderTest;

TEST_F(NavMeshCacheTest, AnUnchangedSceneLoadsItsMeshAndAChangedOneBuilds) {
    const NavMesh::BuildInfo first = Load(0, true);
    ASSERT_TRUE(first.built);
    EXPECT_FALSE(first.fromCache);
    EXPECT_FALSE(first.empty);
    EXPECT_EQ(first.colliders, 3u);
    EXPECT_TRUE(std::filesystem::is_regular_file(first.cacheFile));
    EXPECT_EQ(first.cacheFile.parent_path(), cache.Path());

    const NavMesh::BuildInfo again = Load(0, true);
    EXPECT_TRUE(again.fromCache);
    EXPECT_EQ(again.cacheFile, first.cacheFile);
    EXPECT_EQ(again.polygons, first.polygons);

    const NavMesh::BuildInfo moved = Load(2, false);
    EXPECT_FALSE(moved.fromCache) << "the wall moved: other content, another file";
    EXPECT_NE(moved.cacheFile, first.cacheFile);
    EXPECT_FALSE(Log::Contains("unusable")) << "a missing file is no fault";
}

TEST_F(NavMeshCacheTest, ABadCacheFileIsRebuiltWithALineSayingWhy) {
    const NavMesh::BuildInfo first = Load();
    const Bytes good = ReadAll(first.cacheFile);
    ASSERT_GT(good.size(), 100u);
    std::mt19937 random(7);
    Bytes garbage(good.size());
    for (auto& b : garbage) b = uint8_t(random());
    Bytes otherKey = good;
    otherKey[12] ^= 1;
    Bytes wrongVersion = good;
    wrongVersion[8] = 9;
    Bytes flipped = good;
    flipped[good.size() / 2] ^= 0x40;
    Bytes lying = good;
    lying[20] = uint8_t(lying[20] + 4);
    Bytes longer = good;
    longer.insert(longer.end(), 16, 0);
    // Damage under a matching checksum: only the tile check stands between Detour and it.
    uint64_t key = 0;
    for (int i = 0; i < 8; ++i) key |= uint64_t(good[12 + i]) << (8 * i);
    navigation::CacheRead parsed = navigation::ParseMesh(good.data() + 32, good.size() - 32);
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.mesh.tiles.size(), 1u) << "a small scene is one tile";
    auto resealed = [&](const std::function<void(Bytes&)>& damage) {
        navigation::MeshData mesh = parsed.mesh;
        damage(mesh.tiles[0].data);
        const auto file = cache.Path() / "resealed.navmesh";
        EXPECT_EQ(navigation::WriteCache(file, key, mesh), std::nullopt);
        return ReadAll(file);
    };
    // What this file was before tiles: the same header, version 1, and the lone tile's bytes.
    Bytes formatOne(good.begin(), good.begin() + 32);
    formatOne[8] = 1;
    formatOne.insert(formatOne.end(), parsed.mesh.tiles[0].data.begin(), parsed.mesh.tiles[0].data.end());
    // What it was before areas: the same grid and tiles, every polygon of Recast's area 63 with
    // flag 1. Under today's version number that is a tile of unknown areas.
    const Bytes oldAreas = resealed([](Bytes& t) {
        dtMeshHeader h;
        std::memcpy(&h, t.data(), sizeof h);
        const size_t polys = ((sizeof h + 3) & ~size_t(3)) + ((sizeof(float) * 3 * size_t(h.vertCount) + 3) & ~size_t(3));
        for (int i = 0; i < h.polyCount; ++i) {
            dtPoly p;
            std::memcpy(&p, t.data() + polys + sizeof p * size_t(i), sizeof p);
            p.setArea(63);
            p.flags = 1;
            std::memcpy(t.data() + polys + sizeof p * size_t(i), &p, sizeof p);
        }
    });
    Bytes formatTwo = oldAreas;
    formatTwo[8] = 2;
    const Bytes badCount = resealed([](Bytes& t) { t[24] = 0xff; t[25] = 0xff; t[26] = 0xff; t[27] = 0x0f; });  // polyCount
    const Bytes badMagic = resealed([](Bytes& t) { t[0] ^= 1; });
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    } table[] = {
        {"empty", {}, "shorter than its header"},
        {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2), "holds"},
        {"header only", Bytes(good.begin(), good.begin() + 32), "holds 0"},
        {"garbage", garbage, "not a navigation cache file"},
        {"another key", otherKey, "built for other geometry"},
        {"another version", wrongVersion, "of format 9"},
        {"the one-tile format of before", formatOne, "of format 1, not 3"},
        {"the format before areas", formatTwo, "of format 2, not 3"},
        {"a flipped bit", flipped, "checksum does not match"},
        {"a size that lies", lying, "says"},
        {"trailing bytes", longer, "says"},
        {"resealed: a count out of range", badCount, "count out of range"},
        {"resealed: not a Detour tile", badMagic, "not a Detour tile"},
        {"resealed: the areas of before", oldAreas, "polygon of an unknown area"},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        WriteAll(first.cacheFile, c.bytes);
        Log::Clear();
        const NavMesh::BuildInfo info = Load(0, true);
        EXPECT_FALSE(info.fromCache);
        EXPECT_FALSE(info.empty);
        EXPECT_EQ(Log::Count("is unusable"), 1u);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, first.cacheFile.string() + " is unusable")) << "names the file";
        EXPECT_TRUE(Log::Contains(c.reason));
        EXPECT_EQ(ReadAll(first.cacheFile), good) << "the rebuilt mesh is cached again";
        EXPECT_TRUE(Load().fromCache);
    }
}

TEST(NavMeshCacheTile, EveryTileCheckRefusesWhatDetourWouldTrust) {
    // Straight at the checker, with no file around it: each check alone.
    platform_test::TempFolder cache;
    NavMesh::SetCacheFolder(cache.Path());
    const NavMesh::BuildInfo info = Load();
    const Bytes file = ReadAll(info.cacheFile);
    const Bytes tile = navigation::ParseMesh(file.data() + 32, file.size() - 32).mesh.tiles.at(0).data;
    ASSERT_EQ(navigation::CheckTile(tile.data(), tile.size()), std::nullopt);
    auto poke = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes t = tile;
        size_t i = at;
        for (uint8_t b : bytes) t[i++] = b;
        return navigation::CheckTile(t.data(), t.size());
    };
    // Offsets in Detour's tile header (ints): 0 magic, 4 version, 8 x, 24 polyCount, 28 vertCount,
    // 16 layer, 32 maxLinkCount, 36 detailMeshCount, 52 offMeshConCount, 72 bmin.
    struct Case {
        const char* name;
        std::optional<std::string> got;
        const char* reason;
    } table[] = {
        {"version", poke(4, {99}), "Detour format 99"},
        {"layer", poke(16, {1}), "on a layer"},
        {"negative vertex count", poke(28, {0xff, 0xff, 0xff, 0xff}), "count out of range"},
        {"no links", poke(32, {0, 0, 0, 0}), "no room for links"},
        {"detail meshes", poke(36, {0}), "detail meshes do not match"},
        {"off-mesh links", poke(52, {1}), "off-mesh connections"},
        {"NaN bound", poke(72, {0, 0, 0xc0, 0x7f}), "not a number"},
        {"short", navigation::CheckTile(tile.data(), 10), "shorter than its header"},
        {"one byte less", navigation::CheckTile(tile.data(), tile.size() - 1), "size does not match"},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.got.has_value());
        EXPECT_NE(c.got->find(c.reason), std::string::npos) << *c.got;
    }
    NavMesh::SetCacheFolder({});
}

}  // namespace
