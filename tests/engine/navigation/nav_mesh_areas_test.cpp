// Areas of the navigation mesh: volumes in the scene give the polygons under them an area, an
// agent keeps to the areas of its mask (joining, planning, snapping and walking) while one with
// every area goes straight over them, a volume of the not-walkable area carves the mesh, a bad
// volume is reported and left out, and the volumes are part of the mesh's content and cache.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_modifier_volume.h"
#include "engine/physics/collider.h"
#include "tests/engine/navigation/nav_cache_fixture.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

using namespace engine;

// Lays out a street whose pavements and crossing are volumes with an area number, then samples the
// mesh and walks agents over it with different masks. A volume's area n is bit n of a mask, both
// in an agent's areaMask and in the mask a sample reports. Sampling brings the mesh up to date on
// demand, so a test places its volumes first and can then sample without running a frame. World,
// log and cache folder are fresh for a test, which lets the last build tell a mesh made anew from
// one read back.
constexpr float kFrame = 0.05f;
// In a mask these are 1 << 3 = 8 and 1 << 4 = 16, so pavement and crossing together are 24.
constexpr int kPavement = 3, kCrossing = 4;

// The box is centred on the position: with a height of 2 at y = 0 it spans -1 to 1 and takes in
// the ground's top. The area is passed on unchecked, so that a test can also hand in a bad one.
GameObject* Volume(World& w, const std::string& name, Vector3 at, Vector3 size, int area) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(at);
    auto* v = o->AddComponent<NavMeshModifierVolume>();
    v->size = size;
    v->area = area;
    return o;
}

// A street 40 m long (x -20..20) and 20 m wide: a pavement along each side (z 6..9 and -9..-6)
// and one crossing between them at x -2..2; the rest is plain ground.
void Street(World& w, float crossingX = 0) {
    GameObject* ground = w.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {40, 1, 20};
    Volume(w, "North", {0, 0, 7.5f}, {40, 2, 3}, kPavement);
    Volume(w, "South", {0, 0, -7.5f}, {40, 2, 3}, kPavement);
    // 12 m deep, it spans z -6 to 6 and touches both pavements. Any gap there would be plain
    // ground, and a walker bound to these two areas could no longer get across.
    Volume(w, "Crossing", {crossingX, 0, 0}, {4, 2, 12}, kCrossing);
}

// The world is a member here and the cache folder one of the base, so the world is destroyed
// before the folder.
class NavMeshAreasTest : public nav_test::CacheFolderTest {
protected:
    NavMeshAgent& MakeAgent(Vector3 at, int areaMask) {
        GameObject* o = world.CreateObject("Walker");
        o->transform().SetPosition(at);
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->speed = 4;
        agent->radius = 0.3f;
        agent->areaMask = areaMask;
        return *agent;
    }
    World world;
};

TEST_F(NavMeshAreasTest, SamplesFindThePolygonsOfTheirMaskAndSayTheirArea) {
    Street(world);
    struct Case {
        const char* what;
        Vector3 at;
        float reach;
        int mask;
        bool found;
        int hitMask;
        // Only rows that are found use this and hitMask; for the others the 0 means nothing.
        float z;  // where the hit lies across the street
    } table[] = {
        {"plain ground, every area", {10, 0, 0}, 1, NavMesh::AllAreas, true, 1 << kWalkableArea, 0},
        {"on a pavement", {10, 0, 7.5f}, 1, NavMesh::AllAreas, true, 1 << kPavement, 7.5f},
        {"on the crossing", {0, 0, 0}, 1, NavMesh::AllAreas, true, 1 << kCrossing, 0},
        {"pavement only, from beside it", {10, 0, 4}, 3, 1 << kPavement, true, 1 << kPavement, 6},
        {"pavement only, too far from it", {10, 0, 0}, 5, 1 << kPavement, false, 0, 0},
        {"pavement only, on the crossing", {0, 0, 0}, 1, 1 << kPavement, false, 0, 0},
        {"no area at all", {10, 0, 7.5f}, 5, 0, false, 0, 0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        // Reach and mask work together: from z = 4 the pavement's edge at 6 is 2 m off and within
        // 3, while from z = 0 it is 6 m off and beyond 5. An empty mask finds nothing even in the
        // middle of a pavement.
        ASSERT_EQ(NavMesh::SamplePosition(c.at, hit, c.reach, c.mask), c.found);
        if (!c.found) continue;
        EXPECT_EQ(hit.mask, c.hitMask);
        EXPECT_NEAR(hit.position.z, c.z, 0.25f);
        EXPECT_NEAR(hit.position.x, c.at.x, 0.25f);
    }
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "NavMeshModifierVolume"));
}

TEST_F(NavMeshAreasTest, AWalkerKeepsToItsAreasWhileAnAgentOfEveryAreaCrossesStraight) {
    // The crossing is moved to x 6..10, far from the agents at x = -15, so that the detour over it
    // cannot be mistaken for the straight way.
    Street(world, 8);
    const int walkerMask = (1 << kPavement) | (1 << kCrossing);
    NavMeshAgent& walker = MakeAgent({-15, 0, 7.5f}, walkerMask);
    NavMeshAgent& chaser = MakeAgent({-15, 0, 4}, NavMesh::AllAreas);
    world.Frame(kFrame);
    // Destinations off its areas snap onto them: the middle of the street is no place for it.
    ASSERT_TRUE(walker.SetDestination({-15, 0, -6}));
    EXPECT_NEAR(walker.destination().z, -6.2f, 0.3f) << "onto the south pavement's edge";
    ASSERT_TRUE(chaser.SetDestination({-15, 0, -4}));
    float walkerX = -15, chaserX = -15;
    int offAreas = 0, frames = 0;
    // The walker's detour is roughly 21 m along, 12 across and 21 back, some 54 m or 14 s at 4
    // m/s; 400 frames give it 20 s. A lost path also ends the loop, so the position is checked
    // afterwards as well.
    for (; frames < 400 && (walker.hasPath() && walker.remainingDistance() > 0.05f); ++frames) {
        world.Frame(kFrame);
        const Vector3 w = walker.transform().position();
        NavMeshHit hit;
        // Sampled without a mask, so that plain ground under the walker is found and counted
        // instead of being passed over for the nearest pavement.
        ASSERT_TRUE(NavMesh::SamplePosition(w, hit, 0.3f));
        offAreas += (hit.mask & walkerMask) == 0;
        walkerX = std::max(walkerX, w.x);
        chaserX = std::max(chaserX, chaser.transform().position().x);
    }
    EXPECT_EQ(offAreas, 0) << "the walker never stood on plain ground";
    EXPECT_LT(frames, 400) << "the walker got there";
    EXPECT_NEAR(walker.transform().position().z, walker.destination().z, 0.1f);
    EXPECT_GT(walkerX, 5.5f) << "round by the crossing at x 6..10";
    // Its way is 8 m straight across at x = -15, so the largest x it reached hardly differs from
    // where it started.
    EXPECT_LT(chaserX, -14) << "straight across the plain ground";
    EXPECT_NEAR(chaser.transform().position().z, -4, 0.1f);

    // Given every area, the walker goes straight back over the plain ground.
    walker.areaMask = NavMesh::AllAreas;
    ASSERT_TRUE(walker.SetDestination({-15, 0, 7.5f}));
    // 6 s at 4 m/s are 24 m: enough for the straight 14 m, but far too little for the 54 m by way
    // of the crossing.
    world.RunFrames(120, kFrame);
    EXPECT_NEAR(walker.transform().position().z, 7.5f, 0.1f);
    EXPECT_LT(std::abs(walker.transform().position().x + 15), 1.0f);
}

TEST_F(NavMeshAreasTest, AnAgentWithAMaskBeyondTheCrowdsFiltersStandsWithAnError) {
    Street(world);
    // Detour's crowd has 16 filters, one of them every area's: 15 masks more fit, the 16th does not.
    std::vector<NavMeshAgent*> agents;
    // Sixteen masks that all take in the plain ground, none of them every area.
    for (int i = 0; i < 16; ++i) agents.push_back(&MakeAgent({-18 + 2.0f * float(i), 0, 0}, 1 | (i + 1) << 1));
    world.Frame(kFrame);
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination(a->transform().position() + Vector3{0, 0, -3}));
    // 2 s at 4 m/s are ample for the 3 m, so an agent short of z = -2.5 was standing, not late.
    world.RunFrames(40, kFrame);
    int walked = 0;
    for (NavMeshAgent* a : agents) walked += a->transform().position().z < -2.5f;
    EXPECT_EQ(walked, 15);
    // Said once, although the agent goes without a filter for all of these frames.
    EXPECT_EQ(Log::Count("area mask is one more than the 16"), 1u);
}

TEST_F(NavMeshAreasTest, ANotWalkableVolumeCarvesTheMeshAndABadOneIsLeftOut) {
    Street(world);
    Volume(world, "Hole", {10, 0, 0}, {4, 2, 4}, kNotWalkableArea);
    // kAreaCount is 16, one past the last valid area, 15.
    Volume(world, "Bad", {-10, 0, 0}, {4, 2, 4}, kAreaCount);
    GameObject* nan = Volume(world, "NotANumber", {-10, 0, 0}, {4, 2, 4}, kPavement);
    nan->GetComponent<NavMeshModifierVolume>()->size.x = NAN;
    NavMeshHit hit;
    // The hole spans x 8..12 and z -2..2, so its nearest edge is 2 m from the middle: out of a
    // reach of 0.5 but within the 3 used next.
    EXPECT_FALSE(NavMesh::SamplePosition({10, 0, 0}, hit, 0.5f)) << "the hole is carved away";
    ASSERT_TRUE(NavMesh::SamplePosition({10, 0, 0}, hit, 3));
    EXPECT_GT(std::abs(hit.position.x - 10) + std::abs(hit.position.z), 1.9f) << "at the hole's edge";
    // Both bad volumes lie over this point, so it would show if either had marked or carved the
    // mesh.
    ASSERT_TRUE(NavMesh::SamplePosition({-10, 0, 0}, hit, 0.5f));
    EXPECT_EQ(hit.mask, 1 << kWalkableArea) << "the bad volumes changed nothing";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NavMeshModifierVolume on 'Bad': area 16 is not one of 0 to 15"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NavMeshModifierVolume on 'NotANumber': its box is not a finite place"));
    EXPECT_FALSE(NavMesh::lastBuild().empty);
}

TEST_F(NavMeshAreasTest, VolumesArePartOfTheMeshesContentAndComeBackFromTheCache) {
    Street(world);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f));
    // A copy, because lastBuild describes the latest build and the worlds below replace it.
    const NavMesh::BuildInfo first = NavMesh::lastBuild();
    EXPECT_FALSE(first.fromCache);
    {
        World again;
        // The same street in a second world gives the same content, so its mesh is read from the
        // file that the first one wrote.
        Street(again);
        ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f));
        EXPECT_TRUE(NavMesh::lastBuild().fromCache);
        EXPECT_EQ(hit.mask, 1 << kCrossing) << "the areas come back with the mesh";
    }
    {
        World moved;
        Street(moved, 8);
        ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f));
        EXPECT_FALSE(NavMesh::lastBuild().fromCache) << "the crossing moved: another mesh";
        // The file goes by the content, volumes included, so the moved crossing gets a file of its
        // own and cannot pick up the old mesh.
        EXPECT_NE(NavMesh::lastBuild().cacheFile, first.cacheFile);
        EXPECT_EQ(hit.mask, 1 << kWalkableArea);
    }
    EXPECT_FALSE(Log::Contains("unusable"));
}

TEST(NavMeshAreasScene, VolumesAndMasksLoadFromSceneData) {
    platform_test::TempFolder cache;
    NavMesh::SetCacheFolder(cache.Path());
    World world;
    const char* scene = R"({"name": "areas", "objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
        {"name": "Pavement", "position": [0, 0, 5], "components": [{"type": "NavMeshModifierVolume",
            "fields": {"size": [20, 2, 4], "center": [0, 0, 1], "area": 3}}]},
        {"name": "Walker", "position": [0, 0, 6], "components": [{"type": "NavMeshAgent", "fields": {"areaMask": 8}}]}]})";
    ASSERT_EQ(SceneManager::LoadSceneFromText(scene, "areas.json"), std::nullopt);
    auto* walker = FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(walker, nullptr);
    // areaMask is given in the scene as the plain number 8, bit 3, which matches the pavement's
    // area 3.
    EXPECT_EQ(walker->areaMask, 1 << 3);
    ASSERT_TRUE(walker->SetDestination({0, 0, 0}));
    // Position 5 plus centre 1 puts the middle at z = 6, and a depth of 4 makes it span 4 to 8.
    // Were the centre ignored, the edge would be at 3.
    EXPECT_NEAR(walker->destination().z, 4, 0.3f) << "the pavement's near edge (its centre is 1 m further out)";
    NavMesh::SetCacheFolder({});
}

}  // namespace
