#pragma once
// Scenes by build index (assets/build.json), loaded synchronously or in the background. A load
// requested during a frame happens at the end of that frame: the active scene's objects are
// destroyed (OnDisable, OnDestroy), the objects marked to survive stay, and the new scene's objects
// wake in file order. A scene file that fails to load leaves the current scene as it was.
//
// build.json: {"scenes": ["scenes/loader.json", "scenes/main.json"], "layers": {"8": "Player"}}
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    bool operator==(const SceneInfo&) const = default;
};

// A background load. Progress runs to 0.9 while the scene is read; the scene becomes active at the
// end of the next frame (when allowSceneActivation), then progress is 1 and isDone is true.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string error;  // set when the scene could not be loaded (isDone is then true)
    Signal done;
    // `co_await *op;`
    bool await_ready() const noexcept { return done.Fired(); }
    void await_suspend(Routine::Handle h) { done.await_suspend(h); }
    void await_resume() const noexcept {}
};

class SceneManager {
public:
    // Reads the build list; false (with a logged error) when it cannot be read.
    static bool LoadBuildList();
    static bool LoadBuildList(const std::string& buildJsonText, const std::string& file);
    static int sceneCountInBuildSettings();
    static std::string ScenePath(int buildIndex);

    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static SceneInfo GetActiveScene();

    // Immediate loads, for start-up and tests: an error message, or nothing on success.
    static std::optional<std::string> LoadSceneNow(int buildIndex);
    static std::optional<std::string> LoadSceneFromFile(const std::string& path, int buildIndex = -1);
    static std::optional<std::string> LoadSceneFromText(const std::string& text, const std::string& file,
                                                        int buildIndex = -1);
};

// Releasing unused assets and collecting garbage have nothing to do here; kept for the game's calls.
struct Resources {
    static void UnloadUnusedAssets() {}
};
struct GC {
    static void Collect() {}
};

}  // namespace engine
