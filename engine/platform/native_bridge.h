#pragma once
// The bridge to native classes, named by their full names ("com.example.Plugin"): static fields,
// static operations, objects constructed by class name and operations called on them by name,
// with string, int, float, bool and object arguments.
//
// On a phone these are the platform's own classes; on the desktop, code registers stand-ins
// here (the game registers its native alert class). A missing class or operation is logged and
// the call returns nothing; it never throws and never crashes.
//
// The engine itself registers the player class (kPlayerClass) with the static field
// "currentActivity", an activity whose "getApplicationContext" returns the application context.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct NativeObject;
using NativeObjectPtr = std::shared_ptr<NativeObject>;
using NativeValue = std::variant<std::monostate, bool, int, float, std::string, NativeObjectPtr>;
using NativeArgs = std::vector<NativeValue>;

// An object of a native class; `state` is the stand-in's own data.
struct NativeObject {
    std::string className;
    std::any state;
};

struct NativeClass {
    std::string name;
    std::map<std::string, NativeValue> staticFields;
    std::map<std::string, std::function<NativeValue(const NativeArgs&)>> staticOperations;
    // Makes the state of a new object; empty when objects of the class cannot be constructed.
    std::function<std::any(const NativeArgs&)> construct;
    std::map<std::string, std::function<NativeValue(NativeObject&, const NativeArgs&)>> operations;
};

class NativeBridge {
public:
    // Adds a class, replacing one of the same name.
    static void Register(NativeClass cls);
    static void Unregister(const std::string& className);
    static bool HasClass(const std::string& className);

    static std::optional<NativeValue> GetStatic(const std::string& className, const std::string& field);
    static bool SetStatic(const std::string& className, const std::string& field, NativeValue value);
    static std::optional<NativeValue> CallStatic(const std::string& className, const std::string& operation,
                                                 const NativeArgs& args = {});
    static NativeObjectPtr Construct(const std::string& className, const NativeArgs& args = {});
    static std::optional<NativeValue> Call(const NativeObjectPtr& object, const std::string& operation,
                                           const NativeArgs& args = {});

    static constexpr const char* kPlayerClass = "com.hallpass.engine.Player";
    static constexpr const char* kActivityClass = "com.hallpass.engine.Activity";
    static constexpr const char* kContextClass = "com.hallpass.engine.Context";
};

// Typed reads of a value: the value when it holds that type, else the fallback.
template <class T>
T NativeAs(const std::optional<NativeValue>& v, T fallback = T{}) {
    if (v && std::holds_alternative<T>(*v)) return std::get<T>(*v);
    return fallback;
}

}  // namespace engine
