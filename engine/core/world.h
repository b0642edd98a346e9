#pragma once
// The World: every live object, the active scene and the objects that survive scene changes, the
// clock, the random source, the routine scheduler, the delayed calls and the subsystems, and the
// frame that drives them. One World is current at a time; the static APIs (Time, Random,
// GameObject::Find, SceneManager, ...) act on it.
//
// One frame, in order:
//   time advances; subsystems' BeginFrame
//   first updates (Start) of components enabled since the last frame
//   physics steps: per step FixedUpdate, then each subsystem's PhysicsStep (step + contacts)
//   first updates of components enabled during the physics steps
//   Update; due delayed calls and waiting routines; subsystems' AfterUpdate; LateUpdate
//   the immediate-mode UI pass (OnGUI); subsystems' Render; end-of-frame routines
//   destruction of the objects destroyed this frame; the scene load requested this frame
//   subsystems' EndFrame
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"

namespace engine {

class SceneManagerState;

struct Scene {
    std::string name;
    std::string path;
    int buildIndex = -1;
    std::vector<GameObject*> roots;
    // Template objects of the scene: never active, copied with Instantiate. Found as "@Name".
    std::vector<GameObject*> templates;
    bool persistent = false;  // the scene of the objects that survive scene changes
};

class World {
public:
    explicit World(uint32_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    // --- the frame ---------------------------------------------------------------------------
    void Frame(float unscaledDeltaTime = 1.0f / 60.0f);
    void RunFrames(int count, float unscaledDeltaTime = 1.0f / 60.0f);
    void NotifyPause(bool paused);
    // Sends OnApplicationQuit to every active component and the subsystems (once).
    void NotifyQuit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    Clock& clock() { return clock_; }
    RandomSource& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    HandleTable& handles() { return handles_; }

    // --- objects -----------------------------------------------------------------------------
    // A new object: a root of `scene` (the active scene by default) or a child of `parent`.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
    // Destroyed at the end of this frame (or after `delay` seconds of scaled time), children with it.
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    // A deep copy of `original` (children, components and their field values; references that
    // point inside the original point inside the copy). Named "<name>(Clone)", placed under
    // `parent` (or at the root of the active scene), then woken if active.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    void DontDestroyOnLoad(GameObject* object);

    // The object at `path` ("Canvas/Menu/Play": a root by name, then children by name) in the
    // active scene or among the survivors, inactive objects included; nullptr when none.
    GameObject* ObjectAtPath(std::string_view path);

    // Every object of the loaded scenes (active scene, then survivors), depth-first, in order.
    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = false);
    template <class T>
    T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // --- scenes ------------------------------------------------------------------------------
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Replaces the active scene now: destroys its objects (OnDisable, OnDestroy), keeps survivors.
    // Used by the scene loader; game code goes through SceneManager.
    std::unique_ptr<Scene> SwapActiveScene(std::unique_ptr<Scene> next);
    // A holder for objects under construction (scene loads): not part of any loaded scene.
    Scene& stagingScene() { return *staging_; }
    // Wakes the roots of the active scene that were just moved in (Awake/OnEnable, in order).
    void ActivateScene(Scene& scene);
    // Destroys an object and its children at once, without callbacks (a failed load's leftovers).
    void DiscardImmediately(GameObject* object);
    // Runs at the end of the frame, after destruction (the scene manager's load step).
    void SetSceneLoadStep(std::function<void()> step) { sceneLoadStep_ = std::move(step); }

    // --- move channels ---------------------------------------------------------------------
    // Subsystems that mirror placements (the physics worlds) open a channel and, when they need to,
    // take the objects whose transform changed (local placement or parent) or whose layer changed
    // since they last took them. A changed transform stands for its subtree: its descendants moved with it. Each object
    // is listed once per channel however often it moved; destroyed ones may be listed (their slots
    // read as empty). Up to 8 channels.
    int OpenMoveChannel();
    void TakeMoved(int channel, std::vector<SlotId>& out);
    void NoteMoved(Transform& t) {
        const uint8_t missing = static_cast<uint8_t>(openMoveChannels_ & ~t.queuedIn_);
        if (missing) QueueMoved(t, missing);
    }
    void NoteMoved(Transform& t, int skipChannel) {
        const uint8_t skip = skipChannel >= 0 ? static_cast<uint8_t>(1u << skipChannel) : 0;
        const uint8_t missing = static_cast<uint8_t>(openMoveChannels_ & ~t.queuedIn_ & ~skip);
        if (missing) QueueMoved(t, missing);
    }

    // --- subsystems --------------------------------------------------------------------------
    template <class T>
    T* GetSubsystem() {
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- used by GameObject and Component ------------------------------------------------------
    void OnComponentAdded(Component& c);
    void SetObjectActive(GameObject& o, bool active);
    void SetComponentEnabled(Component& c, bool enabled);
    void Reparent(GameObject& o, Transform* newParent);
    void StopRoutinesOf(Component& c);
    void QueueInvoke(Component& c, std::string op, float delay, float repeatRate);
    void CancelInvokes(Component& c, const std::string* op);
    bool IsInvoking(const Component& c, const std::string& op) const;
    size_t liveObjectCount() const;

private:
    struct Invocation {
        double due;
        uint64_t seq;
        SlotId target;
        std::string op;
        float repeatRate;  // < 0: once
        bool operator>(const Invocation& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct DelayedDestroy {
        double due;
        uint64_t seq;
        SlotId target;
        bool operator>(const DelayedDestroy& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    enum List { kUpdate, kFixed, kLate, kGui, kListCount };

    void Activate(GameObject& o);
    void Deactivate(GameObject& o);
    void Enable(Component& c);
    void Disable(Component& c);
    void RunStarts();
    template <List which, void (Component::*hook)()>
    void RunList();
    void AddToLists(Component& c);
    void RemoveFromLists(Component& c);
    void CompactList(List which);
    void RunInvokes();
    void RunDestruction();
    void DestroyNow(GameObject& o);
    void FreeObject(GameObject* o);
    void DetachFromParentOrScene(GameObject& o);
    void MarkDestroying(GameObject& o);
    GameObject* CopyDetached(const GameObject& original);
    GameObject* CopyTree(const GameObject& from, Transform* parent, Scene* scene, RemapTable& map,
                         std::vector<std::pair<Component*, const Component*>>& copies);
    void SetSceneRecursive(GameObject& o, Scene* scene);
    bool ParentActive(const GameObject& o) const;

    void QueueMoved(Transform& t, uint8_t channels);

    HandleTable handles_;
    uint8_t openMoveChannels_ = 0;
    std::vector<SlotId> moved_[8];
    Clock clock_;
    RandomSource random_;
    Scheduler scheduler_;
    std::unique_ptr<Scene> active_, persistent_, staging_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<Component*> lists_[kListCount];
    size_t listHoles_[kListCount] = {};
    int listIterating_ = 0;
    std::vector<SlotId> pendingStarts_;
    std::vector<SlotId> pendingDestroyObjects_, pendingDestroyComponents_;
    std::priority_queue<Invocation, std::vector<Invocation>, std::greater<Invocation>> invokes_;
    std::priority_queue<DelayedDestroy, std::vector<DelayedDestroy>, std::greater<DelayedDestroy>> delayedDestroys_;
    uint64_t seq_ = 0;
    std::function<void()> sceneLoadStep_;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    World* previous_ = nullptr;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            if (found) return;
            for (const auto& c : o.components()) {
                if (auto* t = dynamic_cast<T*>(c.get()); t && (includeInactive || t->enabled())) {
                    found = t;
                    return;
                }
            }
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& o) {
            for (const auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && (includeInactive || t->enabled())) out.push_back(t);
        },
        includeInactive);
    return out;
}

// The game-facing forms, on the current World.
inline void Destroy(GameObject* object, float delay = 0) { World::Current().Destroy(object, delay); }
inline void Destroy(Component* component) { World::Current().Destroy(component); }
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}
inline GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
inline void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
