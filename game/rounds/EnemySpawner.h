#pragma once
// Places the enemies and the boss that the rounds request on the border tiles of its Environment,
// and kills the enemies it placed when a clear is requested (never the boss).
#include <cstddef>

#include <vector>

#include "game/rounds/Events/BossSpawnRequestEvent.h"
#include "game/rounds/Events/DestroyCurrentEnemiesRequestEvent.h"
#include "game/rounds/Events/EnemySpawnRequestEvent.h"
#include "game/rounds/RoundEventRegistration.h"
#include "game/rounds/Spawner.h"

namespace RoundManager {

class EnemyHealth;

class EnemySpawner : public Spawner {
public:
    void OnEnable() override { registration_.Register(*this); }
    void OnDisable() override { registration_.Unregister(); }

    void OnSpawnEnemy(const Events::EnemySpawnRequestEvent& e);
    void OnSpawnBoss(const Events::BossSpawnRequestEvent& e);
    void OnDestroyObjects(const Events::DestroyCurrentEnemiesRequestEvent& e);

    size_t RecordedEnemies() const { return _enemies.size(); }

private:
    std::vector<engine::Ref<EnemyHealth>> _enemies;  // placed since the last clear
    RoundEventRegistration<&EnemySpawner::OnSpawnBoss, &EnemySpawner::OnSpawnEnemy, &EnemySpawner::OnDestroyObjects>
        registration_;
};

}  // namespace RoundManager
