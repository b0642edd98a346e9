/*
 * Holds the mission texts and rewards and looks them up by a mission number that starts at 1.
 */
#include "game/missions/missionDescriptions.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(missionDescriptions, "missionDescriptions") {
    type.Field("missions_descriptions", &missionDescriptions::missions_descriptions);
}

void missionDescriptions::Awake() {
    // Set without a check, so the component that wakes last is the one registered.
    instance = this;
    for (size_t i = 0; i < missions_descriptions.size(); ++i)
        if (missions_descriptions[i].reward < 0)
            engine::Log::Error(transform().Path() + ": mission " + std::to_string(i + 1) + " has a negative reward");
}

// With 10 entries, 1 to 10 are valid; 0 and 11 log an error and give nullptr, so callers must
// check the result.
const missionDescriptions::desc* missionDescriptions::Mission(int32_t n) const {
    if (n >= 1 && n <= static_cast<int32_t>(missions_descriptions.size()))
        return &missions_descriptions[static_cast<size_t>(n - 1)];
    engine::Log::Error("missionDescriptions: there is no mission " + std::to_string(n) + " (" +
                       std::to_string(missions_descriptions.size()) + " described)");
    return nullptr;
}
