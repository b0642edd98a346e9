#pragma once
// The base of every component: a piece of behaviour attached to a scene object and called by the
// runtime at fixed moments. Override the hooks you need, as public members.
//
// Lifecycle, per component, in this order:
//   Awake        once, when its object first becomes active in the hierarchy (even if disabled)
//   OnEnable     each time it becomes enabled while its object is active
//   Start        once, at the start of the first frame after it was first enabled, before its
//                first FixedUpdate or Update
//   FixedUpdate  every physics step (0.02 s of scaled time; none while the time scale is 0)
//   Update       every frame;  LateUpdate  after all updates, delayed calls and routines
//   OnDisable    when disabled or its object deactivated, and before OnDestroy
//   OnDestroy    at the end of the frame in which it or its object was destroyed (only if awoken)
// Creation and enable run per component in order while a scene loads or a template is copied.
// An object that is being destroyed gets no further callbacks except OnDisable and OnDestroy.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
namespace detail {
struct BuildAccess;
}

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;
    const TypeInfo& type() const { return *type_; }
    SlotId slot() const { return slot_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledInWorld_; }
    bool CompareTag(std::string_view tag) const;

    // The part a component plays for the physics worlds, which walk every component under each
    // moved object: one byte to test instead of a dynamic_cast per component.
    enum class PhysicsRole : uint8_t { None, Collider2D, Rigidbody2D, Collider3D, Rigidbody3D };
    PhysicsRole physicsRole() const { return physicsRole_; }

    // Lifecycle hooks (see the header comment for when each runs).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts, delivered after the physics step to the components of both objects (enabled or
    // not, as long as the object is active and not being destroyed). A collider that is disabled,
    // deactivated or destroyed ends its pairs at once: its partners get their Exit then, and it
    // gets nothing itself (see engine/physics/collider.h).
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collision& collision) {}
    virtual void OnCollisionExit(Collision& collision) {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(Collision2D& collision) {}
    virtual void OnCollisionExit2D(Collision2D& collision) {}

    // Application notifications, to every active component.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    // The animator's IK pass, for components on an animator's object.
    virtual void OnAnimatorIK(int layerIndex) {}
    // The immediate-mode UI pass, once per frame after late updates, for enabled components.
    virtual void OnGUI() {}

    // Routines: the first step runs inside this call. Refused (logged) on an inactive object.
    Coroutine StartCoroutine(Routine routine);
    // Starts the operation `op` of this component, which must return a Routine.
    Coroutine StartCoroutine(std::string_view op);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Delayed calls of an operation by name, in scaled time. They reach the component even while it
    // is disabled, and die with it.
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view op);
    bool IsInvoking(std::string_view op) const;

    void SendMessage(std::string_view op, const Value& arg = {}, bool requireReceiver = false);

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

private:
    friend class World;
    friend struct detail::BuildAccess;
    friend class GameObject;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    SlotId slot_{};
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledInWorld_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;

protected:
    PhysicsRole physicsRole_ = PhysicsRole::None;  // set by the physics base classes only

private:
    int32_t listIndex_[4] = {-1, -1, -1, -1};
    std::vector<RoutineId> routines_;
    size_t routinesAtLastPrune_ = 0;
};

namespace detail {
template <class T>
constexpr uint32_t HookMaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) m |= kHookOnGUI;
    return m;
}
std::string ReadableTypeName(const std::type_info& t);
}  // namespace detail

// The registry entry of T (a bare one when T was never registered).
template <class T>
TypeInfo& TypeInfoOf() {
    static TypeInfo& info = TypeRegistry::Instance().Of(typeid(T), [](TypeInfo& t) {
        t.name = detail::ReadableTypeName(typeid(T));
        t.hooks = detail::HookMaskOf<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.make = [] { return std::unique_ptr<Component>(new T()); };
    });
    return info;
}

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return object_->GetComponentInParent<T>(includeInactive);
}
}  // namespace engine
