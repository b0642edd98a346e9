#pragma once
// Headless runs: a World driven with a fixed frame time and a seeded random source, so a run with
// the same inputs ends in the same state.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace hallpass::app {

struct RunOptions {
    int scene = 0;
    std::string sceneName;  // when set: the build list's scene of this name (its file's stem)
    long frames = 600;
    std::string script;
    std::string dataDir;
    std::string assets;
    unsigned seed = 1;
    double frameTime = 1.0 / 60.0;
    double snapshotEvery = 0;
    std::string outDir = "out";
    std::string audioOut;  // a WAV file of the run's sound; empty: silent, nothing mixed
    bool quiet = false;
};

// The build index of the options' scene (the build list must be loaded); nullopt with `error`
// naming the scenes there when no scene has the name.
std::optional<int> ResolveScene(const RunOptions& options, std::string& error);

// Runs the options' scene for the given frames; prints the log to `out`. Exit code: 0, 2 for what
// could not start (the build list, the scene, the script file), 1 when a scripted action failed.
int RunHeadless(const RunOptions& options, std::ostream& out);
// The scripted showcase through the shipped scenes; transcript to `out`, snapshots into `outDir`.
int RunDemo(const std::filesystem::path& outDir, std::ostream& out);

}  // namespace hallpass::app
