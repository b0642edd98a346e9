#pragma once
// The sword pick-up volume: the player walking in takes it (the single-stage completer then passes
// the level), and with `sword` set it also unlocks the sword and fills the player's items.
#include "engine/core/component.h"

class getSword : public engine::Component {
public:
    bool sword = false;

    void OnTriggerEnter(engine::Collider& other) override;
};
