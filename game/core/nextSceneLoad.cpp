/*
 * Prepares process-wide settings in Awake, then Start runs a coroutine that waits, frees memory
 * and moves on to the following scene.
 */
#include "game/core/nextSceneLoad.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "game/core/playerPrefz.h"
#include "game/core/statics_.h"

HALLPASS_COMPONENT(nextSceneLoad, "nextSceneLoad") { type.Field("delay_to_load", &nextSceneLoad::delay_to_load); }

void nextSceneLoad::Awake() {
    playerPrefz::onceInADevice();
    statics_::bd_mainMenuFirst = true;
    engine::Application::SetTargetFrameRate(60);
}

void nextSceneLoad::Start() { StartCoroutine(LoadNext()); }

engine::Routine nextSceneLoad::LoadNext() {
    co_await engine::WaitForSeconds(delay_to_load);
    engine::Resources::UnloadUnusedAssets();
    engine::GC::Collect();
    // The target is relative: from build index 0 this loads index 1, so the build order decides
    // what opens.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex + 1);
}
