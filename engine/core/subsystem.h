#pragma once
// Engine subsystems (physics, web requests, preference store, animation, rendering, ...) plug into
// the frame through this interface. Each registered kind is created once per World, in registration
// order, and called at fixed moments of the frame:
//
//   BeginFrame      first thing in a frame, after time has advanced (input edges, web polling)
//   PhysicsStep     once per fixed step, after the components' FixedUpdate; a subsystem that
//                   collects contacts dispatches them here, after its own step
//   AfterUpdate     after frame updates, delayed calls and routines, before late updates
//   Render          after late updates and the immediate-mode UI pass
//   EndFrame        last thing in a frame, after destruction and scene loads (commit stores here)
//   SceneUnloading  before the objects of the active scene are destroyed for a scene change
//   ApplicationPause / ApplicationQuit   after the components have been told
//
// Subsystems live as long as their World; they must not keep raw pointers to objects across frames.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame() {}
    virtual void PhysicsStep(float fixedDeltaTime) {}
    virtual void AfterUpdate() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void SceneUnloading() {}
    virtual void ApplicationPause(bool paused) {}
    virtual void ApplicationQuit() {}
};

using SubsystemFactory = std::function<std::unique_ptr<Subsystem>(World&)>;

struct SubsystemKind {
    std::string name;
    int order;  // lower runs first within each phase
    SubsystemFactory make;
};

// The kinds known to the program, filled by SubsystemRegistrar objects at static initialisation.
std::vector<SubsystemKind>& SubsystemKinds();

struct SubsystemRegistrar {
    SubsystemRegistrar(std::string name, int order, SubsystemFactory make) {
        SubsystemKinds().push_back({std::move(name), order, std::move(make)});
    }
};

}  // namespace engine
