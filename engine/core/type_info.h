#pragma once
// What the runtime knows about a component type: the name the game gives it, how to make one, its
// fields (read from scene data, copied with templates) and the operations that scene data,
// animation events, buttons, delayed calls and messages may call by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/value.h"

namespace engine {

class Component;
class FieldHasher;
class LoadContext;
class RemapTable;

// Lifecycle hooks a type overrides; only those components are put in the per-frame lists.
enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookOnGUI = 1u << 3,
};

struct FieldEntry {
    std::string name;
    std::function<void(const nlohmann::json&, Component&, LoadContext&)> read;
    std::function<void(const Component& from, Component& to)> copy;
    std::function<void(Component&, const RemapTable&)> remap;  // empty when the field holds no refs
    std::function<void(const Component&, FieldHasher&)> hash;
};

enum class ArgKind { None, Int, Float, String, Bool, Object, Pointer };
const char* ArgKindName(ArgKind k);

struct OpEntry {
    std::string name;
    ArgKind takes = ArgKind::None;
    std::function<void(Component&, const Value&)> call;  // the argument already matches `takes`
};

class TypeInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;  // empty for abstract types
    uint32_t hooks = 0;
    std::vector<FieldEntry> fields;
    std::vector<OpEntry> ops;

    const FieldEntry* FindField(std::string_view field) const;
    const OpEntry* FindOp(std::string_view op) const;
    // Calls `op` with `arg` on `target`; false (with a logged error naming the type, the operation
    // and the argument) when the type has no such operation or the argument does not fit.
    bool Call(Component& target, std::string_view op, const Value& arg, bool logMissing = true) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // By the game's name for the type; nullptr when unknown.
    const TypeInfo* Find(std::string_view name);
    // By C++ type; a type that was never registered gets a bare entry (factory, no fields).
    TypeInfo& Of(std::type_index type, const std::function<void(TypeInfo&)>& makeBare);
    std::vector<std::string> Names();

    // Registration happens at static initialisation; descriptions run on first use, so a type may
    // name a base type registered in another file.
    void AddPending(std::type_index type, std::function<void(TypeInfo&)> describe);

private:
    void Build(std::type_index type);
    void BuildAll();
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::vector<std::pair<std::type_index, std::function<void(TypeInfo&)>>> pending_;
};

}  // namespace engine
