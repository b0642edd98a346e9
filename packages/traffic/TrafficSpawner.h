#pragma once
// The traffic and pedestrian system, on the object that follows the controlled body (the game
// parents it to the player on foot or to the car being driven). Every `checkInterval` it
//   - takes away the cars beyond `despawnRadius` and the pedestrians beyond `pedestrianDespawnRadius`
//     (out of sight: the view ends well inside those distances);
//   - brings cars back up to `maxCars`: copies of `carTemplates` placed on a free waypoint of one of
//     the `routes` between `minSpawnDistance` and `spawnRadius` away, preferring points ahead of where
//     the spawner is heading, facing the next point and given that route's loop (CarAIDriver);
//   - brings pedestrians back up to `maxPedestrians`: copies of `pedestrianTemplates` (with a
//     NavMeshAgent) on the navigation mesh between `pedestrianMinSpawnDistance` and
//     `pedestrianRadius` away, ahead first, each walking to a random place near it and on to the
//     next when there; places on the mesh more than `pedestrianHeightRange` above or below
//     (a basin's floor, a roof) or within `pedestrianLaneClearance` of a lane are not taken.
//     A walker appears, stops and walks only on the areas of its NavMeshAgent's `areaMask` (the
//     scene's pavements, say), so its template's agent says where walkers go.
// Cars give way to what stands in their lane (pedestrians, other cars) by their AI driver, which
// breaks the wait of two cars blocking each other; pedestrians avoid each other through Detour's crowd.
// With `walkersPassThroughCars` (the default) collisions between the pedestrian templates' layers
// and the car templates' layers are switched off when the spawner wakes: a walker's kinematic body
// would otherwise shove a car that waits for it round and off the road. Cars still see walkers:
// their look-ahead is a query, not a contact.
//
// A route needs two waypoints at least, half a metre apart or more; one with fewer, or a missing
// route or template, is an error naming it once and is left out. A waypoint on top of the one
// before it is left out with a warning.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace traffic {

class TrafficSpawner : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> routes;       // each: its children are the loop's waypoints
    std::vector<engine::Ref<engine::GameObject>> carTemplates;
    int maxCars = 10;
    float spawnRadius = 120;
    float despawnRadius = 160;
    float minSpawnDistance = 40;
    float carClearance = 9;  // no car is placed this close to another
    std::vector<engine::Ref<engine::GameObject>> pedestrianTemplates;
    int maxPedestrians = 0;
    float pedestrianRadius = 50;
    float pedestrianDespawnRadius = 70;
    float pedestrianMinSpawnDistance = 15;
    float walkRange = 25;  // how far a pedestrian's next place may be
    // How far above or below the spawner (and a walker's next place above or below the walker) a
    // pedestrian's place may be: the mesh also covers basins and roofs no one walks to.
    float pedestrianHeightRange = 2.5f;
    // Walkers keep to the pavements: no place where one appears or walks to lies closer than this
    // to a leg of a route (the lanes the cars drive); they still cross the roads on their way.
    // 0: anywhere on the mesh.
    float pedestrianLaneClearance = 0;
    float checkInterval = 0.5f;
    bool walkersPassThroughCars = true;

    int carCount() const { return int(cars_.size()); }
    int pedestrianCount() const { return int(pedestrians_.size()); }
    const std::vector<engine::ObjectRef>& cars() const { return cars_; }
    const std::vector<engine::ObjectRef>& pedestrians() const { return pedestrians_; }
    int carsSpawned() const { return carsSpawned_; }
    int carsRemoved() const { return carsRemoved_; }
    // One round of taking away and bringing back, now (Update does it every `checkInterval`).
    void Refresh();

    void Awake() override;
    void Update() override;

private:
    struct Route {
        std::vector<engine::Vector3> points;
    };
    void KeepCars(const engine::Vector3& at, const engine::Vector3& heading);
    void KeepPedestrians(const engine::Vector3& at, const engine::Vector3& heading);
    bool SpawnCar(const engine::Vector3& at, const engine::Vector3& heading);
    bool SpawnPedestrian(const engine::Vector3& at, const engine::Vector3& heading);
    void WalkOn(engine::GameObject& pedestrian);
    bool NearLane(const engine::Vector3& p) const;

    std::vector<Route> routes_;
    std::vector<engine::ObjectRef> cars_, pedestrians_;
    std::vector<engine::ObjectRef> carTemplates_, pedestrianTemplates_;
    engine::Vector3 last_{0, 0, 0};
    engine::Vector3 heading_{0, 0, 1};
    bool placed_ = false;
    float wait_ = 0;
    int carsSpawned_ = 0, carsRemoved_ = 0;
    int nextTemplate_ = 0;
};

}  // namespace traffic
