/*
 * Forwards each call to the World that is current at that moment; nothing is cached here, so a
 * current World must exist and switching it switches all the values.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace engine {

static Clock& C() { return World::Current().clock(); }

float Time::timeScale() { return C().timeScale; }
// Negative scales become 0, so -0.5 stops scaled time instead of reversing it.
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
float Time::deltaTime() { return C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
// The clock adds up in double and is narrowed only here; near 100000 seconds a float moves in
// steps of about 0.008.
float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtimeSinceStartup); }
uint64_t Time::frameCount() { return C().frameCount; }

int Application::targetFrameRate() { return C().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { C().targetFrameRate = fps; }
void Application::Quit() { World::Current().RequestQuit(); }
bool Application::quitRequested() { return World::Current().quitRequested(); }

}  // namespace engine
