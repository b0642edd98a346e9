#pragma once
// The loader of scene 0: runs the first-run initialisation, asks for the main menu, and after a
// short designer-set wait loads the next scene of the build (the main scene).
#include "engine/core/component.h"
#include "engine/core/routine.h"

class nextSceneLoad : public engine::Component {
public:
    float delay_to_load = 0;  // seconds of scaled time before the main scene is loaded

    // First-run initialisation; the next main scene opens in menu mode; 60 frames per second.
    void Awake() override;
    // Starts the timed load.
    void Start() override;

private:
    engine::Routine LoadNext();
};
