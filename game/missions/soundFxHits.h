#pragma once
// Hit and hurt sounds of the fights, and an alarm that sounds for 4 s on the first hit of the
// scene. The health hook healthHitSounds plays them on every blow a character takes.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/SingletonRef.h"

namespace engine {
class AudioSource;
}

class soundFxHits : public engine::Component {
public:
    static inline SingletonRef<soundFxHits> instance;

    engine::Ref<engine::AudioSource> AS_HIT;
    engine::Ref<engine::AudioSource> AS_HURT;
    engine::Ref<engine::AudioSource> AS_ALARM_FX;
    std::vector<engine::AudioClip> clipsHit;
    std::vector<engine::AudioClip> clipsHurt;
    bool onceAlarm = false;  // set once the alarm has sounded

    void Awake() override;
    void OnDestroy() override;

    // Unless the instance is missing or its source still plays.
    static void PlayHitS();
    static void PlayHurtS();
    // Without the busy test.
    void PlayHit();
    void PlayHurt();
    // Stops the alarm (called by name 4 s after it started).
    void alarm2();
};
