#pragma once
// A scene object: name, tag, layer, activity, transform and an ordered list of components.
// Objects come from scene files or from copying a template (Instantiate), and go away through
// Destroy, which takes effect at the end of the frame. Code keeps Ref<GameObject>, not pointers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/value.h"

namespace engine {

class Component;
class TypeInfo;
struct Scene;
namespace detail {
struct BuildAccess;  // the scene loader sets state before anything wakes
}

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // A new empty object at the root of the active scene, active, with an identity transform.
    static GameObject* Create(std::string name = "GameObject");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Also reported to the World's move channels: the physics worlds filter pairs by layer.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs Awake (first time) and OnEnable of the components of every object that
    // becomes active in the hierarchy, in order; deactivating runs OnDisable and stops routines.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    SlotId slot() const { return slot_; }
    // Destroy was called: the object goes away at the end of this frame.
    bool destroying() const { return destroying_; }

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const;
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth-first; inactive objects only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Calls operation `op` on every component of this object that has one (enabled or not); an
    // object without a receiver is fine unless `requireReceiver`. Inactive objects get nothing.
    void SendMessage(std::string_view op, const Value& arg = {}, bool requireReceiver = false);
    // SendMessage to this object and every active descendant.
    void BroadcastMessage(std::string_view op, const Value& arg = {});

    // Across the loaded scenes and the surviving objects; active objects only.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend struct detail::BuildAccess;
    friend class Component;
    explicit GameObject(std::string name);
    void AdoptComponent(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    SlotId slot_{};
    Scene* scene_ = nullptr;
    // Where it sits in the list that holds it (its parent's children, its scene's roots or
    // templates): exact when it was put there; later removals before it move it towards the front.
    uint32_t listHint_ = 0;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/component.h"

namespace engine {

template <class T>
T* GameObject::AddComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    raw->type_ = &TypeInfoOf<T>();
    AdoptComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_.children()) {
        child->gameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (!includeInactive && !o.activeInHierarchy()) continue;
        if (T* found = o.GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
