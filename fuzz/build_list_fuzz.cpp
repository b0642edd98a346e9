// Any bytes as the build list: the list is taken whole or not at all. A rejected list leaves the
// scene paths and the layer names as they were.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/layers.h"
#include "engine/core/scene_manager.h"

namespace {
struct Snapshot {
    std::vector<std::string> scenes;
    std::array<std::string, engine::LayerMask::kCount> layers;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
    Snapshot s;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        s.scenes.push_back(engine::SceneManager::ScenePath(i));
    for (int l = 0; l < engine::LayerMask::kCount; ++l) s.layers[l] = engine::LayerMask::LayerToName(l);
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LayerMask::ResetNames();
    if (!engine::SceneManager::LoadBuildList(R"({"scenes": ["scenes/a.json", "scenes/b.json"], "layers": {"8": "Player"}})",
                                             "base.json"))
        std::abort();
    const Snapshot before = Take();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!engine::SceneManager::LoadBuildList(text, "fuzz.json")) {
        if (!(Take() == before)) std::abort();  // a rejected list changed scenes or layers
        return 0;
    }
    const Snapshot after = Take();
    for (const std::string& path : after.scenes)
        if (path.empty()) std::abort();  // an empty path cannot name a scene
    // Every layer taken is a plain number with its name, not a number read off the front of a key.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.contains("layers")) {
        for (auto it = doc["layers"].begin(); it != doc["layers"].end(); ++it) {
            const std::string& key = it.key();
            if (key.empty() || key.size() > 2 || key.find_first_not_of("0123456789") != std::string::npos) std::abort();
        }
    }
    return 0;
}
