/*
 * Plays native classes from a table of std::function entries keyed by class name. Each public call
 * looks its class up through Find, then the field or operation in that class's own map, and a
 * failed lookup ends in a log line and an empty result. Objects carry just their class name and
 * state, so behaviour is resolved anew at each Call. The table is one static map without a lock.
 */
#include "engine/platform/native_bridge.h"

#include "engine/core/log.h"

namespace engine {
namespace {

NativeObjectPtr MakeObject(const std::string& className, std::any state = {}) {
    auto o = std::make_shared<NativeObject>();
    o->className = className;
    o->state = std::move(state);
    return o;
}

// The engine's own classes, as the desktop plays them.
void AddBuiltins(std::map<std::string, NativeClass>& classes) {
    NativeClass context;
    context.name = NativeBridge::kContextClass;
    NativeClass activity;
    activity.name = NativeBridge::kActivityClass;
    activity.operations["getApplicationContext"] = [](NativeObject&, const NativeArgs&) -> NativeValue {
        // Static, so repeated calls return the same context object, and comparing the pointers
        // works.
        static const NativeObjectPtr app = MakeObject(NativeBridge::kContextClass);
        return app;
    };
    NativeClass player;
    player.name = NativeBridge::kPlayerClass;
    player.staticFields["currentActivity"] = MakeObject(NativeBridge::kActivityClass);
    for (NativeClass* c : {&context, &activity, &player}) classes.emplace(c->name, std::move(*c));
}

// Built on first use with the engine's classes already in it. AddBuiltins receives the map as a
// parameter because calling Classes() during this initialization would re-enter it.
std::map<std::string, NativeClass>& Classes() {
    static std::map<std::string, NativeClass> classes = [] {
        std::map<std::string, NativeClass> c;
        AddBuiltins(c);
        return c;
    }();
    return classes;
}

// The pointer leads into the map and holds until that class is unregistered. An operation must
// therefore not replace or unregister its own class while it runs.
NativeClass* Find(const std::string& className, const char* forWhat) {
    auto& classes = Classes();
    auto it = classes.find(className);
    if (it == classes.end()) {
        Log::Error(std::string("NativeBridge: no native class \"") + className + "\" (" + forWhat + ")");
        return nullptr;
    }
    return &it->second;
}

}  // namespace

void NativeBridge::Register(NativeClass cls) {
    std::string name = cls.name;
    // The whole entry is replaced, static fields included. Objects made earlier keep their state
    // and meet the new operations at their next Call.
    Classes()[name] = std::move(cls);
}

void NativeBridge::Unregister(const std::string& className) { Classes().erase(className); }
bool NativeBridge::HasClass(const std::string& className) { return Classes().count(className) != 0; }

std::optional<NativeValue> NativeBridge::GetStatic(const std::string& className, const std::string& field) {
    NativeClass* c = Find(className, "reading a static field");
    if (!c) return std::nullopt;
    auto it = c->staticFields.find(field);
    if (it == c->staticFields.end()) {
        Log::Error("NativeBridge: no static field \"" + field + "\" in \"" + className + "\"");
        return std::nullopt;
    }
    return it->second;
}

bool NativeBridge::SetStatic(const std::string& className, const std::string& field, NativeValue value) {
    NativeClass* c = Find(className, "writing a static field");
    if (!c) return false;
    // Creates the field when it is absent, whereas GetStatic reports an absent field as an error.
    c->staticFields[field] = std::move(value);
    return true;
}

std::optional<NativeValue> NativeBridge::CallStatic(const std::string& className, const std::string& operation,
                                                    const NativeArgs& args) {
    NativeClass* c = Find(className, "calling a static operation");
    if (!c) return std::nullopt;
    auto it = c->staticOperations.find(operation);
    if (it == c->staticOperations.end()) {
        Log::Error("NativeBridge: no static operation \"" + operation + "\" in \"" + className + "\"");
        return std::nullopt;
    }
    // An operation that returns std::monostate still gives a filled optional, so callers can tell
    // it from a failed lookup.
    return it->second(args);
}

NativeObjectPtr NativeBridge::Construct(const std::string& className, const NativeArgs& args) {
    NativeClass* c = Find(className, "constructing an object");
    if (!c) return nullptr;
    // Calling an empty std::function would throw std::bad_function_call.
    if (!c->construct) {
        Log::Error("NativeBridge: objects of \"" + className + "\" cannot be constructed");
        return nullptr;
    }
    return MakeObject(className, c->construct(args));
}

std::optional<NativeValue> NativeBridge::Call(const NativeObjectPtr& object, const std::string& operation,
                                              const NativeArgs& args) {
    if (!object) {
        Log::Error("NativeBridge: \"" + operation + "\" called on no object");
        return std::nullopt;
    }
    // Once its class is unregistered, an object still exists but calls on it end here with
    // nullopt.
    NativeClass* c = Find(object->className, "calling an operation");
    if (!c) return std::nullopt;
    auto it = c->operations.find(operation);
    if (it == c->operations.end()) {
        Log::Error("NativeBridge: no operation \"" + operation + "\" in \"" + object->className + "\"");
        return std::nullopt;
    }
    return it->second(*object, args);
}

}  // namespace engine
