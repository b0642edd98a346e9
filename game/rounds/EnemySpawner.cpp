/*
 * Turns round events into placed enemies and bosses, and kills recorded enemies on request.
 * Ordinary enemies are recorded as they are placed, and a clear request empties that record and
 * kills whatever in it still exists. Bosses are announced with an event instead of being recorded,
 * which keeps them out of the clear.
 */
#include "game/rounds/EnemySpawner.h"

#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/rounds/EnemyHealth.h"
#include "game/rounds/Environment.h"
#include "game/rounds/Events/BossSpawnedEvent.h"
#include "game/rounds/RoundManager.h"

namespace RoundManager {

namespace {
// A template without an enemy health is still placed (the rounds count it), but the clear cannot
// kill it; say so once per template.
void ReportMissingHealth(const engine::GameObject& prefab) {
    // Keyed by template name and shared by all spawners, so templates with the same name are
    // reported once between them.
    static std::unordered_set<std::string> told;
    if (told.insert(prefab.name()).second)
        engine::Log::Error("EnemySpawner: template " + prefab.name() + " has no EnemyHealth; clear requests cannot remove it");
}
const std::vector<engine::Ref<engine::Transform>>& EnemyTiles(const engine::Ref<Environment>& level) {
    // The function returns a reference, so the empty fallback list must outlive the call.
    static const std::vector<engine::Ref<engine::Transform>> none;
    const Environment* environment = level.get();
    return environment ? environment->EnemySpawnTiles() : none;
}
}  // namespace

void EnemySpawner::OnSpawnEnemy(const Events::EnemySpawnRequestEvent& e) {
    if (!e.ObjectPrefab()) return;
    engine::GameObject* enemy = SpawnObject(e.ObjectPrefab(), EnemyTiles(Level));
    if (!enemy) return;
    EnemyHealth* health = enemy->GetComponent<EnemyHealth>();
    if (!health) ReportMissingHealth(*e.ObjectPrefab());
    // Without a health component this records an empty reference, which the clear skips;
    // RecordedEnemies still counts it.
    _enemies.emplace_back(health);
}

void EnemySpawner::OnSpawnBoss(const Events::BossSpawnRequestEvent& e) {
    engine::GameObject* boss = SpawnObject(e.ObjectPrefab(), EnemyTiles(Level));
    if (!boss) return;
    RoundManager* manager = RoundManager::Instance();
    // Raised only after the boss was placed; its round is null when there is no manager.
    Events::RoundEvents::Instance().Raise(
        Events::BossSpawnedEvent(manager ? manager->CurrentRound() : nullptr, engine::ObjectRef(boss)));
}

void EnemySpawner::OnDestroyObjects(const Events::DestroyCurrentEnemiesRequestEvent&) {
    // Taken out first: a death may raise events whose handlers place new enemies.
    std::vector<engine::Ref<EnemyHealth>> enemies;
    // The swap also keeps the loop valid: an enemy recorded during a death goes into the fresh
    // _enemies and waits for the next clear.
    enemies.swap(_enemies);
    for (const auto& enemy : enemies)
        if (EnemyHealth* health = enemy.get()) health->OnDead();
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::EnemySpawner, "EnemySpawner") { type.Base<RoundManager::Spawner>(); }
