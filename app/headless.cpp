/*
 * Carries a run from its options to an exit code without a window. The order matters: asset root
 * and data folder first, then script and audio capture, then the world and its scene, so bad input
 * is reported before any frame runs. In each turn of the loop the script acts, the world advances
 * one fixed frame, and a due snapshot is written. The log is echoed to the output as it grows
 * unless the run is quiet.
 */
#include "app/headless.h"

#include <iomanip>
#include <sstream>
#include <system_error>

#include "app/audio_capture.h"
#include "app/script.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/read_limits.h"
#include "engine/core/scene_manager.h"
#include "engine/core/snapshot.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"

namespace hallpass::app {

namespace {
// The caller owns the cursor: printed is the index of the first line not yet shown and moves past
// each one written, so repeated calls print a line once.
void PrintNewLines(std::ostream& out, size_t& printed) {
    const auto& lines = engine::Log::Lines();
    for (; printed < lines.size(); ++printed) {
        const auto& l = lines[printed];
        out << "[" << engine::Log::LevelName(l.level) << "] " << l.text << "\n";
    }
    out.flush();
}
}  // namespace

std::optional<int> ResolveScene(const RunOptions& o, std::string& error) {
    // Without a name the number is passed on unchecked, leaving a bad index to the scene load. A
    // name is compared with the file's stem, so scenes/test_track.json answers to test_track, and
    // the first match wins.
    if (o.sceneName.empty()) return o.scene;
    std::string names;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
        const std::string stem = std::filesystem::path(engine::SceneManager::ScenePath(i)).stem().string();
        if (stem == o.sceneName) return i;
        names += (names.empty() ? "" : ", ") + stem;
    }
    error = "no scene named \"" + o.sceneName + "\" in the build list (" + names + ")";
    return std::nullopt;
}

int RunHeadless(const RunOptions& o, std::ostream& out) {
    if (!o.assets.empty()) engine::Assets::SetRoot(o.assets);
    if (!o.dataDir.empty()) engine::DataFolder::Set(o.dataDir);
    std::optional<Script> script;
    if (!o.script.empty()) {
        std::string error;
        auto text = engine::Assets::ReadText(o.script, engine::ReadLimits::Current().scriptBytes, error);
        if (!text) {
            out << "run: script: " << error << "\n";
            return 2;
        }
        script = Script::Parse(*text, o.script, error);
        if (!script) {
            out << "run: " << error << "\n";
            return 2;
        }
    }
    // Declared before the world, so it is destroyed after it.
    AudioCapture capture;
    if (!o.audioOut.empty()) {
        if (auto err = capture.Start(o.audioOut)) {
            out << "run: " << *err << "\n";
            return 2;
        }
    }
    engine::World world(o.seed);
    size_t printed = engine::Log::Lines().size();  // this run's lines only
    if (!engine::SceneManager::LoadBuildList()) {
        if (!o.quiet) PrintNewLines(out, printed);
        return 2;
    }
    std::string sceneError;
    const std::optional<int> scene = ResolveScene(o, sceneError);
    if (!scene) {
        out << "run: " << sceneError << "\n";
        return 2;
    }
    if (auto err = engine::SceneManager::LoadSceneNow(*scene)) {
        out << "run: " << *err << "\n";
        return 2;
    }
    const std::filesystem::path outDir = o.outDir;
    // The time the next snapshot falls due; -1 turns snapshots off. Starting at 0 makes the first
    // one due after the first frame.
    double nextSnapshot = o.snapshotEvery > 0 ? 0 : -1;
    int snapshotIndex = 0;
    bool snapshotFailed = false;
    for (long f = 0; f < o.frames && !world.quitRequested(); ++f) {
        // The clock is read before the frame, so scripted input is in place when Frame runs.
        const double now = world.clock().realtimeSinceStartup;
        if (script) {
            if (auto error = script->ApplyDue(now, f, outDir)) {
                if (!o.quiet) PrintNewLines(out, printed);
                out << "run: " << *error << "\n";
                world.NotifyQuit();
                return 1;
            }
        }
        world.Frame(static_cast<float>(o.frameTime));
        // The small margin absorbs rounding in the summed frame times. At most one snapshot is
        // written per frame, even when the interval is shorter than a frame.
        if (nextSnapshot >= 0 && world.clock().realtimeSinceStartup + 1e-9 >= nextSnapshot) {
            std::error_code ec;
            std::filesystem::create_directories(outDir, ec);
            std::ostringstream name;
            name << "frame-" << std::setw(5) << std::setfill('0') << snapshotIndex++ << ".png";
            if (auto err = engine::Snapshot::Write(outDir / name.str())) {
                engine::Log::Error("snapshot: " + *err);
                snapshotFailed = true;
                // One failure stops further attempts but not the run, which still plays out and
                // then returns 1.
                nextSnapshot = -1;
            } else {
                nextSnapshot += o.snapshotEvery;
            }
        }
        if (!o.quiet) PrintNewLines(out, printed);
    }
    world.NotifyQuit();
    if (!o.quiet) PrintNewLines(out, printed);
    // Called whether or not capture was started; its error is reported ahead of a snapshot
    // failure.
    if (auto err = capture.Finish()) {
        out << "run: " << *err << "\n";
        return 1;
    }
    if (snapshotFailed) {
        out << "run: the snapshots could not be written to " << outDir.string() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace hallpass::app
