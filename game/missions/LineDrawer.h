#pragma once
// The direction line from the player to the current goal: AddPoints sets its two ends and hands
// them to the line controller, which keeps the line on them as they move.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class LineController;

class LineDrawer : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Ref<LineController> line;

    // Replaces the ends: the list becomes (startPos, endPos).
    void AddPoints(engine::Transform& startPos, engine::Transform& endPos);
};
