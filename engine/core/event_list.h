#pragma once
// An event list: ordered bindings, each calling an operation of a component on a target object,
// with an optional constant argument. Buttons, animation events and the listener components of the
// game carry them. In scene data:
//   [{"target": "Canvas/Menu", "component": "mainMenu", "op": "PlayGame"},
//    {"target": "Canvas/Settings", "component": "GameObject", "op": "SetActive", "arg": false}]
// "component" may be left out: the first component of the target with that operation is called.
// "arg" is a number (whole: int, with a point: float), a string, a bool or {"object": "path"}.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace engine {

struct EventBinding {
    ObjectRef target;
    std::string component;  // type name, "GameObject", or empty
    std::string op;
    Value arg;
};

class EventList {
public:
    EventList() = default;
    // Copies carry the bindings of the scene data, not the listeners added by code.
    EventList(const EventList& other) : bindings(other.bindings) {}
    EventList& operator=(const EventList& other) {
        bindings = other.bindings;
        return *this;
    }

    // Calls every binding in order, then every listener added by code. A binding whose target is
    // gone is skipped.
    void Invoke() const;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t size() const { return bindings.size() + listeners_.size(); }

    std::vector<EventBinding> bindings;

private:
    std::vector<std::function<void()>> listeners_;
};

// Calls `op` on `target` as an event binding would: on the named component type ("GameObject" for
// the object's own SetActive), or on the first component that has it. False when nothing took it.
bool CallOperation(GameObject& target, const std::string& component, const std::string& op, const Value& arg);

template <>
struct FieldCodec<EventList> {
    static void Read(const Json& j, EventList& out, LoadContext& ctx);
    static void Remap(EventList& list, const RemapTable& table);
    static void Hash(FieldHasher& h, const EventList& list);
};

// Reads an operation argument ("arg" of a binding, of an animation event or of a script action).
Value ReadValue(const Json& j, LoadContext& ctx, std::function<void(ObjectRef)> onObject);

}  // namespace engine
