#include "game/rounds/Director.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/rounds/Environment.h"
#include "game/rounds/RoundManager.h"

namespace RoundManager {

void Director::Start() {
    if (Environment* environment = EnvironmentGenerator.get()) environment->EnsureFloor();
    // A scene that does not name its environment still gets its floor before the first request.
    for (Environment* environment : engine::FindObjectsOfType<Environment>()) environment->EnsureFloor();
    if (RoundManager* manager = RoundManager::Instance()) manager->Begin();
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::Director, "Director") {
    type.Field("EnvironmentGenerator", &RoundManager::Director::EnvironmentGenerator);
}
