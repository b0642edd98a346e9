#pragma once
// The context of reading one scene file: where we are (file, object path, component, field) for
// error messages, and the references to resolve once every object of the file exists.
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class GameObject;

// Bad scene data. The message names the file, the object path, the component and the field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Old slot -> new slot, for the references inside a copied template.
class RemapTable {
public:
    void Add(SlotId from, SlotId to) { map_[Key(from)] = to; }
    SlotId Map(SlotId id) const {
        auto it = map_.find(Key(id));
        return it == map_.end() ? id : it->second;
    }

private:
    static uint64_t Key(SlotId id) { return (uint64_t(id.index) << 32) | id.generation; }
    std::unordered_map<uint64_t, SlotId> map_;
};

class LoadContext {
public:
    using PathResolver = std::function<GameObject*(const std::string& path)>;

    LoadContext(std::string file, PathResolver resolver) : file_(std::move(file)), resolver_(std::move(resolver)) {}

    [[noreturn]] void Fail(const std::string& message) const { throw SceneError(Where() + message); }
    std::string Where() const;

    void SetObject(std::string path) { object_ = std::move(path); }
    void SetComponent(std::string type) { component_ = std::move(type); }
    const std::string& file() const { return file_; }

    // Names one more level of the field being read ("speed", "[2]", "time").
    class FieldScope {
    public:
        FieldScope(LoadContext& c, std::string name) : c_(c) { c_.fields_.push_back(std::move(name)); }
        ~FieldScope() { c_.fields_.pop_back(); }
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

    private:
        LoadContext& c_;
    };

    // Runs `fixup` once all objects exist, with this moment's error context.
    void Defer(std::function<void(LoadContext&)> fixup);
    void RunDeferred();

    // An object by path: "Root/Child/Leaf" from the scene roots, "@Template/Child" among templates.
    GameObject* Resolve(const std::string& path) const { return resolver_ ? resolver_(path) : nullptr; }

private:
    struct Deferred {
        std::string object, component;
        std::vector<std::string> fields;
        std::function<void(LoadContext&)> fixup;
    };
    std::string file_;
    PathResolver resolver_;
    std::string object_, component_;
    std::vector<std::string> fields_;
    std::vector<Deferred> deferred_;
};

}  // namespace engine
