/*
 * Steps one scene through 360 fixed frames and retells its log as timed transcript lines. Probes
 * in the scene log contacts and called operations under a shared prefix; after each frame
 * RunShowcase picks out those lines and hands them to the caller's sink. Clearing the log before
 * the load lets reading start at index 0.
 */
#include "app/showcase.h"

#include <cstdio>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/snapshot.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "game/rounds/Events/RoundEvents.h"
#include "game/rounds/Events/RoundStartEvent.h"
#include "game/rounds/Round.h"

namespace hallpass::app {
namespace {

// Reports what reaches it: contacts, animation events, event-list calls. On the runner it sends
// the agent to `destination`; on the gate it opens `door` when the player passes.
class ShowcaseProbe : public engine::Component {
public:
    engine::Vector3 destination{0, 0, 0};
    engine::Ref<engine::Animator> door;

    void Start() override {
        // A zero destination counts as unset, so no agent can be sent to the exact origin.
        if (auto* agent = GetComponent<engine::NavMeshAgent>(); agent && destination != engine::Vector3{0, 0, 0})
            agent->SetDestination(destination);
    }
    void OnTriggerEnter(engine::Collider& other) override {
        Announce(name() + ": trigger enter with " + other.gameObject().name());
        if (door && other.CompareTag("Player")) door->SetTrigger("open");
    }
    void OnTriggerExit(engine::Collider& other) override { Announce(name() + ": trigger exit with " + other.gameObject().name()); }
    // RunShowcase finds these lines by the prefix and cuts off its 10 characters, so both places
    // must change together.
    void Announce(std::string text) { engine::Log::Info("showcase: " + text); }
};

std::string At() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", engine::Time::time());
    return buf;
}

}  // namespace

int RunShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line) {
    engine::World world;
    engine::Log::Clear();
    if (auto err = engine::SceneManager::LoadSceneFromFile("scenes/showcase.json")) {
        line("showcase: " + *err);
        return 1;
    }
    line("scene scenes/showcase.json: a runner walks (navigation agent) through a trigger gate (3D physics);");
    line("the gate opens a door (animator trigger) whose animation calls back at set times; a round event");
    line("raised on the bus reaches a listener component, whose event list calls into the scene");
    size_t shown = 0;
    // Has to run right after a frame, since At() gives the time of printing, not of logging. The
    // index also passes lines without the prefix, so none is examined twice.
    auto flush = [&] {
        const auto& lines = engine::Log::Lines();
        for (; shown < lines.size(); ++shown)
            if (lines[shown].text.rfind("showcase: ", 0) == 0) line("  " + At() + "  " + lines[shown].text.substr(10));
    };
    bool snapped = false, snapFailed = false;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        world.Frame(1.0f / 60.0f);
        flush();
        engine::GameObject* runner = engine::GameObject::Find("Runner");
        if (!snapped && runner && runner->transform().position().x >= 5.0f && engine::Snapshot::Available()) {
            // Set before the write, so a failed picture is not retried every frame; it makes the
            // exit code 1 instead. Where snapshots are unavailable, the picture is skipped without
            // an error.
            snapped = true;
            const auto file = outDir / "15-showcase-runner-in-gate.png";
            if (auto err = engine::Snapshot::Write(file)) {
                line("  snapshot: " + *err);
                snapFailed = true;
            } else {
                line("  snapshot: " + file.string());
            }
        }
        // Index 300 is the 301st step, leaving 59 frames for whatever the event sets off. The
        // extra flush stamps its immediate lines with this frame's time, not the next one's.
        if (frame == 60 * 5) {
            RoundManager::Round round;
            RoundManager::Events::RoundEvents::Instance().Raise(RoundManager::Events::RoundStartEvent(&round));
            flush();
        }
    }
    // Stopping short of the destination is only reported; it does not change the exit code.
    if (engine::GameObject* runner = engine::GameObject::Find("Runner")) {
        const engine::Vector3 p = runner->transform().position();
        char buf[64];
        std::snprintf(buf, sizeof buf, "runner stopped at x = %.2f (destination 11)", p.x);
        line(std::string("  ") + buf);
    }
    return snapFailed ? 1 : 0;
}

}  // namespace hallpass::app

using hallpass::app::ShowcaseProbe;
HALLPASS_COMPONENT(ShowcaseProbe, "ShowcaseProbe") {
    type.Field("destination", &ShowcaseProbe::destination)
        .Field("door", &ShowcaseProbe::door)
        .Op("Announce", &ShowcaseProbe::Announce);
}
