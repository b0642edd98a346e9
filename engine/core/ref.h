#pragma once
// Weak references between objects and components. A Ref never keeps its target alive and reads as
// empty once the target is destroyed, so "if the manager exists" is `if (manager)`. Components keep
// Refs in their fields, never raw pointers; raw pointers returned by lookups are for immediate use.
//
//   Ref<GameObject> panel;        a scene object
//   Ref<Transform> startPoint;    an object, seen through its transform
//   Ref<Image> icon;              a component (any Component subclass)
#include <type_traits>

#include "engine/core/handle.h"

namespace engine {

class GameObject;
class Transform;
class Component;

namespace detail {
// Resolve a slot of the current world; nullptr when there is no world or the slot is dead.
void* ResolveSlot(SlotId id, SlotKind kind);
SlotId SlotOf(const GameObject* object);
SlotId SlotOf(const Component* component);
GameObject* ObjectOfTransform(const Transform* transform);
Transform* TransformOfObject(GameObject* object);
}  // namespace detail

template <class T>
class Ref {
    static constexpr bool kIsObject = std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }

    // Upcasts between component refs and between object/transform refs.
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*> && !kIsObject)
    Ref(const Ref<U>& other) : id_(other.slot()) {}
    template <class U>
        requires(kIsObject && (std::is_same_v<U, GameObject> || std::is_same_v<U, Transform>) &&
                 !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : id_(other.slot()) {}

    void Reset(T* target = nullptr) {
        if (!target) {
            id_ = {};
        } else if constexpr (std::is_same_v<T, GameObject>) {
            id_ = detail::SlotOf(target);
        } else if constexpr (std::is_same_v<T, Transform>) {
            id_ = detail::SlotOf(detail::ObjectOfTransform(target));
        } else {
            id_ = detail::SlotOf(static_cast<const Component*>(target));
        }
    }

    T* get() const {
        if (!id_) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return static_cast<GameObject*>(detail::ResolveSlot(id_, SlotKind::Object));
        } else if constexpr (std::is_same_v<T, Transform>) {
            auto* object = static_cast<GameObject*>(detail::ResolveSlot(id_, SlotKind::Object));
            return object ? detail::TransformOfObject(object) : nullptr;
        } else {
            // A Ref<T> is only ever made from a T (or upcast from a subclass), and the slot's
            // generation guarantees it is still that component.
            return static_cast<T*>(static_cast<Component*>(detail::ResolveSlot(id_, SlotKind::Component)));
        }
    }

    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_ || (!get() && !other.get()); }
    bool operator==(const T* other) const { return get() == other; }

    SlotId slot() const { return id_; }
    static Ref FromSlot(SlotId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

private:
    SlotId id_{};
};

using ObjectRef = Ref<GameObject>;

}  // namespace engine
