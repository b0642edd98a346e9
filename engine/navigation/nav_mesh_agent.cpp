#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {

HALLPASS_COMPONENT(NavMeshAgent, "NavMeshAgent") {
    type.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Op("ResetPath", &NavMeshAgent::ResetPath);
}

// Every enabled agent of the World, stepped once per frame. Weak refs, as for the animators:
// agents that went away or were disabled drop out as the pass meets them.
class NavigationSystem final : public Subsystem {
public:
    void AfterUpdate() override {
        const float dt = Time::deltaTime();
        const size_t n = list_.size();
        size_t kept = 0;
        for (size_t i = 0; i < n; ++i) {
            Ref<NavMeshAgent> ref = list_[i];
            NavMeshAgent* a = ref.get();
            if (!a) continue;
            if (!a->isActiveAndEnabled()) {
                a->listed_ = false;
                continue;
            }
            a->Step(dt);
            list_[kept++] = ref;
        }
        for (size_t i = n; i < list_.size(); ++i) list_[kept++] = list_[i];
        list_.resize(kept);
    }
    void Add(NavMeshAgent& a) {
        if (a.listed_) return;
        a.listed_ = true;
        list_.emplace_back(a);
    }

private:
    std::vector<Ref<NavMeshAgent>> list_;
};

namespace {
// Before the animators (20): an animator that reads the agent's velocity sees this frame's.
SubsystemRegistrar navigationRegistrar{"navigation", 10, [](World&) { return std::make_unique<NavigationSystem>(); }};
}  // namespace

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) {
        Log::Warning("NavMeshAgent on '" + transform().Path() + "': SetDestination needs an enabled agent");
        return false;
    }
    destination_ = target;
    hasPath_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = {0, 0, 0};
}

bool NavMeshAgent::Warp(const Vector3& position) {
    transform().SetPosition(position);
    velocity_ = {0, 0, 0};
    return true;
}

float NavMeshAgent::remainingDistance() const {
    return hasPath_ ? glm::length(destination_ - transform().position()) : 0.0f;
}

void NavMeshAgent::Step(float dt) {
    velocity_ = {0, 0, 0};
    if (!hasPath_ || isStopped || dt <= 0) return;
    Transform& t = transform();
    const Vector3 position = t.position();
    const Vector3 toGoal = destination_ - position;
    const float distance = glm::length(toGoal);
    if (distance <= stoppingDistance || distance <= 1e-6f) return;
    const Vector3 direction = toGoal / distance;
    const float move = std::min(std::max(0.0f, speed) * dt, distance - stoppingDistance);
    velocity_ = direction * (move / dt);
    if (updatePosition) t.SetPosition(position + direction * move);
    const Vector3 flat{direction.x, 0, direction.z};
    if (updateRotation && glm::length(flat) > 1e-6f)
        t.SetRotation(RotateTowards(t.rotation(), LookRotation(glm::normalize(flat)), angularSpeed * dt));
}

void NavMeshAgent::OnEnable() {
    if (auto* system = World::Current().GetSubsystem<NavigationSystem>()) system->Add(*this);
}

void NavMeshAgent::OnDisable() { velocity_ = {0, 0, 0}; }

}  // namespace engine
