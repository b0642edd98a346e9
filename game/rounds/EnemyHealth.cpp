/*
 * Tracks an enemy's hit points and handles its death. Enabling refills the points, hits subtract
 * from them, and reaching zero leads to the death step, which can also be called directly. That
 * step spawns the effect, drops and remains before requesting destruction, and the object's
 * destroying state keeps both hits and deaths from being processed again. The hit sound is a
 * separate call that taking a hit does not make.
 */
#include "game/rounds/EnemyHealth.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace RoundManager {

void EnemyHealth::Awake() { _audio = GetComponent<engine::AudioSource>(); }

void EnemyHealth::OnEnable() { _currentHealth = MaxHealth; }

void EnemyHealth::OnHit(int amount) {
    if (gameObject().destroying()) return;
    _currentHealth -= amount;
    // With MaxHealth 5 and hits of 2, the points go 3, 1, -1, and the third hit kills.
    if (_currentHealth <= 0) OnDead();
}

void EnemyHealth::OnDead() {
    // Several projectiles can reach an enemy in one step; it dies, drops and leaves remains once.
    if (gameObject().destroying()) return;
    const engine::Vector3 at = transform().position();
    if (engine::GameObject* effect = OnDeadAnimation.get()) engine::Instantiate(*effect, at, engine::kIdentity);
    if (!CollectiblesPrefabs.empty()) {
        // The upper bound of the integer range is exclusive, hence the + 1: limits of 1 and 3 draw
        // 1, 2 or 3.
        const int count = engine::Random::Range(MinCollectiblesDropped, MaxCollectiblesDropped + 1);
        for (int i = 0; i < count; ++i) {
            const float dx = engine::Random::Range(-0.5f, 0.5f);
            const float dy = engine::Random::Range(-0.5f, 0.5f);
            const auto& pick = CollectiblesPrefabs[engine::Random::Range(0, static_cast<int>(CollectiblesPrefabs.size()))];
            // An empty entry in the list uses up its draw without dropping anything, so fewer than
            // count items may appear.
            if (engine::GameObject* drop = pick.get())
                engine::Instantiate(*drop, engine::Vector3{at.x + dx, at.y + dy, 0}, engine::kIdentity);
        }
    }
    if (!OnDeadSprites.empty()) {
        const auto& pick = OnDeadSprites[engine::Random::Range(0, static_cast<int>(OnDeadSprites.size()))];
        if (engine::GameObject* remains = pick.get()) engine::Instantiate(*remains, at, engine::kIdentity);
    }
    // Comes last because the position and prefabs above are read from this object; it also sets
    // the state that the guard tests.
    engine::Destroy(&gameObject());
}

void EnemyHealth::PlayHitSound() {
    engine::AudioSource* audio = _audio.get();
    if (OnHitSounds.empty() || !audio) return;
    audio->PlayOneShot(OnHitSounds[engine::Random::Range(0, static_cast<int>(OnHitSounds.size()))]);
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::EnemyHealth, "EnemyHealth") {
    using RoundManager::EnemyHealth;
    type.Field("MaxHealth", &EnemyHealth::MaxHealth)
        .Field("OnHitSounds", &EnemyHealth::OnHitSounds)
        .Field("OnDeadAnimation", &EnemyHealth::OnDeadAnimation)
        .Field("OnDeadSprites", &EnemyHealth::OnDeadSprites)
        .Field("CollectiblesPrefabs", &EnemyHealth::CollectiblesPrefabs)
        .Field("MinCollectiblesDropped", &EnemyHealth::MinCollectiblesDropped)
        .Field("MaxCollectiblesDropped", &EnemyHealth::MaxCollectiblesDropped)
        .Op("OnHit", &EnemyHealth::OnHit)
        .Op("OnDead", &EnemyHealth::OnDead)
        .Op("PlayHitSound", &EnemyHealth::PlayHitSound);
}
