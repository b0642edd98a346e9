/*
 * Keeps the list of scenes that build indexes refer to, and replaces the World's active scene with
 * one from that list, from a file or from text. LoadScene and LoadSceneAsync just leave a request
 * with the current World's SceneLoading subsystem, whose Step the World calls later. A synchronous
 * request is read and activated in one step, a background one over at least two. LoadSceneNow,
 * LoadSceneFromFile and LoadSceneFromText skip the request and swap the scene before they return.
 */
#include "engine/core/scene_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/read_limits.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Shared by all Worlds of the process and empty until LoadBuildList succeeds. An entry's position
// is its build index.
std::vector<std::string>& BuildList() {
    static std::vector<std::string> scenes;
    return scenes;
}

// The load waiting for the end of the frame, per World.
class SceneLoading : public Subsystem {
public:
    // The step captures a bare `this`, so the World must not call it once this subsystem is gone.
    explicit SceneLoading(World& world) : world_(world) {
        world.SetSceneLoadStep([this] { Step(); });
    }

    // There is one slot, so a new request takes the place of the one waiting. A null `op` marks a
    // synchronous load.
    void Request(int index, std::shared_ptr<AsyncOperation> op) {
        if (pending_ && pending_->op && pending_->op != op) {
            pending_->op->error = "replaced by a later load";
        }
        pending_ = Pending{index, std::move(op), nullptr, false};
    }

    // Returns the error of a failed build and leaves the active scene alone. Index, path and name
    // are set before the swap, so code that runs during activation already sees them; a scene
    // without a name goes by its path.
    std::optional<std::string> Activate(SceneBuild build, int index, const std::string& path) {
        if (!build.scene) return build.error;
        build.scene->buildIndex = index;
        build.scene->path = path;
        if (build.scene->name.empty()) build.scene->name = path;
        world_.SwapActiveScene(std::move(build.scene));
        // SwapActiveScene has taken the scene over and `build.scene` is empty, so the scene is
        // fetched from the World again.
        world_.ActivateScene(world_.activeScene());
        return std::nullopt;
    }

private:
    // `op` is null for a synchronous load. `built` holds the finished scene between the reading
    // step and the activating step, and `read` tells those two apart.
    struct Pending {
        int index;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> built;
        bool read;
    };

    void Step() {
        if (!pending_) return;
        Pending& p = *pending_;
        const std::string path = SceneManager::ScenePath(p.index);
        if (!p.op) {  // synchronous: read and activate now
            // The request is taken out before loading, so a LoadScene call made while the new
            // scene activates is kept as the next request instead of being wiped by the reset.
            Pending done = std::move(*pending_);
            pending_.reset();
            if (auto err = LoadAndActivate(done.index, path)) Log::Error("LoadScene: " + *err);
            return;
        }
        // Reading ends the step even when activation is allowed, so progress shows 0.9 for at
        // least one step before it becomes 1.
        if (!p.read) {  // first frame of a background load: read the file
            p.read = true;
            SceneBuild build = Read(path);
            if (!build.scene) {
                Fail(p, build.error);
                return;
            }
            p.built = std::move(build.scene);
            p.op->progress = 0.9f;
            return;
        }
        // The built scene waits here, checked again at each step, until the holder of the
        // operation allows activation.
        if (!p.op->allowSceneActivation) return;
        // Emptied first for the same reason as in the synchronous case. `p` refers into the slot,
        // so it must not be used after the reset.
        Pending done = std::move(*pending_);
        pending_.reset();
        done.built->buildIndex = done.index;
        done.built->path = path;
        if (done.built->name.empty()) done.built->name = path;
        world_.SwapActiveScene(std::move(done.built));
        world_.ActivateScene(world_.activeScene());
        // The operation is marked finished only after activation, and before Fire, so a routine
        // woken by the signal finds isDone set.
        done.op->progress = 1.0f;
        done.op->isDone = true;
        done.op->done.Fire();
    }

    void Fail(Pending& p, const std::string& error) {
        Log::Error("LoadSceneAsync: " + error);
        // `p` lives in the slot that the reset empties, so the operation is copied out first to
        // keep it alive for the lines below.
        auto op = p.op;
        pending_.reset();
        op->error = error;
        op->isDone = true;
        op->done.Fire();
    }

    SceneBuild Read(const std::string& path) {
        // ScenePath gives an empty path for an index outside the list.
        if (path.empty()) return {nullptr, "no scene with that build index", 0};
        std::string error;
        auto text = Assets::ReadText(Assets::PathOf(path), ReadLimits::Current().sceneBytes, error);
        if (!text) return {nullptr, path + ": " + error, 0};
        return BuildSceneFromText(world_, *text, path);
    }

    std::optional<std::string> LoadAndActivate(int index, const std::string& path) {
        if (path.empty()) return "no scene with build index " + std::to_string(index);
        return Activate(Read(path), index, path);
    }

    World& world_;
    std::optional<Pending> pending_;
};

SubsystemRegistrar sceneLoadingKind{"scene loading", -100, [](World& w) { return std::make_unique<SceneLoading>(w); }};

// Needs a current World that has the subsystem, as the pointer is used unchecked.
SceneLoading& Loading() { return *World::Current().GetSubsystem<SceneLoading>(); }

}  // namespace

bool SceneManager::LoadBuildList() {
    const auto path = Assets::PathOf("build.json");
    std::string error;
    auto text = Assets::ReadText(path, ReadLimits::Current().documentBytes, error);
    if (!text) {
        Log::Error("build list: " + error);
        return false;
    }
    return LoadBuildList(*text, "build.json");
}

// Everything is checked before anything is stored, so a bad file leaves the earlier scene list and
// layer names as they were.
bool SceneManager::LoadBuildList(const std::string& text, const std::string& file) {
    auto fail = [&](const std::string& why) {
        Log::Error(file + ": " + why);
        return false;
    };
    const ReadLimits& limits = ReadLimits::Current();
    if (auto why = CheckJsonText(text, limits.documentBytes, limits.jsonDepth)) return fail(*why);
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("malformed JSON");
    if (!doc.contains("scenes") || !doc["scenes"].is_array()) return fail("\"scenes\" must be a list of scene files");
    std::vector<std::string> scenes;
    for (const auto& s : doc["scenes"]) {
        if (!s.is_string() || s.get<std::string>().empty()) return fail("every entry of \"scenes\" is a file path");
        scenes.push_back(s.get<std::string>());
    }
    // Layer names are taken only once the whole list is known to be good.
    std::vector<std::pair<int, std::string>> layers;
    if (doc.contains("layers")) {
        if (!doc["layers"].is_object()) return fail("\"layers\" maps layer numbers to names");
        for (auto it = doc["layers"].begin(); it != doc["layers"].end(); ++it) {
            const std::string& key = it.key();
            // At most two digits reach stoi, so it can neither throw nor overflow. "31" is
            // accepted, "32" is converted and then fails the range check, and "-1" or "007"
            // becomes -1 here and is refused.
            const bool digits = !key.empty() && key.size() <= 2 && key.find_first_not_of("0123456789") == std::string::npos;
            const int layer = digits ? std::stoi(key) : -1;
            if (layer < 0 || layer >= LayerMask::kCount || !it.value().is_string())
                return fail("layer '" + key + "' must be a number 0-31 with a name");
            layers.emplace_back(layer, it.value().get<std::string>());
        }
    }
    for (auto& [layer, name] : layers) LayerMask::SetName(layer, std::move(name));
    BuildList() = std::move(scenes);
    return true;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }

// An empty result means there is no such scene; it cannot be a real entry, because LoadBuildList
// refuses empty paths. With two scenes, 0 and 1 give paths while -1 and 2 give "".
std::string SceneManager::ScenePath(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return "";
    return BuildList()[buildIndex];
}

void SceneManager::LoadScene(int buildIndex) { Loading().Request(buildIndex, nullptr); }

// The operation is shared between the caller and the waiting request, so either may let go of it
// first. A bad index is reported through it at the next step, not by this call.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    Loading().Request(buildIndex, op);
    return op;
}

SceneInfo SceneManager::GetActiveScene() {
    const Scene& s = World::Current().activeScene();
    return {s.name, s.buildIndex};
}

// Leaves a request that is already waiting in place, so that one still runs at its own step.
std::optional<std::string> SceneManager::LoadSceneNow(int buildIndex) {
    const std::string path = ScenePath(buildIndex);
    if (path.empty()) return "no scene with build index " + std::to_string(buildIndex);
    return LoadSceneFromFile(path, buildIndex);
}

// `buildIndex` is recorded on the scene and not checked against the list, so the file need not be
// part of it.
std::optional<std::string> SceneManager::LoadSceneFromFile(const std::string& path, int buildIndex) {
    std::string error;
    auto text = Assets::ReadText(Assets::PathOf(path), ReadLimits::Current().sceneBytes, error);
    if (!text) return path + ": " + error;
    return LoadSceneFromText(*text, path, buildIndex);
}

std::optional<std::string> SceneManager::LoadSceneFromText(const std::string& text, const std::string& file,
                                                           int buildIndex) {
    World& w = World::Current();
    // The new scene is built in full while the old one is still active; a failed build therefore
    // changes nothing on screen. `file` serves both as the name in messages and as the scene's
    // path.
    return Loading().Activate(BuildSceneFromText(w, text, file), buildIndex, file);
}

}  // namespace engine
