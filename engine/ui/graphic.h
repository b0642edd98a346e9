#pragma once
// What a UI element draws: texts and images share a colour and whether they catch pointer clicks.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Colors::white;
    // Catches clicks (and hides what is under it from them) when enabled and shown.
    bool raycastTarget = true;
};

}  // namespace engine
