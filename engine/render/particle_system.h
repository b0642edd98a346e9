#pragma once
// A particle effect, as far as the game needs one: placed in the world, played and stopped. It plays
// from creation when playOnAwake, and stops by itself after `duration` seconds unless it loops.
// Drawn while playing as up to `maxParticles` particles flying out to `radius` and fading, fewer
// when the quality level's particle budget is lower.
#include "engine/core/component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;
    Color startColor = Colors::white;
    float radius = 0.5f;  // how far the particles fly, world units
    int maxParticles = 100;

    void Play();
    void Stop();
    void Pause() { paused_ = true; }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isStopped() const { return !playing_; }
    float time() const { return time_; }

    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
};

}  // namespace engine
