#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/headless.h"
#include "app/window.h"
#include "app/prefs_command.h"
#include "engine/platform/data_folder.h"
#include "engine/core/log.h"

namespace hallpass::app {

int RunCommandLine(int argc, char** argv) {
    CLI::App cli{"hallpass: a mission-based 3D action game"};
    cli.set_version_flag("--version", std::string("hallpass ") + HALLPASS_VERSION);
    cli.require_subcommand(1);

    RunOptions run;
    auto* runCmd = cli.add_subcommand("run", "Run a scene headless with a fixed frame time");
    runCmd->add_option("--scene", run.scene, "Build index of the first scene")->capture_default_str();
    runCmd->add_option("--frames", run.frames, "Frames to run")->capture_default_str();
    runCmd->add_option("--script", run.script, "Timed input actions (JSON)");
    runCmd->add_option("--data-dir", run.dataDir, "Persistent data folder");
    runCmd->add_option("--assets", run.assets, "Assets folder");
    runCmd->add_option("--seed", run.seed, "Random seed")->capture_default_str();
    runCmd->add_option("--dt", run.frameTime, "Frame time in seconds")->capture_default_str();
    runCmd->add_option("--snapshot-every", run.snapshotEvery, "Seconds between PNG snapshots (0: none)");
    runCmd->add_option("--out", run.outDir, "Folder for snapshots");
    runCmd->add_option("--audio-out", run.audioOut, "Write the run's sound to this WAV file");
    runCmd->add_flag("--quiet", run.quiet, "Do not print the log");

    std::string demoOut = "demo-out";
    auto* demoCmd = cli.add_subcommand("demo", "Play the scripted showcase headless");
    demoCmd->add_option("--out", demoOut, "Folder for the transcript and snapshots");

    auto* playCmd = cli.add_subcommand("play", "Open a window and play");

    std::string prefsAction, prefsDataDir;
    auto* prefsCmd = cli.add_subcommand("prefs", "Look into or empty the preference store");
    prefsCmd->add_option("action", prefsAction, "dump | reset")->required()->check(CLI::IsMember({"dump", "reset"}));
    prefsCmd->add_option("--data-dir", prefsDataDir, "Persistent data folder (default: the user's)");

    CLI11_PARSE(cli, argc, argv);
    engine::Log::SetEcho(false);
    if (*prefsCmd) {
        if (!prefsDataDir.empty()) engine::DataFolder::Set(prefsDataDir);
        return RunPrefsCommand(prefsAction, engine::DataFolder::Path(), std::cout);
    }
    if (*runCmd) return RunHeadless(run, std::cout);
    if (*demoCmd) return RunDemo(demoOut, std::cout);
    if (*playCmd) {
        RunOptions play;
        play.frames = -1;
        return RunWindow(play, std::cout);
    }
    return 0;
}

}  // namespace hallpass::app
