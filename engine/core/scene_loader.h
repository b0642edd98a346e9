#pragma once
// Reading scene files (assets/scenes/*.json) into objects. Loading is strict: malformed JSON, an
// unknown key, component type or field, a path that names no object and a value of the wrong kind
// are errors naming the file, the object path and the field; nothing of a failed file remains.
//
//   {"name": "main",
//    "objects": [{"name": "Canvas", "tag": "Untagged", "layer": "UI", "active": true,
//                 "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],
//                 "components": [{"type": "mainMenu", "enabled": true, "fields": {"speed": 2}}],
//                 "children": [...]}],
//    "templates": [ objects that are never active and are copied with Instantiate, "@Name" ]}
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Scene;
class World;

struct SceneBuild {
    std::unique_ptr<Scene> scene;  // set on success: built, nothing awake yet
    std::string error;             // set on failure
    size_t objectCount = 0;
};

// Builds the scene in `text` (read from `file`, used in messages) into a new, not yet active Scene.
SceneBuild BuildSceneFromText(World& world, const std::string& text, const std::string& file);
SceneBuild BuildSceneFromJson(World& world, const nlohmann::json& doc, const std::string& file);
// Destroys a built scene that will not be used, without callbacks.
void DiscardScene(World& world, Scene& scene);

}  // namespace engine
