/*
 * Stores type descriptions and looks up types, fields and operations by linear search.
 * Registration only queues closures; Find and Names build everything still queued, while Of builds
 * just the type asked for. Finished entries live on the heap behind unique_ptr, so pointers and
 * references to them survive growth of the list. Call is the route from an operation name and a
 * loose argument to the typed closure: find, convert, then run.
 */
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/core/subsystem.h"

namespace engine {

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "nothing";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Bool: return "bool";
        case ArgKind::Object: return "object";
        case ArgKind::Pointer: return "pointer";
    }
    return "?";
}

const FieldEntry* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const OpEntry* TypeInfo::FindOp(std::string_view op) const {
    for (const auto& o : ops)
        if (o.name == op) return &o;
    return nullptr;
}

namespace {
// The argument converted to what the operation takes, or nothing when it does not fit.
bool Fit(ArgKind takes, const Value& arg, Value& out) {
    switch (takes) {
        case ArgKind::None: out = std::monostate{}; return true;  // an extra argument is ignored
        case ArgKind::Int:
            if (std::holds_alternative<int>(arg)) return out = arg, true;
            return false;
        case ArgKind::Float:
            if (std::holds_alternative<float>(arg)) return out = arg, true;
            // The one numeric conversion is int to float: 3 becomes 3.0f for a float operation,
            // while 3.0f given to an int operation is refused rather than cut.
            if (std::holds_alternative<int>(arg)) return out = static_cast<float>(std::get<int>(arg)), true;
            return false;
        case ArgKind::String:
            if (std::holds_alternative<std::string>(arg)) return out = arg, true;
            return false;
        case ArgKind::Bool:
            if (std::holds_alternative<bool>(arg)) return out = arg, true;
            return false;
        case ArgKind::Object:
            if (std::holds_alternative<ObjectRef>(arg)) return out = arg, true;
            if (std::holds_alternative<std::monostate>(arg)) return out = ObjectRef{}, true;
            return false;
        case ArgKind::Pointer:
            // Called by name without a pointer (a message, a button's event list): a blank record.
            if (std::holds_alternative<PointerEventData>(arg)) return out = arg, true;
            if (std::holds_alternative<std::monostate>(arg)) return out = PointerEventData{}, true;
            return false;
    }
    return false;
}
}  // namespace

bool TypeInfo::Call(Component& target, std::string_view op, const Value& arg, bool logMissing) const {
    const OpEntry* entry = FindOp(op);
    if (!entry) {
        // logMissing silences an unknown name only; an argument that does not fit is logged
        // regardless.
        if (logMissing) Log::Error(name + " has no operation '" + std::string(op) + "'");
        return false;
    }
    Value fitted;
    if (!Fit(entry->takes, arg, fitted)) {
        Log::Error("operation '" + std::string(op) + "' of " + name + " takes " + ArgKindName(entry->takes) +
                   ", not " + ValueKindName(arg));
        return false;
    }
    entry->call(target, fitted);
    return true;
}

TypeRegistry& TypeRegistry::Instance() {
    // A function-local static is constructed on first use, so registrars in different .cpp files
    // can reach it in whatever order their static initialisers run.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::AddPending(std::type_index type, std::function<void(TypeInfo&)> describe) {
    pending_.emplace_back(type, std::move(describe));
}

void TypeRegistry::Build(std::type_index type) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p.first == type; });
    if (it == pending_.end()) return;
    // The closure is moved out and its entry erased before it runs, because a description that
    // calls Base can come back into Build for the parent and change both vectors. The raw pointer
    // stays good when types_ reallocates.
    auto describe = std::move(it->second);
    pending_.erase(it);
    auto info = std::make_unique<TypeInfo>();
    info->type = type;
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    describe(*raw);
}

// The front is read anew each round, since building one type may also have built its parents and
// removed them from the queue.
void TypeRegistry::BuildAll() {
    while (!pending_.empty()) Build(pending_.front().first);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    BuildAll();
    // A type that can be made wins over an abstract one of the same name; the second loop falls
    // back to the abstract one.
    for (const auto& t : types_)
        if (t->name == name && t->make) return t.get();
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

// With no queued description Build does nothing, and a type not yet in the list gets its entry
// from makeBare. Later calls find that same entry.
TypeInfo& TypeRegistry::Of(std::type_index type, const std::function<void(TypeInfo&)>& makeBare) {
    Build(type);
    for (const auto& t : types_)
        if (t->type == type) return *t;
    auto info = std::make_unique<TypeInfo>();
    info->type = type;
    makeBare(*info);
    types_.push_back(std::move(info));
    return *types_.back();
}

std::vector<std::string> TypeRegistry::Names() {
    BuildAll();
    std::vector<std::string> names;
    for (const auto& t : types_) names.push_back(t->name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<SubsystemKind>& SubsystemKinds() {
    static std::vector<SubsystemKind> kinds;
    return kinds;
}

}  // namespace engine
