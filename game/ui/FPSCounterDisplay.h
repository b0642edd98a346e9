#pragma once
// The smoothed frame time and rate as a label at the top of the screen:
// "16.7 ms (60 fps)", an exponential moving average of the unscaled frame time.
#include <string>

#include "engine/core/component.h"

class FPSCounterDisplay : public engine::Component {
public:
    void Update() override;
    void OnGUI() override;

    float smoothedFrameTime() const { return deltaTime; }
    // The label's text for a frame time in seconds.
    static std::string Text(float seconds);

private:
    float deltaTime = 0;  // seconds
};
