/*
 * Runs the life of objects and components: creation, waking, per-frame hooks, delayed calls, scene
 * changes, copying and destruction. Frame drives it in a fixed order, and game callbacks may
 * change the world at nearly any point, so loops index live vectors, copy them first, or hold
 * slots and resolve them again. Destroy only marks and queues; RunDestruction sends the callbacks
 * and frees memory later in the frame. The per-frame lists keep null holes until no loop is
 * running over them. Copies are assembled in the staging scene, where nothing wakes, and Reparent
 * brings them into a loaded one.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/load_context.h"
#include "engine/core/log.h"
#include "engine/core/type_info.h"

namespace engine {
namespace {
World* current = nullptr;
// The objects a destruction pass has destroyed so far, still listed under their parent or scene:
// their handles are gone, their list entries and memory go together at the end of the pass.
thread_local std::vector<GameObject*>* passReleased = nullptr;

// The position of `item` in `list`, looked for from `hint` out: removals only move entries towards
// the front, so down first. list.size() when it is not there.
template <class T>
size_t FindNear(const std::vector<T*>& list, const T* item, size_t hint) {
    const size_t n = list.size();
    // Here 0 is also list.size(), so an empty list reads as not found.
    if (n == 0) return 0;
    hint = std::min(hint, n - 1);
    // With hint 5 and two earlier entries removed, the item sits at 3 and is met on the third
    // look: 5, 4, 3. The second loop covers entries above the hint.
    for (size_t i = hint + 1; i-- > 0;)
        if (list[i] == item) return i;
    for (size_t i = hint + 1; i < n; ++i)
        if (list[i] == item) return i;
    return n;
}

// Drops the entries at `positions` (sorted, distinct) keeping the order of the rest: one pass
// from the first of them, over pointers only.
template <class T>
void EraseAt(std::vector<T*>& list, const std::vector<size_t>& positions) {
    if (positions.empty()) return;
    // For a, b, c, d, e and positions 1 and 3, w starts at 1, c moves to 1, e moves to 2, and the
    // list is cut to a, c, e.
    size_t w = positions.front(), k = 0;
    for (size_t r = positions.front(); r < list.size(); ++r) {
        if (k < positions.size() && positions[k] == r) {
            ++k;
            continue;
        }
        list[w++] = list[r];
    }
    list.resize(w);
}
}

World& World::Current() {
    assert(current && "no World is current: create an engine::World first");
    return *current;
}
World* World::TryCurrent() { return current; }
namespace detail {
// Shortcuts to parts of the current world. The constructor and destructor of World set them
// together with current, and the three must change together.
Scheduler* currentScheduler = nullptr;
NextFrameQueue* currentNextFrame = nullptr;
}

namespace detail {
// Slots are looked up in whichever world is current, so without one they resolve to null.
void* ResolveSlot(SlotId id, SlotKind kind) { return current ? current->handles().Get(id, kind) : nullptr; }
SlotId SlotOf(const GameObject* object) { return object ? object->slot() : SlotId{}; }
SlotId SlotOf(const Component* component) { return component ? component->slot() : SlotId{}; }
GameObject* ObjectOfTransform(const Transform* transform) { return transform ? &transform->gameObject() : nullptr; }
// Unlike its neighbours this one has no null check: object must not be null.
Transform* TransformOfObject(GameObject* object) { return &object->transform(); }
}  // namespace detail

World::World(uint32_t seed) : random_(seed) {
    // Worlds nest: the newer one becomes current and remembers the one before, which its
    // destructor puts back. That relies on worlds ending in the reverse order of their creation.
    previous_ = current;
    // Set before the subsystems are made, so their factories already find this world through
    // Current.
    current = this;
    detail::currentScheduler = &scheduler_;
    detail::currentNextFrame = &scheduler_.nextFrameQueue();
    active_ = std::make_unique<Scene>();
    active_->name = "Untitled";
    persistent_ = std::make_unique<Scene>();
    persistent_->name = "DontDestroyOnLoad";
    persistent_->persistent = true;
    staging_ = std::make_unique<Scene>();
    staging_->name = "(staging)";
    auto kinds = SubsystemKinds();
    // Sorts a copy, leaving the shared list alone; kinds with equal order keep the sequence they
    // have in that list.
    std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    for (const auto& kind : kinds) subsystems_.push_back(kind.make(*this));
}

World::~World() {
    // The world ending is the application ending: everything still alive gets OnDisable and
    // OnDestroy, so components registered with process-wide services take themselves out.
    for (Scene* s : {active_.get(), persistent_.get()}) {
        for (GameObject* r : s->roots) {
            if (!r->destroying_) MarkDestroying(*r);
            // A root destroyed earlier may now be queued twice. The second entry does nothing,
            // because the first one has removed its handle.
            pendingDestroyObjects_.push_back(r->slot_);
        }
    }
    RunDestruction();
    scheduler_.StopAll();
    for (Scene* s : {active_.get(), persistent_.get(), staging_.get()}) {
        // What is left, such as templates and staged copies, is freed without callbacks. The lists
        // are copied because FreeObject does not take a root out of its scene, so the originals
        // keep stale pointers until they are cleared below.
        auto roots = s->roots;
        for (GameObject* o : roots) FreeObject(o);
        auto templates = s->templates;
        for (GameObject* o : templates) FreeObject(o);
        s->roots.clear();
        s->templates.clear();
    }
    // Subsystems go while this world is still current, so their destructors can still reach it.
    subsystems_.clear();
    current = previous_;
    detail::currentScheduler = previous_ ? &previous_->scheduler_ : nullptr;
    detail::currentNextFrame = previous_ ? &previous_->scheduler_.nextFrameQueue() : nullptr;
}

// --- the frame -------------------------------------------------------------------------------------

void World::Frame(float dt) {
    Clock& c = clock_;
    c.unscaledDeltaTime = dt;
    // The cap applies before the scale. With a maximum of 0.1 and a scale of 2, a frame of 0.5
    // seconds advances game time by 0.2, while the unscaled clocks advance by the full 0.5.
    c.deltaTime = std::min(dt, c.maximumDeltaTime) * c.timeScale;
    c.frameCount += 1;
    c.time += c.deltaTime;
    c.unscaledTime += dt;
    c.realtimeSinceStartup += dt;
    scheduler_.SetClock(c.time, c.realtimeSinceStartup, c.frameCount);

    for (auto& s : subsystems_) s->BeginFrame();
    RunStarts();

    if (c.timeScale > 0) {
        c.fixedAccumulator += c.deltaTime;
        const float frameDelta = c.deltaTime;
        // Runs as many whole steps as fit and carries the rest over: with steps of 0.02, a frame
        // of 0.05 runs two and leaves 0.01. The small tolerance lets a step run when rounding left
        // the sum just short.
        while (c.fixedAccumulator >= c.fixedDeltaTime - 1e-7) {
            c.fixedAccumulator -= c.fixedDeltaTime;
            c.inFixedStep = true;
            // During a step deltaTime reads as the fixed step, so code shared with Update works in
            // both; the frame's own value returns after each step.
            c.deltaTime = c.fixedDeltaTime;
            RunList<kFixed, &Component::FixedUpdate>();
            for (auto& s : subsystems_) s->PhysicsStep(c.fixedDeltaTime);
            c.fixedTime += c.fixedDeltaTime;
            c.inFixedStep = false;
            c.deltaTime = frameDelta;
        }
    }
    // Components that appeared during the fixed steps get Start here, before the first Update of
    // this frame.
    RunStarts();

    RunList<kUpdate, &Component::Update>();
    RunInvokes();
    scheduler_.RunRoutinePhase(c.time, c.realtimeSinceStartup, c.frameCount);
    for (auto& s : subsystems_) s->AfterUpdate();
    RunList<kLate, &Component::LateUpdate>();
    RunList<kGui, &Component::OnGUI>();
    for (auto& s : subsystems_) s->Render();
    scheduler_.RunEndOfFramePhase();
    // Destroyed objects are gone before a scene load step begins, so the step does not meet them.
    RunDestruction();
    if (sceneLoadStep_) sceneLoadStep_();
    RunDestruction();  // what OnDestroy/Awake of the load destroyed
    for (auto& s : subsystems_) s->EndFrame();
}

void World::RunFrames(int count, float dt) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame(dt);
}

void World::RunStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<SlotId> batch;
        // The queue is swapped out because Start may queue more components. The outer loop goes on
        // until none are left, so something created in a Start gets its own Start in this same
        // call.
        batch.swap(pendingStarts_);
        for (SlotId id : batch) {
            auto* comp = static_cast<Component*>(handles_.Get(id, SlotKind::Component));
            if (!comp) continue;
            comp->startQueued_ = false;
            // A component disabled while it waited is skipped, not lost: startQueued_ is already
            // clear, so the next Enable queues it again.
            if (comp->started_ || !comp->enabledInWorld_ || comp->destroying_ || comp->object_->destroying_) continue;
            comp->started_ = true;
            comp->Start();
            // Start may have disabled or destroyed the component, hence the second test. If it was
            // disabled and enabled again it is already listed, and AddToLists leaves it alone.
            if (comp->enabledInWorld_ && !comp->destroying_ && !comp->object_->destroying_) AddToLists(*comp);
        }
    }
}

template <World::List which, void (Component::*hook)()>
void World::RunList() {
    // A hook may append to this list and make it reallocate, so entries are read by index through
    // the vector, not by iterator.
    auto& list = lists_[which];
    const size_t n = list.size();  // components enabled during the loop wait for the next frame
    // A count rather than a flag: should a hook start another list loop, compaction waits for the
    // outermost one, as moving entries under a running index would skip some.
    ++listIterating_;
    for (size_t i = 0; i < n; ++i) {
        if (Component* c = list[i]) (c->*hook)();
    }
    --listIterating_;
    // The loops skip holes, so a list is compacted only once they are a fair part of it: one
    // destroyed or disabled component does not cost a pass over every other.
    if (listIterating_ == 0) {
        for (int l = 0; l < kListCount; ++l)
            if (listHoles_[l] > 64 && listHoles_[l] * 4 > lists_[l].size()) CompactList(static_cast<List>(l));
    }
}

void World::CompactList(List which) {
    auto& list = lists_[which];
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        // listIndex_ must follow each move, because RemoveFromLists uses it to write straight into
        // the list.
        list[r]->listIndex_[which] = static_cast<int32_t>(w);
        list[w++] = list[r];
    }
    list.resize(w);
    listHoles_[which] = 0;
}

void World::RunInvokes() {
    // Repeating calls are set aside and pushed back after the loop, so each runs at most once per
    // frame even when several of its intervals have passed.
    std::vector<Invocation> repeat;
    while (!invokes_.empty() && invokes_.top().due <= clock_.time + 1e-9) {
        Invocation inv = invokes_.top();
        invokes_.pop();
        auto* comp = static_cast<Component*>(handles_.Get(inv.target, SlotKind::Component));
        if (!comp || comp->destroying_ || comp->object_->destroying_) continue;
        if (inv.op.empty()) continue;  // cancelled
        // Delayed calls carry no argument. An operation taking an object gets an empty reference,
        // while one taking an int, float, string or bool is refused by Fit with a logged error.
        comp->type().Call(*comp, inv.op, Value{});
        if (inv.repeatRate >= 0) {
            // The next due time counts from the last due time, not from now, so frame timing does
            // not add drift. A rate of 0 becomes 0.0001, and a negative rate means a single call.
            inv.due += std::max(inv.repeatRate, 1e-4f);
            inv.seq = seq_++;
            repeat.push_back(std::move(inv));
        }
    }
    for (auto& r : repeat) invokes_.push(std::move(r));
}

void World::NotifyPause(bool paused) {
    ForEachObject([&](GameObject& o) {
        // The size is read on every round, since a callback may add components.
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            if (c->enabledInWorld_ && !c->destroying_) c->OnApplicationPause(paused);
        }
    });
    for (auto& s : subsystems_) s->ApplicationPause(paused);
}

void World::NotifyQuit() {
    if (quitNotified_) return;
    // Set before the callbacks, so a call to NotifyQuit from within one returns at once.
    quitNotified_ = true;
    ForEachObject([&](GameObject& o) {
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            if (c->enabledInWorld_ && !c->destroying_) c->OnApplicationQuit();
        }
    });
    for (auto& s : subsystems_) s->ApplicationQuit();
}

// --- objects ---------------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent, Scene* scene) {
    auto* o = new GameObject(std::move(name));
    o->slot_ = handles_.Add(o, SlotKind::Object);
    if (parent) {
        o->scene_ = parent->gameObject().scene_;
        o->listHint_ = static_cast<uint32_t>(parent->children_.size());
        parent->children_.push_back(&o->transform_);
        o->transform_.parent_ = parent;
    } else {
        Scene* s = scene ? scene : active_.get();
        o->scene_ = s;
        o->listHint_ = static_cast<uint32_t>(s->roots.size());
        s->roots.push_back(o);
    }
    o->activeInHierarchy_ = o->activeSelf_ && ParentActive(*o);
    return o;
}

bool World::ParentActive(const GameObject& o) const {
    if (o.transform_.parent_) return o.transform_.parent_->gameObject().activeInHierarchy_;
    // A root counts as active only in the active or persistent scene. This is what keeps a copy in
    // staging asleep, whatever its own activeSelf_ says.
    return o.scene_ == active_.get() || o.scene_ == persistent_.get();
}

void World::OnComponentAdded(Component& c) {
    c.slot_ = handles_.Add(&c, SlotKind::Component);
    GameObject& o = *c.object_;
    // On an inactive object Awake is put off until Activate reaches the component.
    if (o.activeInHierarchy_ && !o.destroying_) {
        // Set before the call, so an activation triggered from inside Awake does not run Awake a
        // second time.
        c.awoken_ = true;
        c.Awake();
        if (c.enabled_ && o.activeInHierarchy_ && !c.enabledInWorld_) Enable(c);
    }
}

void World::AddToLists(Component& c) {
    const uint32_t hooks = c.type_->hooks;
    // The entry at l decides who joins lists_[l], so this order must match the List values that
    // RunList is given.
    const uint32_t bits[kListCount] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate, kHookOnGUI};
    for (int l = 0; l < kListCount; ++l) {
        if (!(hooks & bits[l]) || c.listIndex_[l] >= 0) continue;
        c.listIndex_[l] = static_cast<int32_t>(lists_[l].size());
        lists_[l].push_back(&c);
    }
}

void World::RemoveFromLists(Component& c) {
    for (int l = 0; l < kListCount; ++l) {
        if (c.listIndex_[l] < 0) continue;
        // The entry becomes a hole instead of being erased: a loop in progress keeps its position
        // and the listIndex_ of other components stays right. An index of -1 means not listed,
        // which makes a second call harmless.
        lists_[l][c.listIndex_[l]] = nullptr;
        c.listIndex_[l] = -1;
        ++listHoles_[l];
    }
}

void World::Enable(Component& c) {
    c.enabledInWorld_ = true;
    // The per-frame lists hold started components only, so the loops test nothing but presence.
    if (c.started_) AddToLists(c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.push_back(c.slot_);
    }
    // OnEnable comes last, after the flags and queues are settled, so a component that disables
    // itself there is undone cleanly by Disable.
    c.OnEnable();
}

void World::Disable(Component& c) {
    c.enabledInWorld_ = false;
    RemoveFromLists(c);
    // Also tried here because components can be disabled outside the list loops, where RunList
    // would not notice the holes until its next run.
    if (listIterating_ == 0) {
        for (int l = 0; l < kListCount; ++l)
            if (listHoles_[l] > 64 && listHoles_[l] * 4 > lists_[l].size()) CompactList(static_cast<List>(l));
    }
    c.OnDisable();
}

void World::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    // enabled_ is the component's own setting, enabledInWorld_ whether it takes part now. On an
    // inactive object only the setting changes, and Activate reads it later.
    c.enabled_ = enabled;
    if (c.destroying_ || !c.object_->activeInHierarchy_) return;
    if (enabled && !c.enabledInWorld_) {
        Enable(c);
    } else if (!enabled && c.enabledInWorld_) {
        Disable(c);
    }
}

void World::SetObjectActive(GameObject& o, bool active) {
    if (o.activeSelf_ == active) return;
    o.activeSelf_ = active;
    // Under an inactive parent only activeSelf_ changes; Activate on the parent will pick it up.
    if (!ParentActive(o)) return;
    if (active) {
        Activate(o);
    } else {
        Deactivate(o);
    }
}

void World::Activate(GameObject& o) {
    if (!o.activeSelf_ || o.activeInHierarchy_ || o.destroying_) return;
    o.activeInHierarchy_ = true;
    // Callbacks may add components, deactivate this object or re-parent children: re-check as we go.
    for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
        Component& c = *o.components_[i];
        if (c.destroying_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.enabledInWorld_ && o.activeInHierarchy_ && !c.destroying_) Enable(c);
    }
    if (!o.activeInHierarchy_) return;
    std::vector<ObjectRef> children;
    // Held as references because Awake or OnEnable of an earlier child may destroy or move a later
    // one; the loop below then sees an empty reference or another parent and skips it.
    for (Transform* t : o.transform_.children_) children.emplace_back(&t->gameObject());
    for (auto& child : children) {
        GameObject* ch = child.get();
        if (ch && ch->transform_.parent_ == &o.transform_ && o.activeInHierarchy_) Activate(*ch);
    }
}

void World::Deactivate(GameObject& o) {
    if (!o.activeInHierarchy_) return;
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.enabledInWorld_) Disable(c);
        // Routines stop even for components that were already disabled. Disabling a component
        // alone does not stop its routines; deactivating its object does.
        StopRoutinesOf(c);
    }
    std::vector<ObjectRef> children;
    for (Transform* t : o.transform_.children_) children.emplace_back(&t->gameObject());
    for (auto& child : children)
        if (GameObject* ch = child.get()) Deactivate(*ch);
}

void World::StopRoutinesOf(Component& c) {
    // The list is taken off the component before stopping, so changes made to it while a routine
    // is torn down do not disturb this loop.
    auto routines = std::move(c.routines_);
    c.routines_.clear();
    for (RoutineId id : routines) scheduler_.Stop(id);
}

void World::Reparent(GameObject& o, Transform* newParent) {
    // Compared with the state after the move, so callbacks run only if the move changes whether
    // the object is active. A staged copy was inactive, which is how Instantiate wakes it.
    const bool wasActive = o.activeInHierarchy_;
    NoteMoved(o.transform_);
    DetachFromParentOrScene(o);
    if (newParent) {
        o.listHint_ = static_cast<uint32_t>(newParent->children_.size());
        newParent->children_.push_back(&o.transform_);
        o.transform_.parent_ = newParent;
        SetSceneRecursive(o, newParent->gameObject().scene_);
    } else {
        // An object leaving its parent stays in its scene, except from staging, where it enters
        // the active scene instead.
        Scene* s = o.scene_ && o.scene_ != staging_.get() ? o.scene_ : active_.get();
        o.listHint_ = static_cast<uint32_t>(s->roots.size());
        s->roots.push_back(&o);
        SetSceneRecursive(o, s);
    }
    const bool nowActive = o.activeSelf_ && ParentActive(o);
    if (nowActive && !wasActive) {
        Activate(o);
    } else if (!nowActive && wasActive) {
        Deactivate(o);
    }
}

// Leaves scene_ as it was, because Reparent still reads it to choose a root list. Roots are
// searched before templates.
void World::DetachFromParentOrScene(GameObject& o) {
    auto drop = [&](auto& list, const auto* item) {
        const size_t at = FindNear(list, item, o.listHint_);
        if (at == list.size()) return false;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    };
    if (Transform* p = o.transform_.parent_) {
        drop(p->children_, &o.transform_);
        o.transform_.parent_ = nullptr;
    } else if (o.scene_) {
        if (!drop(o.scene_->roots, &o)) drop(o.scene_->templates, &o);
    }
}

void World::SetSceneRecursive(GameObject& o, Scene* scene) {
    o.scene_ = scene;
    for (Transform* t : o.transform_.children_) SetSceneRecursive(t->gameObject(), scene);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject& root = object->transform_.root().gameObject();
    // Tested before the parent check, so a child of an already persistent root returns without a
    // warning.
    if (root.scene_ == persistent_.get()) return;
    if (object->transform_.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->name() + "' keeps its scene");
        return;
    }
    DetachFromParentOrScene(root);
    root.listHint_ = static_cast<uint32_t>(persistent_->roots.size());
    persistent_->roots.push_back(&root);
    // No activation is needed for a root from the active scene, because ParentActive treats both
    // scenes alike.
    SetSceneRecursive(root, persistent_.get());
}

void World::MarkDestroying(GameObject& o) {
    o.destroying_ = true;
    for (auto& c : o.components_) {
        RemoveFromLists(*c);  // no more updates; OnDisable still comes at the end of the frame
        StopRoutinesOf(*c);
        // Its pending delayed calls stay queued and are dropped when due (RunInvokes skips a
        // destroyed target): cancelling each here would rebuild the whole queue per component.
    }
    for (Transform* t : o.transform_.children_) MarkDestroying(t->gameObject());
}

void World::Destroy(GameObject* object, float delay) {
    // Marking covers the whole subtree, so destroying a child after its ancestor does nothing
    // more.
    if (!object || object->destroying_) return;
    if (delay > 0) {
        // Only the slot is queued and the object is not marked yet: it keeps running, and can be
        // destroyed sooner. The delay follows scaled game time.
        delayedDestroys_.push({clock_.time + delay, seq_++, object->slot_});
        return;
    }
    MarkDestroying(*object);
    pendingDestroyObjects_.push_back(object->slot_);
}

void World::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    RemoveFromLists(*component);
    StopRoutinesOf(*component);  // its delayed calls are dropped when due, as for an object
    pendingDestroyComponents_.push_back(component->slot_);
}

void World::RunDestruction() {
    // The end of a pass: the released objects leave their lists and memory together.
    auto dropReleased = [this](std::vector<GameObject*>& released) {
        if (released.empty()) return;
        // A released object's handle is gone; a listed object with no handle was released in this pass.
        auto gone = [this](const GameObject* g) { return !handles_.Valid(g->slot_); };
        // The topmost released object of each subtree. If a child and then its parent were
        // destroyed in one pass both are in released, but only the parent lands here, so the child
        // is freed once.
        std::vector<GameObject*> tops;
        // Each list the released objects leave, with their places in it: found from the objects'
        // hints, so a pass costs what it releases plus the entries behind them, not whole lists.
        struct Place {
            void* list;  // a parent's children (of transforms), or a scene's roots or templates
            bool children;
            size_t at;
            bool operator<(const Place& o) const { return list != o.list ? list < o.list : at < o.at; }
        };
        std::vector<Place> places;
        for (GameObject* o : released) {
            // Under a released ancestor it goes with that ancestor's subtree.
            bool underReleased = false;
            for (Transform* p = o->transform_.parent_; p && !underReleased; p = p->parent_)
                underReleased = gone(p->owner_);
            if (underReleased) continue;
            tops.push_back(o);
            if (Transform* p = o->transform_.parent_) {
                const size_t at = FindNear(p->children_, &o->transform_, o->listHint_);
                if (at < p->children_.size()) places.push_back({&p->children_, true, at});
            } else if (Scene* sc = o->scene_) {
                const size_t at = FindNear(sc->roots, o, o->listHint_);
                if (at < sc->roots.size()) {
                    places.push_back({&sc->roots, false, at});
                } else if (const size_t t = FindNear(sc->templates, o, o->listHint_); t < sc->templates.size()) {
                    places.push_back({&sc->templates, false, t});
                }
            }
        }
        // One order-keeping pass per list, from its first released place. Released in list order
        // (a whole list torn down) they need no sorting.
        if (!std::is_sorted(places.begin(), places.end())) std::sort(places.begin(), places.end());
        std::vector<size_t> positions;
        for (size_t i = 0; i < places.size();) {
            const Place first = places[i];
            positions.clear();
            // After sorting, places in one list are neighbours with rising positions, the order
            // EraseAt needs.
            for (; i < places.size() && places[i].list == first.list; ++i) positions.push_back(places[i].at);
            if (first.children) {
                EraseAt(*static_cast<std::vector<Transform*>*>(first.list), positions);
            } else {
                EraseAt(*static_cast<std::vector<GameObject*>*>(first.list), positions);
            }
        }
        std::function<void(GameObject*)> deleteTree = [&](GameObject* g) {
            // Children are deleted before their parent, while its child list can still be read.
            for (Transform* t : g->transform_.children_) deleteTree(&t->gameObject());
            delete g;
        };
        for (GameObject* o : tops) deleteTree(o);
    };
    while (!delayedDestroys_.empty() && delayedDestroys_.top().due <= clock_.time + 1e-9) {
        SlotId id = delayedDestroys_.top().target;
        delayedDestroys_.pop();
        // Due objects join the pending list below and leave in this same call; one destroyed
        // earlier no longer resolves and is skipped.
        if (auto* o = static_cast<GameObject*>(handles_.Get(id, SlotKind::Object))) Destroy(o);
    }
    // OnDestroy may destroy more: loop until nothing is pending.
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        std::vector<SlotId> comps;
        // Components go before objects. The batch is swapped out, so what OnDisable or OnDestroy
        // queues meanwhile waits for the next round of the loop.
        comps.swap(pendingDestroyComponents_);
        for (SlotId id : comps) {
            auto* c = static_cast<Component*>(handles_.Get(id, SlotKind::Component));
            if (!c) continue;
            if (c->enabledInWorld_) Disable(*c);
            if (c->awoken_) c->OnDestroy();
            GameObject& o = *c->object_;
            // Searched for after the callbacks, since they may have added components and moved the
            // entries. Erasing the entry frees the component, so its handle goes first.
            auto it = std::find_if(o.components_.begin(), o.components_.end(),
                                   [&](const auto& p) { return p.get() == c; });
            handles_.Remove(c->slot_);
            if (it != o.components_.end()) o.components_.erase(it);
        }
        std::vector<SlotId> objects;
        objects.swap(pendingDestroyObjects_);
        std::vector<GameObject*> released;
        // DestroyNow adds to whichever list passReleased points at. The outer one is put back
        // afterwards, so a nested pass does not mix its objects with those of the pass around it.
        std::vector<GameObject*>* outer = std::exchange(passReleased, &released);
        for (SlotId id : objects) {
            if (auto* o = static_cast<GameObject*>(handles_.Get(id, SlotKind::Object))) DestroyNow(*o);
        }
        passReleased = outer;
        dropReleased(released);
    }
}

void World::DestroyNow(GameObject& o) {
    Deactivate(o);  // OnDisable of everything that was enabled
    std::function<void(GameObject&)> notify = [&](GameObject& g) {
        for (size_t i = 0; i < g.components_.size(); ++i) {
            Component& c = *g.components_[i];
            if (c.awoken_) {
                // Cleared so OnDestroy comes once: a child destroyed just before its parent is
                // walked again as part of the parent's subtree.
                c.awoken_ = false;
                c.OnDestroy();
            }
        }
        // Copied because OnDestroy may change the child list. Parents are told before their
        // children.
        std::vector<Transform*> kids = g.transform_.children_;
        for (Transform* t : kids) notify(t->gameObject());
    };
    // Every OnDestroy in the subtree runs before the first handle is removed, so its members can
    // still reach each other through references.
    notify(o);
    // Its handles go now, so references to it and its subtree read as empty and the pass skips
    // them; the list entry waits for the end of the pass, so n siblings cost one sweep of their
    // list instead of n.
    std::function<void(GameObject&)> release = [&](GameObject& g) {
        for (Transform* t : g.transform_.children_) release(t->gameObject());
        for (auto& c : g.components_) {
            StopRoutinesOf(*c);
            RemoveFromLists(*c);
            handles_.Remove(c->slot_);
        }
        handles_.Remove(g.slot_);
    };
    release(o);
    passReleased->push_back(&o);
}

// Frees at once, with neither OnDisable nor OnDestroy, so it does not suit an object whose
// components have woken and expect them.
void World::DiscardImmediately(GameObject* object) {
    if (!object) return;
    DetachFromParentOrScene(*object);
    FreeObject(object);
}

void World::FreeObject(GameObject* o) {
    std::vector<Transform*> kids = o->transform_.children_;
    for (Transform* t : kids) FreeObject(&t->gameObject());
    // Emptied because the pointers in it now lead to freed children.
    o->transform_.children_.clear();
    for (auto& c : o->components_) {
        StopRoutinesOf(*c);
        RemoveFromLists(*c);
        handles_.Remove(c->slot_);
    }
    handles_.Remove(o->slot_);
    delete o;
}

size_t World::liveObjectCount() const { return handles_.LiveCount(); }

// --- move channels -------------------------------------------------------------------------------

int World::OpenMoveChannel() {
    for (int i = 0; i < 8; ++i) {
        if (!(openMoveChannels_ & (1u << i))) {
            // Each channel is one bit of an eight-bit mask, and the lowest free one is given out.
            // With none free the result is -1 where asserts are compiled out.
            openMoveChannels_ |= static_cast<uint8_t>(1u << i);
            return i;
        }
    }
    assert(false && "more than 8 move channels");
    return -1;
}

void World::QueueMoved(Transform& t, uint8_t channels) {
    // The bits record which queues already hold this transform; TakeMoved clears them.
    t.queuedIn_ |= channels;
    for (int i = 0; i < 8; ++i)
        if (channels & (1u << i)) moved_[i].push_back(t.owner_->slot_);
}

void World::TakeMoved(int channel, std::vector<SlotId>& out) {
    out.clear();
    // The cleared vector is swapped in, so the queue goes on with the caller's old storage instead
    // of allocating anew.
    out.swap(moved_[channel]);
    const uint8_t bit = static_cast<uint8_t>(1u << channel);
    // Clearing the bit marks the object as no longer queued in this channel. Slots of destroyed
    // objects stay in out, so the caller must resolve each one.
    for (SlotId id : out)
        if (auto* o = static_cast<GameObject*>(handles_.Get(id, SlotKind::Object))) o->transform_.queuedIn_ &= ~bit;
}

// --- delayed calls -------------------------------------------------------------------------------

void World::QueueInvoke(Component& c, std::string op, float delay, float repeatRate) {
    if (c.destroying_ || c.object_->destroying_) return;
    // An unknown name is reported here, where the caller is known, rather than when the call falls
    // due.
    if (!c.type().FindOp(op)) {
        Log::Error("Invoke: " + c.type().name + " has no operation '" + op + "'");
        return;
    }
    // A negative delay counts as 0, which makes the call due at the next RunInvokes, or in the one
    // now running.
    invokes_.push({clock_.time + std::max(0.0f, delay), seq_++, c.slot_, std::move(op), repeatRate});
}

void World::CancelInvokes(Component& c, const std::string* op) {
    // Invocations live in a heap; cancelled ones are rebuilt without the matching entries.
    if (invokes_.empty()) return;
    std::vector<Invocation> keep;
    while (!invokes_.empty()) {
        Invocation inv = invokes_.top();
        invokes_.pop();
        // A null op matches every queued call of this component.
        if (inv.target == c.slot_ && (!op || inv.op == *op)) continue;
        keep.push_back(std::move(inv));
    }
    for (auto& inv : keep) invokes_.push(std::move(inv));
}

bool World::IsInvoking(const Component& c, const std::string& op) const {
    if (c.destroying_ || c.object_->destroying_) return false;  // its calls are dropped when due
    // The queue shows only its top, so the search pops a copy. The cost grows with all pending
    // calls of the world, not just those of this component.
    auto copy = invokes_;
    while (!copy.empty()) {
        if (copy.top().target == c.slot_ && copy.top().op == op) return true;
        copy.pop();
    }
    return false;
}

// --- finding ---------------------------------------------------------------------------------------

GameObject* World::ObjectAtPath(std::string_view path) {
    const size_t slash = path.find('/');
    // For Canvas/Menu/Play the root name is Canvas and the rest, Menu/Play, is looked up below it.
    // If that fails, the search goes on to further roots of the same name, so duplicates do not
    // hide each other.
    const std::string_view rootName = path.substr(0, slash);
    for (Scene* s : {active_.get(), persistent_.get()}) {
        for (GameObject* r : s->roots) {
            if (r->name_ != rootName || r->destroying_) continue;
            if (slash == std::string_view::npos) return r;
            if (Transform* t = r->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
        }
    }
    return nullptr;
}

void World::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // An inactive object ends the walk for its whole subtree, as nothing below it can be
        // active.
        if (!includeInactive && !o.activeInHierarchy_) return;
        if (!o.destroying_) visit(o);
        for (size_t i = 0; i < o.transform_.children_.size(); ++i) walk(o.transform_.children_[i]->gameObject());
    };
    for (Scene* s : {active_.get(), persistent_.get()}) {
        // Copied because visit may add or remove roots; children are read by index for the same
        // reason.
        auto roots = s->roots;
        for (GameObject* r : roots) walk(*r);
    }
}

// --- scenes ----------------------------------------------------------------------------------------

std::unique_ptr<Scene> World::SwapActiveScene(std::unique_ptr<Scene> next) {
    // Subsystems hear of the unloading while the old objects still exist.
    for (auto& s : subsystems_) s->SceneUnloading();
    for (GameObject* r : active_->roots) {
        if (!r->destroying_) {
            MarkDestroying(*r);
            pendingDestroyObjects_.push_back(r->slot_);
        }
    }
    for (GameObject* t : active_->templates) pendingDestroyObjects_.push_back(t->slot_);
    // Runs before the swap, so OnDisable and OnDestroy still see the old scene as active.
    // Persistent roots are not queued here. The emptied scene goes back to the caller, who owns
    // it.
    RunDestruction();
    std::unique_ptr<Scene> old = std::move(active_);
    active_ = std::move(next);
    // ParentActive compares scene_ with the active scene, so objects loaded under another scene
    // pointer would stay inactive without this.
    for (GameObject* r : active_->roots) SetSceneRecursive(*r, active_.get());
    for (GameObject* t : active_->templates) SetSceneRecursive(*t, active_.get());
    return old;
}

void World::ActivateScene(Scene& scene) {
    auto roots = scene.roots;
    for (GameObject* r : roots) {
        // Activate returns early for an object already marked active, so the flag is reset to make
        // sure Awake and OnEnable run.
        r->activeInHierarchy_ = false;
        if (handles_.Valid(r->slot_)) Activate(*r);
    }
}

// --- copying templates -----------------------------------------------------------------------------

GameObject* World::CopyTree(const GameObject& from, Transform* parent, Scene* scene, RemapTable& map,
                            std::vector<std::pair<Component*, const Component*>>& copies) {
    GameObject* o = CreateObject(from.name_, parent, scene);
    o->activeSelf_ = from.activeSelf_;
    // Cleared whatever CreateObject worked out, so Reparent later sees a change to active and
    // wakes the copy.
    o->activeInHierarchy_ = false;
    o->tag_ = from.tag_;
    o->layer_ = from.layer_;
    o->transform_.localPosition_ = from.transform_.localPosition_;
    o->transform_.localRotation_ = from.transform_.localRotation_;
    o->transform_.localScale_ = from.transform_.localScale_;
    map.Add(from.slot_, o->slot_);
    for (const auto& src : from.components_) {
        if (src->destroying_) continue;
        if (!src->type_->make) {
            Log::Error("Instantiate: component type " + src->type_->name + " cannot be copied");
            continue;
        }
        std::unique_ptr<Component> c = src->type_->make();
        c->type_ = src->type_;
        c->object_ = o;
        c->enabled_ = src->enabled_;
        // Registered directly rather than through OnComponentAdded, which could call Awake before
        // the fields are filled.
        c->slot_ = handles_.Add(c.get(), SlotKind::Component);
        map.Add(src->slot_, c->slot_);
        // Fields wait until the whole tree exists, since they may refer to objects further down.
        // The raw pointers stay good because the components live on the heap.
        copies.emplace_back(c.get(), src.get());
        o->components_.push_back(std::move(c));
    }
    for (Transform* child : from.transform_.children_) CopyTree(child->gameObject(), &o->transform_, scene, map, copies);
    return o;
}

GameObject* World::CopyDetached(const GameObject& original) {
    RemapTable map;
    std::vector<std::pair<Component*, const Component*>> copies;
    // Built outside the loaded scenes: nothing wakes before every field is copied and remapped.
    GameObject* copy = CopyTree(original, nullptr, staging_.get(), map, copies);
    // Only the root is renamed: Door becomes Door(Clone), and a copy of that copy
    // Door(Clone)(Clone).
    copy->name_ = original.name_ + "(Clone)";
    for (auto& [to, from] : copies) {
        for (const auto& f : to->type_->fields) f.copy(*from, *to);
        // By now the map holds every copied object and component, so a reference from the root to
        // a deep child can be redirected. Each component is copied before it is remapped, or the
        // copy would bring the old references back.
        for (const auto& f : to->type_->fields)
            if (f.remap) f.remap(*to, map);
    }
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    GameObject* copy = CopyDetached(original);
    // With no parent the copy leaves staging for the active scene. If it ends up active, Awake and
    // OnEnable have run before this returns.
    Reparent(*copy, parent);  // keeps the template's local placement under the new parent
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    GameObject* copy = CopyDetached(original);
    // Attach asleep, place, then wake, so Awake and OnEnable see the final placement.
    const bool activeSelf = copy->activeSelf_;
    copy->activeSelf_ = false;
    Reparent(*copy, parent);
    copy->transform_.SetPosition(position);
    copy->transform_.SetRotation(rotation);
    // For a template that was itself inactive this changes nothing, and the copy stays asleep.
    SetObjectActive(*copy, activeSelf);
    return copy;
}

}  // namespace engine
