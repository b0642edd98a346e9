/*
 * Runs the calls stored in an event list and reads, remaps and hashes those lists. Reading happens
 * in two stages: names and plain arguments are stored at once, while object paths become
 * references in deferred steps that also check that the operation exists. Those steps hold
 * references into the list being filled, so it must stay in place until they have run. Invoking
 * sends each live binding through the same by-name dispatch that other code can call directly,
 * then runs the listeners added by code.
 */
#include "engine/core/event_list.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/type_info.h"

namespace engine {

namespace {
// Takes a call only when both the name and the argument kind match: SetActive with the whole
// number 1 is refused, since no conversion to bool is made.
bool CallObjectOperation(GameObject& target, const std::string& op, const Value& arg) {
    if (op == "SetActive" && std::holds_alternative<bool>(arg)) {
        target.SetActive(std::get<bool>(arg));
        return true;
    }
    return false;
}
}  // namespace

bool CallOperation(GameObject& target, const std::string& component, const std::string& op, const Value& arg) {
    if (component == "GameObject") {
        if (!CallObjectOperation(target, op, arg)) {
            Log::Error("GameObject has no operation '" + op + "' taking " + ValueKindName(arg));
            return false;
        }
        return true;
    }
    // The first match decides the result. With a named type, a second component of that type is
    // never tried, even if the first one's call returns false.
    for (size_t i = 0; i < target.components().size(); ++i) {
        Component& c = *target.components()[i];
        if (!component.empty() && c.type().name != component) continue;
        if (component.empty() && !c.type().FindOp(op)) continue;
        return c.type().Call(c, op, arg);
    }
    // The object's own operation comes last when no type is named, so a component that has its own
    // SetActive takes the call first.
    if (component.empty() && CallObjectOperation(target, op, arg)) return true;
    Log::Error("'" + target.name() + "' has no " + (component.empty() ? "component with operation '" + op + "'"
                                                                       : component + " component for '" + op + "'"));
    return false;
}

void EventList::Invoke() const {
    // Copy first: a call may change this list (a button that rebinds itself).
    const auto bindings_now = bindings;
    for (const auto& b : bindings_now) {
        // Each target is looked up when its turn comes, so an earlier call in the same pass can
        // affect whether a later one still finds its object.
        GameObject* target = b.target.get();
        if (!target) continue;
        CallOperation(*target, b.component, b.op, b.arg);
    }
    // Copied only after the bindings have run: a listener added by a binding is called in this
    // pass, while one added by another listener waits for the next.
    const auto listeners_now = listeners_;
    for (const auto& l : listeners_now) l();
}

// Plain values are returned directly. For an object argument the result is an empty reference, and
// onObject delivers the real one when the deferred step runs, so the caller must give it somewhere
// lasting to store it.
Value ReadValue(const Json& j, LoadContext& ctx, std::function<void(ObjectRef)> onObject) {
    switch (j.type()) {
        case Json::value_t::null: return std::monostate{};
        case Json::value_t::boolean: return j.get<bool>();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return j.get<int>();
        case Json::value_t::number_float: return j.get<float>();
        case Json::value_t::string: return j.get<std::string>();
        case Json::value_t::object: {
            if (j.size() != 1 || !j.contains("object") || !j["object"].is_string())
                ctx.Fail("an object argument is written {\"object\": \"path\"}");
            const std::string path = j["object"].get<std::string>();
            ctx.Defer([path, onObject](LoadContext& c) { onObject(ObjectRef(&ResolvePathOrFail(path, c))); });
            return ObjectRef{};
        }
        default: ctx.Fail(std::string("an argument is a number, string, bool or {\"object\": path}, not ") + JsonKindName(j));
    }
}

void FieldCodec<EventList>::Read(const Json& j, EventList& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail(std::string("expected a list of calls, got ") + JsonKindName(j));
    out.bindings.clear();
    // Sized once before any element is read, because the deferred steps below capture references
    // to elements, and growing the vector later could move them.
    out.bindings.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
        const Json& b = j[i];
        if (!b.is_object()) ctx.Fail("a call is an object with \"target\" and \"op\"");
        // Unknown keys fail the load, so a misspelt optional key such as "args" is not silently
        // dropped.
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (it.key() != "target" && it.key() != "component" && it.key() != "op" && it.key() != "arg")
                ctx.Fail("unknown key '" + it.key() + "' (a call has target, component, op, arg)");
        }
        if (!b.contains("target") || !b["target"].is_string()) ctx.Fail("a call needs \"target\": an object path");
        if (!b.contains("op") || !b["op"].is_string()) ctx.Fail("a call needs \"op\": an operation name");
        if (b.contains("component") && !b["component"].is_string()) ctx.Fail("\"component\" is a type name");
        EventBinding& binding = out.bindings[i];
        binding.op = b["op"].get<std::string>();
        binding.component = b.value("component", std::string());
        if (b.contains("arg")) {
            binding.arg = ReadValue(b["arg"], ctx, [&binding](ObjectRef r) { binding.arg = r; });
        }
        const std::string path = b["target"].get<std::string>();
        // The path is captured by value because it must outlive this loop step; the binding is
        // captured by reference because the step writes its target.
        ctx.Defer([&binding, path](LoadContext& c) {
            GameObject& target = ResolvePathOrFail(path, c);
            binding.target = &target;
            // The operation must exist where the call will look for it.
            const std::string& comp = binding.component;
            if (comp == "GameObject") {
                if (binding.op != "SetActive") c.Fail("GameObject has no operation '" + binding.op + "'");
                return;
            }
            // Follows the search order of CallOperation. A named type is settled by its first
            // component, whereas an unnamed one goes on until some component has the operation.
            // Only names are compared here; the argument kind matters at the call.
            for (const auto& component : target.components()) {
                if (!comp.empty() && component->type().name != comp) continue;
                const OpEntry* op = component->type().FindOp(binding.op);
                if (op) return;
                if (!comp.empty()) c.Fail(comp + " has no operation '" + binding.op + "'");
            }
            if (comp.empty() && binding.op == "SetActive") return;
            c.Fail(comp.empty() ? "object '" + path + "' has no component with operation '" + binding.op + "'"
                                : "object '" + path + "' has no " + comp + " component");
        });
    }
}

void FieldCodec<EventList>::Remap(EventList& list, const RemapTable& table) {
    for (auto& b : list.bindings) {
        b.target = ObjectRef::FromSlot(table.Map(b.target.slot()));
        // An argument can hold a reference too, so it is remapped like the target; other argument
        // kinds are left as they are.
        if (auto* r = std::get_if<ObjectRef>(&b.arg)) *r = ObjectRef::FromSlot(table.Map(r->slot()));
    }
}

void FieldCodec<EventList>::Hash(FieldHasher& h, const EventList& list) {
    HashField(h, list.bindings.size());
    for (const auto& b : list.bindings) {
        HashField(h, b.target);
        h.Text(b.component);
        h.Text(b.op);
        // The kind is hashed before the value because the int 0 and the float 0.0 have the same
        // bytes and would otherwise hash alike. It also stands in for an absent argument, which
        // has no value to add.
        const size_t kind = b.arg.index();
        HashField(h, kind);
        std::visit(
            [&](const auto& v) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) HashField(h, v);
            },
            b.arg);
    }
}

}  // namespace engine
