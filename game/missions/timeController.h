#pragma once
// The optional countdown of a mission. A chunk's start events call startTimerLevel; each physics
// step takes the step's length off `time`, so a pause (time scale 0) holds it. When fewer than
// 0.1 s remain the open-world mission fails. A mission that ends any other way (passed, drowned,
// lost a race) stops the countdown too, so it cannot fail a mission that is no longer running.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/SingletonRef.h"

class timeController : public engine::Component {
public:
    // Seconds left, and the whole seconds shown.
    static inline float time = 100;
    static inline int32_t timeI = 100;
    // The countdown of the running scene; a second one removes its own object.
    static inline SingletonRef<timeController> instance;

    engine::Ref<engine::GameObject> timerUI;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Shows the timer and counts down from `numT` seconds.
    void startTimerLevel(int32_t numT);
    // Hides the timer and stops counting.
    void closeTimerLevel();

    bool isCounting() const { return start; }

private:
    friend struct timeControllerFields;
    bool start = false;
};
