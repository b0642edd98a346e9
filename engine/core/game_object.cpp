/*
 * Carries out the scene object operations that need the World or a walk over the component list.
 * Creation and activation pass straight to the current World. Both ways of adding a component end
 * in AdoptComponent, which expects type_ to be set already, since lookups and messages read the
 * type. Searches return raw pointers, null or an empty list when nothing matches.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return World::Current().CreateObject(std::move(name)); }

void GameObject::SetActive(bool active) { World::Current().SetObjectActive(*this, active); }

void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    // TryCurrent lets a layer be set while there is no World to tell.
    if (World* w = World::TryCurrent()) w->NoteMoved(transform_);
}

void GameObject::AdoptComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // The owner and the list entry are in place before the World hears of the component. ref
    // outlives the move because only ownership changes hands.
    ref.object_ = this;
    components_.push_back(std::move(c));
    World::Current().OnComponentAdded(ref);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.make) {
        Log::Error("AddComponent: type " + type.name + " cannot be created");
        return nullptr;
    }
    std::unique_ptr<Component> c = type.make();
    Component* raw = c.get();
    raw->type_ = &type;
    AdoptComponent(std::move(c));
    return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->type().name == typeName) return c.get();
    return nullptr;
}

void GameObject::SendMessage(std::string_view op, const Value& arg, bool requireReceiver) {
    if (!activeInHierarchy_ || destroying_) return;
    bool received = false;
    // An operation may add components and reallocate the list, so the loop goes by index and reads
    // the size again each turn.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroying_ || !c.type().FindOp(op)) continue;
        received = true;
        c.type().Call(c, op, arg);
    }
    if (!received && requireReceiver)
        Log::Error("SendMessage " + std::string(op) + " has no receiver on '" + name_ + "'");
}

void GameObject::BroadcastMessage(std::string_view op, const Value& arg) {
    if (!activeInHierarchy_) return;
    SendMessage(op, arg);
    // Handles are taken after this object's own message and before any child runs. A child
    // destroyed by a sibling's operation then reads as empty and is skipped.
    std::vector<ObjectRef> children;
    for (Transform* t : transform_.children()) children.emplace_back(&t->gameObject());
    for (auto& c : children)
        if (GameObject* o = c.get()) o->BroadcastMessage(op, arg);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    if (isPath) {
        // "Root/Child/Leaf" splits into "Root" and "Child/Leaf". A root without that path does not
        // end the search, as another may share its name.
        const std::string_view rootName = nameOrPath.substr(0, nameOrPath.find('/'));
        const std::string_view rest = nameOrPath.substr(nameOrPath.find('/') + 1);
        World& w = World::Current();
        for (Scene* s : {&w.activeScene(), &w.persistentScene()}) {
            for (GameObject* r : s->roots) {
                if (r->name_ != rootName || !r->activeInHierarchy_) continue;
                if (Transform* t = r->transform_.Find(rest); t && t->gameObject().activeInHierarchy_) return &t->gameObject();
            }
        }
        return nullptr;
    }
    World::Current().ForEachObject([&](GameObject& o) {
        // The callback cannot stop the walk, so the test on found keeps the first match.
        if (!found && o.name_ == nameOrPath) found = &o;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::Current().ForEachObject([&](GameObject& o) {
        if (!found && o.tag_ == tag) found = &o;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::Current().ForEachObject([&](GameObject& o) {
        if (o.tag_ == tag) out.push_back(&o);
    });
    return out;
}

}  // namespace engine
