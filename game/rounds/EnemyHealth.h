#pragma once
// An enemy's hit points. When they run out the enemy dies: its death effect, dropped collectibles
// and remains are placed where it stood, and its object is destroyed (its round marker then
// counts it off the current round).
#include <cstddef>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

namespace RoundManager {

class EnemyHealth : public engine::Component {
public:
    int MaxHealth = 0;
    std::vector<engine::AudioClip> OnHitSounds;
    engine::ObjectRef OnDeadAnimation;               // effect at the place of death; may be empty
    std::vector<engine::ObjectRef> OnDeadSprites;    // remains, one of them placed
    std::vector<engine::ObjectRef> CollectiblesPrefabs;
    int MinCollectiblesDropped = 0;
    int MaxCollectiblesDropped = 0;                  // inclusive

    void Awake() override;
    void OnEnable() override;

    // Takes `amount` hit points; dies at 0 or below. A dying enemy takes no further hits.
    void OnHit(int amount);
    // Dies now, once: a second call before the object is gone does nothing.
    void OnDead();
    void PlayHitSound();

    int CurrentHealth() const { return _currentHealth; }

private:
    engine::Ref<engine::AudioSource> _audio;
    int _currentHealth = 0;
};

}  // namespace RoundManager
