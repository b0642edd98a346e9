/*
 * Keeps cars and walkers in a ring around a moving spawner. Awake turns the authored lists into
 * checked private copies, and the later rounds take routes and templates from those. Update counts
 * down to Refresh, which works out the heading and passes it with the position to KeepCars and
 * KeepPedestrians. Both first drop what is gone or too far away, then fill up towards their
 * maximum. Distances to the spawner are measured on the ground plane, so height does not count in
 * them.
 */
#include "packages/traffic/TrafficSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "packages/vehicle/CarAIDriver.h"

HALLPASS_COMPONENT(traffic::TrafficSpawner, "TrafficSpawner") {
    using T = traffic::TrafficSpawner;
    type.Field("routes", &T::routes)
        .Field("carTemplates", &T::carTemplates)
        .Field("maxCars", &T::maxCars)
        .Field("spawnRadius", &T::spawnRadius)
        .Field("despawnRadius", &T::despawnRadius)
        .Field("minSpawnDistance", &T::minSpawnDistance)
        .Field("carClearance", &T::carClearance)
        .Field("pedestrianTemplates", &T::pedestrianTemplates)
        .Field("maxPedestrians", &T::maxPedestrians)
        .Field("pedestrianRadius", &T::pedestrianRadius)
        .Field("pedestrianDespawnRadius", &T::pedestrianDespawnRadius)
        .Field("pedestrianMinSpawnDistance", &T::pedestrianMinSpawnDistance)
        .Field("walkRange", &T::walkRange)
        .Field("pedestrianHeightRange", &T::pedestrianHeightRange)
        .Field("pedestrianLaneClearance", &T::pedestrianLaneClearance)
        .Field("checkInterval", &T::checkInterval)
        .Field("walkersPassThroughCars", &T::walkersPassThroughCars)
        .Op("Refresh", &T::Refresh);
}

namespace traffic {

using engine::Vector3;

namespace {
float Planar(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
// How much a point lies ahead of `heading` seen from `at`: 1 straight ahead, -1 behind.
float Ahead(const Vector3& at, const Vector3& heading, const Vector3& point) {
    Vector3 d = point - at;
    d.y = 0;
    const float length = Planar(d);
    // `heading` must have unit length for the result to stay within -1 to 1. With heading +z, a
    // point 30 to the right and 40 ahead gives 40 / 50 = 0.8; a point on the spot gives 0.
    return length > 1e-3f ? (d.x * heading.x + d.z * heading.z) / length : 0.0f;
}
bool Sane(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }
}  // namespace

// Waypoint positions are copied here, so moving a waypoint afterwards does not change a route
// already read.
void TrafficSpawner::Awake() {
    const std::string where = "TrafficSpawner on '" + transform().Path() + "'";
    routes_.clear();
    for (size_t i = 0; i < routes.size(); ++i) {
        engine::Transform* r = routes[i].get();
        if (!r) {
            engine::Log::Error(where + ": route " + std::to_string(i) + " is missing; it is left out");
            continue;
        }
        Route route;
        // A waypoint on top of the one before it (a copy left in place) is no leg to drive.
        int stacked = 0;
        for (int c = 0; c < r->childCount(); ++c) {
            // Compared with the last point kept, not with the previous child: of waypoints at x =
            // 0, 0.3 and 0.6 the second is dropped and the third stays.
            const Vector3 p = r->GetChild(c)->position();
            if (!route.points.empty() && Planar(p - route.points.back()) < 0.5f) ++stacked;
            else route.points.push_back(p);
        }
        // A route is a loop whose last leg runs back to the first point, so a last waypoint on top
        // of the first is no leg either.
        if (route.points.size() > 2 && Planar(route.points.back() - route.points.front()) < 0.5f) {
            route.points.pop_back();
            ++stacked;
        }
        if (route.points.size() < 2) {
            engine::Log::Error(where + ": route '" + r->Path() + "' needs two waypoints at least, it has " +
                               std::to_string(route.points.size()) +
                               (stacked ? " apart (" + std::to_string(stacked) + " on top of another)" : std::string()) +
                               "; it is left out");
            continue;
        }
        if (stacked)
            engine::Log::Warning(where + ": route '" + r->Path() + "' has " + std::to_string(stacked) +
                                 " waypoint(s) on top of another; they are left out");
        routes_.push_back(std::move(route));
    }
    auto templates = [&](const std::vector<engine::Ref<engine::GameObject>>& list, std::vector<engine::ObjectRef>& out,
                         const char* what) {
        out.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].get()) out.push_back(list[i]);
            else engine::Log::Error(where + ": " + what + " template " + std::to_string(i) + " is missing; it is left out");
        }
    };
    templates(carTemplates, carTemplates_, "car");
    templates(pedestrianTemplates, pedestrianTemplates_, "pedestrian");
    // Must follow the filling of both template lists, which leaves out empty references, so get()
    // needs no check here. The switch is per layer: anything else on those layers is affected too.
    if (walkersPassThroughCars)
        for (const engine::ObjectRef& walker : pedestrianTemplates_)
            for (const engine::ObjectRef& car : carTemplates_)
                engine::Physics::IgnoreLayerCollision(walker.get()->layer(), car.get()->layer());
    // A take-away radius inside the spawn radius would destroy cars just placed, and with a NaN
    // radius no distance would count as within it. Zero maxima then end both filling loops before
    // their first try.
    if (!Sane(float(maxCars), 0, 500) || !Sane(float(maxPedestrians), 0, 500) || !Sane(spawnRadius, 1, 1e5f) ||
        !Sane(despawnRadius, spawnRadius, 1e5f) || !Sane(minSpawnDistance, 0, spawnRadius) ||
        !Sane(pedestrianRadius, 1, 1e5f) || !Sane(pedestrianDespawnRadius, pedestrianRadius, 1e5f) ||
        !Sane(pedestrianMinSpawnDistance, 0, pedestrianRadius) || !Sane(checkInterval, 0, 60) ||
        !Sane(carClearance, 0, 1000) || !Sane(walkRange, 0, 1e4f) || !Sane(pedestrianHeightRange, 0, 1e4f) ||
        !Sane(pedestrianLaneClearance, 0, 1e3f)) {
        engine::Log::Error(where + ": counts must be 0 to 500 and radii finite, each spawn distance within its radius "
                                   "and each take-away radius beyond it; it spawns nothing");
        maxCars = maxPedestrians = 0;
    }
}

void TrafficSpawner::Update() {
    // wait_ starts at 0, so the first Update runs a round at once. The wait is set anew, not added
    // to, so a long frame leads to one round and not several.
    wait_ -= engine::Time::deltaTime();
    if (wait_ > 0) return;
    wait_ = checkInterval;
    Refresh();
}

void TrafficSpawner::Refresh() {
    const Vector3 at = transform().position();
    // Heading: where the spawner went since the last round (kept while it stands still).
    if (placed_) {
        // placed_ skips the first round, where last_ is still the initial origin and not a place
        // the spawner came from. Steps of 0.5 or less keep the old heading, which also rules out a
        // division by zero; the new one has unit length, as Ahead needs.
        Vector3 moved = at - last_;
        moved.y = 0;
        if (Planar(moved) > 0.5f) heading_ = moved / Planar(moved);
    }
    last_ = at;
    placed_ = true;
    KeepCars(at, heading_);
    KeepPedestrians(at, heading_);
}

void TrafficSpawner::KeepCars(const Vector3& at, const Vector3& heading) {
    engine::World& world = engine::World::Current();
    // The predicate also destroys, which works because std::erase_if applies it exactly once per
    // element. Cars destroyed elsewhere read as null and leave the list without counting in
    // carsRemoved_.
    std::erase_if(cars_, [&](const engine::ObjectRef& c) {
        engine::GameObject* o = c.get();
        if (!o) return true;
        if (Planar(o->transform().position() - at) <= despawnRadius) return false;
        world.Destroy(o);
        ++carsRemoved_;
        return true;
    });
    // A few each round: a burst of copies in one frame is a hitch.
    for (int tries = 0; tries < 4 && int(cars_.size()) < maxCars; ++tries)
        if (!SpawnCar(at, heading)) break;
}

bool TrafficSpawner::SpawnCar(const Vector3& at, const Vector3& heading) {
    if (carTemplates_.empty() || routes_.empty()) return false;
    struct Spot {
        int route, point;
        float score;
    };
    std::vector<Spot> spots;
    for (int r = 0; r < int(routes_.size()); ++r)
        for (int p = 0; p < int(routes_[r].points.size()); ++p) {
            const Vector3& w = routes_[r].points[p];
            const float d = Planar(w - at);
            if (d < minSpawnDistance || d > spawnRadius) continue;
            // Height does count here: with a clearance of 9, a car 10 above on a bridge does not
            // block the waypoint beneath it.
            bool free = true;
            for (const engine::ObjectRef& c : cars_)
                if (engine::GameObject* o = c.get(); o && glm::length(o->transform().position() - w) < carClearance) free = false;
            // The random part only reorders points in similar directions: one straight ahead
            // scores 1 to 1.5, one square to the side 0 to 0.5.
            if (free) spots.push_back({r, p, Ahead(at, heading, w) + engine::Random::Range(0.0f, 0.5f)});
        }
    if (spots.empty()) return false;
    const Spot best = *std::max_element(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.score < b.score; });
    const Route& route = routes_[best.route];
    const int next = (best.point + 1) % int(route.points.size());
    const Vector3 from = route.points[best.point];
    Vector3 facing = route.points[next] - from;
    facing.y = 0;
    if (Planar(facing) < 1e-3f) facing = {0, 0, 1};
    // The counter moves on even when this template has been destroyed since Awake, so the next
    // call turns to the following one. Walkers advance the same counter.
    engine::GameObject* original = carTemplates_[nextTemplate_++ % carTemplates_.size()].get();
    if (!original) return false;
    // Its origin at the template's own height above the waypoint (the chassis above its wheels).
    const Vector3 place = from + Vector3{0, original->transform().position().y, 0};
    engine::GameObject* car = engine::World::Current().Instantiate(*original, place, engine::LookRotation(facing));
    if (!car) return false;
    car->SetActive(true);
    // The car stands on best.point, so its drive begins with the leg to `next`. A car without this
    // driver is still kept and counted.
    if (auto* driver = car->GetComponent<vehicle::CarAIDriver>()) driver->SetRoute(route.points, next);
    cars_.push_back(engine::ObjectRef(car));
    ++carsSpawned_;
    return true;
}

void TrafficSpawner::KeepPedestrians(const Vector3& at, const Vector3& heading) {
    engine::World& world = engine::World::Current();
    std::erase_if(pedestrians_, [&](const engine::ObjectRef& p) {
        engine::GameObject* o = p.get();
        if (!o) return true;
        if (Planar(o->transform().position() - at) <= pedestrianDespawnRadius) return false;
        world.Destroy(o);
        return true;
    });
    // Walkers added further down are not missed: SpawnPedestrian gives them their first
    // destination itself. Less than 1 left to go counts as arrived.
    for (const engine::ObjectRef& p : pedestrians_)
        if (engine::GameObject* o = p.get()) {
            auto* agent = o->GetComponent<engine::NavMeshAgent>();
            if (agent && (!agent->hasPath() || agent->remainingDistance() < 1.0f)) WalkOn(*o);
        }
    // Unlike the loop for cars, this one goes on after a failed try, since each try draws another
    // random place.
    for (int tries = 0; tries < 8 && int(pedestrians_.size()) < maxPedestrians; ++tries)
        SpawnPedestrian(at, heading);
}

namespace {
// The areas a walker may be on: its agent's.
int WalkerAreas(const engine::GameObject& walker) {
    const auto* agent = walker.GetComponent<engine::NavMeshAgent>();
    return agent ? agent->areaMask : engine::NavMesh::AllAreas;
}
}  // namespace

bool TrafficSpawner::SpawnPedestrian(const Vector3& at, const Vector3& heading) {
    if (pedestrianTemplates_.empty()) return false;
    engine::GameObject* original = pedestrianTemplates_[nextTemplate_ % pedestrianTemplates_.size()].get();
    if (!original) return false;
    // A random place in the ring, on the side ahead more often than not.
    const float side = engine::Random::Range(-1.0f, 1.0f) * 2.2f;
    const float base = std::atan2(heading.x, heading.z);
    // Squaring `side` with its sign kept crowds the angles round the heading: a draw of 0.5 gives
    // 1.1 * 1.1 * 0.5 = 0.605 rad (35 degrees), a draw of 1 gives 2.42 rad (139 degrees). About
    // four draws in five fall in the front half, and none in the wedge right behind.
    const float angle = base + side * std::abs(side) * 0.5f;
    const float distance = engine::Random::Range(float(pedestrianMinSpawnDistance), float(pedestrianRadius));
    const Vector3 wanted = at + Vector3{std::sin(angle), 0, std::cos(angle)} * distance;
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(wanted, hit, 5.0f, WalkerAreas(*original))) return false;
    if (std::abs(hit.position.y - at.y) > pedestrianHeightRange || NearLane(hit.position)) return false;
    // Snapping to the mesh can move the place, so the ring is tested again: one wanted at 49 may
    // land at 52, beyond a radius of 50.
    const float d = Planar(hit.position - at);
    if (d < pedestrianMinSpawnDistance || d > pedestrianRadius) return false;
    ++nextTemplate_;
    engine::GameObject* p = engine::World::Current().Instantiate(*original, hit.position, engine::kIdentity);
    if (!p) return false;
    p->SetActive(true);
    pedestrians_.push_back(engine::ObjectRef(p));
    WalkOn(*p);
    return true;
}

void TrafficSpawner::WalkOn(engine::GameObject& pedestrian) {
    auto* agent = pedestrian.GetComponent<engine::NavMeshAgent>();
    if (!agent) return;
    const Vector3 from = pedestrian.transform().position();
    // A few tries for a place off the lanes; without one it stands and tries again next round.
    for (int tries = 0; tries < 4; ++tries) {
        const float angle = engine::Random::Range(0.0f, 6.2831853f);
        const float distance = engine::Random::Range(walkRange * 0.3f, float(walkRange));
        const Vector3 target = from + Vector3{std::sin(angle), 0, std::cos(angle)} * distance;
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(target, hit, 5.0f, agent->areaMask) &&
            std::abs(hit.position.y - from.y) <= pedestrianHeightRange && !NearLane(hit.position)) {
            agent->SetDestination(hit.position);
            return;
        }
    }
}

// Tests the legs on the ground plane, the closing one from last point to first included, so a lane
// on a bridge also rules out places under it.
bool TrafficSpawner::NearLane(const Vector3& p) const {
    if (pedestrianLaneClearance <= 0) return false;
    for (const Route& route : routes_)
        for (size_t i = 0; i < route.points.size(); ++i) {
            const Vector3 a = route.points[i], b = route.points[(i + 1) % route.points.size()];
            const float abx = b.x - a.x, abz = b.z - a.z, apx = p.x - a.x, apz = p.z - a.z;
            // t is how far along the leg from a to b the nearest point lies. For a leg from (0, 0)
            // to (10, 0), p = (4, 3) gives t = 0.4 and distance 3; p = (14, 3) gives 1.4, held to
            // 1, and distance 5. The floor of 1e-6 avoids dividing by zero on a leg without
            // length.
            const float t = std::clamp((apx * abx + apz * abz) / std::max(1e-6f, abx * abx + abz * abz), 0.0f, 1.0f);
            if (std::hypot(apx - abx * t, apz - abz * t) < pedestrianLaneClearance) return true;
        }
    return false;
}

}  // namespace traffic
