/*
 * Runs one countdown at a time, driven by physics steps while `start` is set. Starting again while
 * it counts simply replaces the remaining time.
 */
#include "game/missions/timeController.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/missions/gameplayLinks.h"

struct timeControllerFields {
    static void Describe(engine::TypeBuilder<timeController>& type) {
        type.Field("timerUI", &timeController::timerUI)
            .Op("startTimerLevel", &timeController::startTimerLevel)
            .Op("closeTimerLevel", &timeController::closeTimerLevel);
    }
};

HALLPASS_COMPONENT(timeController, "timeController") { timeControllerFields::Describe(type); }

void timeController::Awake() {
    if (instance && !(instance == this)) {
        // The duplicate returns unregistered, so its own OnDestroy leaves the first instance in
        // place.
        engine::World::Current().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void timeController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void timeController::startTimerLevel(int32_t numT) {
    if (auto* ui = timerUI.get()) ui->SetActive(true);
    start = true;
    time = static_cast<float>(numT);
    timeI = numT;
}

void timeController::closeTimerLevel() {
    if (auto* ui = timerUI.get()) ui->SetActive(false);
    start = false;
}

void timeController::FixedUpdate() {
    if (!start) return;
    if (gameplay_links::MissionOver()) {
        closeTimerLevel();
        return;
    }
    time -= engine::Time::fixedDeltaTime();
    // Truncation drops the fraction: 59.98 s left shows as 59.
    timeI = static_cast<int32_t>(std::trunc(time));
    if (time < 0.1f) {
        // Counting stops before the failure is reported, so one countdown reports it once. With
        // 0.02 s steps, 0.11 s left runs on and the next step, at 0.09, ends it.
        start = false;
        time = 0;
        timeI = 0;
        if (auto* ui = timerUI.get()) ui->SetActive(false);
        gameplay_links::FailOpenWorldMission();
    }
}
