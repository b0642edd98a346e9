// The main town's pavements as a player meets them, through input only: the walkers the traffic
// spawner brings round the player appear, stand and walk only on the pavements and their
// crossings while the player walks across town, and get about; the enemies' way over the same
// mesh still runs straight across a road where the walkers' goes round by a crossing.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_modifier_volume.h"
#include "engine/navigation/navigation_world.h"
#include "mission_flow.h"
#include "packages/traffic/TrafficSpawner.h"

namespace flows {
namespace {

using engine::Vector3;

constexpr const char* kTraffic = "Gameplay/Traffic";
constexpr const char* kPavements = "Environment/Streets/Pavements";
constexpr int kPavementArea = 3;

float Planar(Vector3 d) { return std::sqrt(d.x * d.x + d.z * d.z); }

class PavementFlowTest : public MissionFlowTest {
protected:
    // Into gameplay between missions, so no gang is out on the streets.
    void PlayBetweenMissions() {
        SavedProgress(2, 2);
        LaunchToMenu();
        ASSERT_TRUE(PlayUntilReady());
        spawner_ = At(kTraffic)->GetComponent<traffic::TrafficSpawner>();
        ASSERT_TRUE(spawner_);
    }
    // Whether `p` lies in the footprint of one of the scene's pavement volumes, give or take what
    // the mesh's outlines may stray from it (a cell of 0.2 m, and Recast's simplification).
    static bool OnAPavementVolume(const Vector3& p) {
        const engine::Transform& all = At(kPavements)->transform();
        for (int i = 0; i < all.childCount(); ++i) {
            const engine::Transform& t = *all.GetChild(i);
            const auto* v = t.gameObject().GetComponent<engine::NavMeshModifierVolume>();
            if (!v || v->area != kPavementArea) continue;
            const Vector3 local = t.InverseTransformPoint(p) - v->center;
            if (std::abs(local.x) <= v->size.x / 2 + 0.35f && std::abs(local.z) <= v->size.z / 2 + 0.35f) return true;
        }
        return false;
    }
    static inline engine::Ref<traffic::TrafficSpawner> spawner_;
};

TEST_F(PavementFlowTest, WalkersAppearStandAndWalkOnlyOnThePavementsAsThePlayerCrossesTown) {
    PlayBetweenMissions();
    traffic::TrafficSpawner* spawner = spawner_.get();
    ASSERT_GT(At(kPavements)->transform().childCount(), 20);
    // Down the main street's pavement, up it, west along the cross street's and down beside the
    // west road: the spawner goes with the player, walkers come and go.
    const Vector3 legs[] = {{5, 0, -30}, {5, 0, 2.2f}, {-46, 0, 2.2f}, {-46, 0, -30}};
    int checked = 0, offMesh = 0, offPavement = 0;
    std::map<const engine::GameObject*, Vector3> last;
    std::map<const engine::GameObject*, float> walked;
    for (const Vector3& leg : legs) {
        ASSERT_TRUE(WalkToPoint(leg, 1.0f, 40, [&] {
            if (engine::Time::frameCount() % 30) return false;
            for (const auto& ref : spawner->pedestrians()) {
                const engine::GameObject* walker = ref.get();
                if (!walker) continue;
                ++checked;
                const Vector3 p = walker->transform().position();
                const int mask = walker->GetComponent<engine::NavMeshAgent>()->areaMask;
                EXPECT_EQ(mask, 1 << kPavementArea) << walker->name() << " walks the pavements only";
                // On a polygon of the pavement area, and inside a pavement of the scene.
                engine::NavMeshHit hit;
                const bool onMesh = engine::NavMesh::SamplePosition(p, hit, 0.3f, mask) && hit.distance < 0.05f;
                offMesh += !onMesh;
                const bool onPavement = OnAPavementVolume(p);
                offPavement += !onPavement;
                if (!onMesh || !onPavement)
                    ADD_FAILURE() << walker->name() << " stands off the pavements at " << p.x << ", " << p.z;
                if (auto it = last.find(walker); it != last.end()) walked[walker] += Planar(p - it->second);
                last[walker] = p;
            }
            return false;
        }));
    }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(offMesh, 0);
    EXPECT_EQ(offPavement, 0);
    EXPECT_GT(walked.size(), 10u) << "walkers came and went";
    float total = 0;
    int moved = 0;
    for (const auto& [walker, metres] : walked) {
        total += metres;
        moved += metres > 3;
    }
    EXPECT_GT(total, 150) << "they walk about, not only stand";
    EXPECT_GT(moved, int(walked.size()) / 2);
    for (const auto& l : engine::Log::Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(PavementFlowTest, AnEnemysWayCrossesTheRoadWhereAWalkersGoesRoundByACrossing) {
    PlayBetweenMissions();
    ASSERT_TRUE(RunUntil([&] { return spawner_->pedestrianCount() > 0; }, 5));
    const int walkerMask = spawner_->pedestrians().front().get()->GetComponent<engine::NavMeshAgent>()->areaMask;
    const auto* enemy = At(std::string(kStages) + "Mission1/Thug1")->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->areaMask, engine::NavMesh::AllAreas);
    engine::NavigationWorld* nav = engine::NavigationWorld::Current();
    ASSERT_TRUE(nav && nav->mesh());
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    ASSERT_TRUE(dtStatusSucceed(query->init(nav->mesh(), 4096)));
    // From beside the main street's west pavement to beside its east one, mid-block (its
    // crossings are at z -19 and 12); each way starts and ends where its mask lets it nearest.
    struct Way {
        float length = 0;
        int plain = 0;  // polygons of plain ground (grass, tarmac) on it
        float farthestZ = -28;
    };
    auto way = [&](int mask) {
        dtQueryFilter filter;
        filter.setIncludeFlags((unsigned short)(mask & 0xffff));
        const float from[3] = {-8, 0, -28}, to[3] = {8, 0, -28}, extents[3] = {4, 2, 4};
        dtPolyRef start = 0, end = 0;
        float a[3], b[3];
        Way w;
        EXPECT_TRUE(dtStatusSucceed(query->findNearestPoly(from, extents, &filter, &start, a)) && start);
        EXPECT_TRUE(dtStatusSucceed(query->findNearestPoly(to, extents, &filter, &end, b)) && end);
        std::vector<dtPolyRef> path(2048);
        int count = 0;
        const dtStatus status = query->findPath(start, end, a, b, &filter, path.data(), &count, int(path.size()));
        EXPECT_TRUE(dtStatusSucceed(status) && !(status & DT_PARTIAL_RESULT) && count > 0 && path[size_t(count) - 1] == end);
        for (int i = 0; i < count; ++i) {
            unsigned char area = 0;
            EXPECT_TRUE(dtStatusSucceed(nav->mesh()->getPolyArea(path[size_t(i)], &area)));
            w.plain += area == engine::kWalkableArea;
        }
        std::vector<float> corners(3 * 256);
        int n = 0;
        query->findStraightPath(a, b, path.data(), count, corners.data(), nullptr, nullptr, &n, 256, DT_STRAIGHTPATH_ALL_CROSSINGS);
        for (int i = 0; i < n; ++i) {
            const float* c = &corners[size_t(i) * 3];
            if (i > 0) w.length += std::hypot(c[0] - c[-3], c[2] - c[-1]);
            w.farthestZ = std::abs(c[2] + 28) > std::abs(w.farthestZ + 28) ? c[2] : w.farthestZ;
        }
        return w;
    };
    const Way enemyWay = way(enemy->areaMask), walkerWay = way(walkerMask);
    dtFreeNavMeshQuery(query);
    // The enemy's way is the straight line over the grass, the pavements and the tarmac between.
    EXPECT_GT(enemyWay.plain, 0);
    EXPECT_LT(enemyWay.length, 17);
    EXPECT_NEAR(enemyWay.farthestZ, -28, 0.5f) << "straight across the road";
    // The walker's, from pavement to pavement, over no plain ground: up to the crossing and back.
    EXPECT_EQ(walkerWay.plain, 0);
    EXPECT_GT(walkerWay.farthestZ, -21) << "round by the crossing at z -20.5 to -17.5";
    EXPECT_LT(walkerWay.farthestZ, -17);
    EXPECT_GT(walkerWay.length, enemyWay.length + 5);
}

}  // namespace
}  // namespace flows
