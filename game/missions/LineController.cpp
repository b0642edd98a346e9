/*
 * Keeps a line renderer's vertices on a list of transforms by copying their positions again at
 * every update.
 */
#include "game/missions/LineController.h"

#include "engine/core/type_builder.h"
#include "engine/render/renderers.h"

HALLPASS_COMPONENT(LineController, "LineController") { type.Field("points", &LineController::points); }

void LineController::Awake() { lr_ = GetComponent<engine::LineRenderer>(); }

void LineController::SetUpLine(const std::vector<engine::Ref<engine::Transform>>& newPoints) {
    if (auto* lr = lr_.get()) lr->SetPositionCount(static_cast<int>(newPoints.size()));
    points = newPoints;
}

void LineController::Update() {
    engine::LineRenderer* lr = lr_.get();
    if (!lr || points.empty()) return;
    // An empty reference is skipped without shifting the others: its vertex keeps the last
    // position it was given.
    for (size_t i = 0; i < points.size(); ++i)
        if (engine::Transform* p = points[i].get()) lr->SetPosition(static_cast<int>(i), p->position());
}
