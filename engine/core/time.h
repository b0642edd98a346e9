#pragma once
// Frame time of the current World. Scaled time follows the time scale (0 stops it); unscaled and
// real time do not. Inside FixedUpdate and physics callbacks deltaTime is the fixed step.
#include <cstdint>

namespace engine {

struct Clock {
    float timeScale = 1.0f;
    float deltaTime = 0;           // scaled, this frame (the fixed step during physics steps)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;  // seconds of scaled time per physics step
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;               // scaled game time at the start of this frame
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;      // -1: as fast as the loop runs
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

class Time {
public:
    static float timeScale();
    static void SetTimeScale(float scale);
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static uint64_t frameCount();
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Asks the loop to end after this frame; components then get OnApplicationQuit.
    static void Quit();
    static bool quitRequested();
};

}  // namespace engine
