/*
 * Replaces its list with one start and one end transform and hands the pair to the line
 * controller, which follows them from then on.
 */
#include "game/missions/LineDrawer.h"

#include "engine/core/type_builder.h"
#include "game/missions/LineController.h"

HALLPASS_COMPONENT(LineDrawer, "LineDrawer") {
    type.Field("points", &LineDrawer::points).Field("line", &LineDrawer::line);
}

void LineDrawer::AddPoints(engine::Transform& startPos, engine::Transform& endPos) {
    if (!points.empty()) points.clear();
    points.push_back(&startPos);
    points.push_back(&endPos);
    if (auto* l = line.get()) l->SetUpLine(points);
}
