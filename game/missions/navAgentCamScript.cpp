/*
 * Sends the agent toward `dest` and narrows the child camera's view on each physics step.
 */
#include "game/missions/navAgentCamScript.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"

HALLPASS_COMPONENT(navAgentCamScript, "navAgentCamScript") {
    type.Field("dest", &navAgentCamScript::dest).Field("lerpValue", &navAgentCamScript::lerpValue);
}

void navAgentCamScript::Start() {
    agent_ = GetComponent<engine::NavMeshAgent>();
    if (transform().childCount() > 0) cam_ = transform().GetChild(0)->gameObject().GetComponent<engine::Camera>();
}

void navAgentCamScript::FixedUpdate() {
    // A lerpValue of 0 gives 100, 0.5 gives 67.5 and 1 gives 35. It keeps growing past 1, so the
    // max holds the view at 35.
    if (auto* cam = cam_.get()) cam->fieldOfView = std::max(35.0f, 100 + (35 - 100) * lerpValue);
    lerpValue += 0.002f;
    if (auto* agent = agent_.get())
        if (auto* d = dest.get()) agent->SetDestination(d->position());
}
