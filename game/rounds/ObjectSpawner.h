#pragma once
// Places the objects that a round's preparation stage requests on the inner tiles of its Environment.
#include <cstddef>

#include "game/rounds/Events/ObjectSpawnRequestEvent.h"
#include "game/rounds/RoundEventRegistration.h"
#include "game/rounds/Spawner.h"

namespace RoundManager {

class ObjectSpawner : public Spawner {
public:
    void OnEnable() override { registration_.Register(*this); }
    void OnDisable() override { registration_.Unregister(); }

    void OnSpawnObject(const Events::ObjectSpawnRequestEvent& e);

private:
    RoundEventRegistration<&ObjectSpawner::OnSpawnObject> registration_;
};

}  // namespace RoundManager
