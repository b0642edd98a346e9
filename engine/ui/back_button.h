#pragma once
// The phone's back key, as data: a BackButton on a button's object marks it as what the back key
// (Escape) presses. At the start of a frame in which Escape went down, the topmost shown marked
// button (by canvas order, then drawing order, as the hit test sees them) is clicked, when it is
// interactable; with none shown the key does nothing. The back key never quits the game by itself:
// a scene quits through its exit dialog's button. It is not held with the game's input
// (input.h), so a full-screen screen with its own marked button answers it.
#include "engine/core/component.h"

namespace engine {

class Button;

class BackButton : public Component {
public:
    // The marked button the back key would press now; nullptr when none is shown.
    static Button* Topmost();
    // Presses it; true when a button took the press.
    static bool Press();
};

}  // namespace engine
