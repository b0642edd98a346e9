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

    // Objects are named by a node of a tree of names, so a deep hierarchy costs one name per
    // object; the path is spelled out only for a message. kNoObject names none.
    static constexpr size_t kNoObject = static_cast<size_t>(-1);
    size_t AddObject(size_t parent, std::string name) {
        objects_.push_back({parent, std::move(name)});
        return objects_.size() - 1;
    }
    void SetObject(size_t node) { object_ = node; }
    std::string ObjectPath(size_t node) const;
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
    struct ObjectName {
        size_t parent;
        std::string name;
    };
    struct Deferred {
        size_t object;
        std::string component;
        std::vector<std::string> fields;
        std::function<void(LoadContext&)> fixup;
    };
    std::string file_;
    PathResolver resolver_;
    std::vector<ObjectName> objects_;
    size_t object_ = kNoObject;
    std::string component_;
    std::vector<std::string> fields_;
    std::vector<Deferred> deferred_;
};

}  // namespace engine
