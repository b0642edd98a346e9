#pragma once
// What a pointer operation receives: one press of the mouse or one finger on the screen, as the UI
// router (engine/ui/pointer_events.h) tracks it. A plain record, so it travels as the argument of an
// operation called by name.
#include "engine/core/math.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;            // -1 the mouse; 0, 1, ... fingers (scripted taps use 0 unless told)
    Vector2 position{0, 0};       // screen pixels, origin bottom-left, y up
    Vector2 delta{0, 0};          // movement since this pointer's previous event
    Vector2 pressPosition{0, 0};  // where it went down (its position, for a pointer not pressed)
    bool operator==(const PointerEventData&) const = default;
};

}  // namespace engine
