/*
 * Parses the command line, checks the values and hands over to the chosen command, whose result
 * becomes the exit code. The first word is compared with the registered subcommands before CLI11
 * parses, so that a mistyped command gets its own message. After parsing, option values are
 * checked here and refused with code 2 before a scene is started or a folder is made. TakeScene
 * and OutputFolderProblem do the checks that need more than a range, and Refuse prints the reason.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <unistd.h>

#include "app/analytics_command.h"
#include "app/headless.h"
#include "app/window.h"
#include "app/prefs_command.h"
#include "engine/platform/data_folder.h"
#include "engine/core/log.h"

namespace hallpass::app {

namespace {

// Why `dir` cannot take output files, or empty. Nothing is created: a folder that does not exist
// yet is fine when the nearest existing folder above it is writable.
std::optional<std::string> OutputFolderProblem(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Made absolute so that a relative path has parents to climb: "out/a" run from /home/u becomes
    // /home/u/out/a.
    fs::path probe = fs::absolute(dir, ec);
    if (ec) return ec.message();
    // Climbs to the nearest existing path. With only /home/u present, /home/u/out/a is probed,
    // then /home/u/out, then /home/u, which ends the loop.
    while (!fs::exists(probe, ec)) {
        // The root is its own parent, so without this test the climb would not end there.
        if (!probe.has_parent_path() || probe.parent_path() == probe) return "no folder above it exists";
        probe = probe.parent_path();
    }
    // The climb can stop at a plain file, either the requested path itself or something above it;
    // the message tells the two apart.
    if (!fs::is_directory(probe, ec)) {
        return probe == fs::absolute(dir) ? "it is a file, not a folder" : "\"" + probe.string() + "\" is not a folder";
    }
    // Making an entry in a folder needs both write and search permission on it.
    if (::access(probe.c_str(), W_OK | X_OK) != 0) return "\"" + probe.string() + "\" is not writable (" + std::strerror(errno) + ")";
    return std::nullopt;
}

// --scene: a build index, or the name of a scene of the build list; false for a negative index.
bool TakeScene(const std::string& arg, RunOptions& options) {
    const bool digits = !arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos;
    // At most eight digits, so the value is at most 99999999 and std::stoi cannot overflow. A
    // longer run of digits is taken as a scene name.
    if (digits && arg.size() < 9) {
        options.scene = std::stoi(arg);
        return true;
    }
    // "-3" is refused as a negative index, while "-" alone or "-a" passes on as a name.
    if (arg.size() > 1 && arg[0] == '-' && arg.find_first_not_of("0123456789", 1) == std::string::npos) return false;
    options.sceneName = arg;
    return true;
}

// A refused option value: one line on stderr and the usage exit code.
int Refuse(const std::string& why) {
    std::cerr << "hallpass: " << why << "\n";
    return 2;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    constexpr long kMaxFrames = 100'000'000;  // over 19 days of game time at 60 frames a second
    constexpr double kMaxFrameTime = 1.0;
    CLI::App cli{"hallpass: a mission-based 3D action game"};
    cli.set_version_flag("--version", std::string("hallpass ") + HALLPASS_VERSION);
    cli.require_subcommand(1);

    RunOptions run;
    auto* runCmd = cli.add_subcommand("run", "Run a scene headless with a fixed frame time");
    // Kept as text because the option takes an index or a name; TakeScene decides which once
    // parsing is done.
    std::string runScene = "0", playScene = "0";
    runCmd->add_option("--scene", runScene, "Build index or name of the first scene")->capture_default_str();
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
    playCmd->add_option("--scene", playScene, "Build index or name of the first scene")->capture_default_str();

    std::string prefsAction, prefsDataDir;
    auto* prefsCmd = cli.add_subcommand("prefs", "Look into or empty the preference store");
    // The parser rejects other words itself, so the command receives one of these two.
    prefsCmd->add_option("action", prefsAction, "dump | reset")->required()->check(CLI::IsMember({"dump", "reset"}));
    prefsCmd->add_option("--data-dir", prefsDataDir, "Persistent data folder (default: the user's)");

    std::string analyticsAction, analyticsDataDir;
    auto* analyticsCmd = cli.add_subcommand("analytics", "Look into the analytics outbox");
    analyticsCmd->add_option("action", analyticsAction, "dump")->required()->check(CLI::IsMember({"dump"}));
    analyticsCmd->add_option("--data-dir", analyticsDataDir, "Persistent data folder (default: the user's)");

    // CLI11 answers an unknown word with "A subcommand is required"; say what was not understood.
    std::string commands;
    bool known = false;
    // The accepting filter is what lists the registered subcommands; without a filter CLI11
    // returns those that were parsed, and nothing has been parsed yet.
    for (const CLI::App* sub : cli.get_subcommands([](CLI::App*) { return true; })) {
        commands += (commands.empty() ? "" : ", ") + sub->get_name();
        known = known || (argc >= 2 && sub->get_name() == argv[1]);
    }
    // Comes before the next test because that one reads argv[1].
    if (argc < 2) return Refuse("a command is required: " + commands + " (--help for more)");
    // A leading dash is left to the parser, which keeps --help and --version working without a
    // command.
    if (argv[1][0] != '-' && !known) {
        return Refuse("unknown command \"" + std::string(argv[1]) + "\"; the commands are: " + commands);
    }

    // The macro returns from this function on a parse error and also after printing help or the
    // version, so what follows runs with exactly one chosen command.
    CLI11_PARSE(cli, argc, argv);
    engine::Log::SetEcho(false);
    // play has no --data-dir option, so for it this stays false and the fallback notice depends on
    // the environment alone.
    const bool dataDirGiven = (*prefsCmd && !prefsDataDir.empty()) || (*runCmd && !run.dataDir.empty());
    if ((*prefsCmd || *runCmd || *playCmd) && !dataDirGiven && engine::DataFolder::UsesFallback()) {
        std::cerr << "hallpass: neither XDG_DATA_HOME nor HOME is set, so progress is kept in \""
                  << engine::DataFolder::Locate().string() << "\"; choose a folder with --data-dir\n";
    }
    if (*prefsCmd) return RunPrefsCommand(prefsAction, prefsDataDir, std::cout);
    if (*analyticsCmd) {
        // The folder has to be set before Path() is asked for it in the next statement.
        if (!analyticsDataDir.empty()) engine::DataFolder::Set(analyticsDataDir);
        return RunAnalyticsCommand(analyticsAction, engine::DataFolder::Path(), std::cout);
    }
    if (*runCmd) {
        // NaN passes every comparison, so each check is written to fail unless the value is good.
        if (!(run.frames >= 1 && run.frames <= kMaxFrames))
            return Refuse("--frames is a count of frames from 1 to " + std::to_string(kMaxFrames));
        if (!(std::isfinite(run.frameTime) && run.frameTime > 0 && run.frameTime <= kMaxFrameTime))
            return Refuse("--dt is a frame time in seconds, more than 0 and at most 1");
        if (!(std::isfinite(run.snapshotEvery) && run.snapshotEvery >= 0 && run.snapshotEvery <= 1e6))
            return Refuse("--snapshot-every is seconds between snapshots, 0 (none) or more");
        if (!TakeScene(runScene, run)) return Refuse("--scene is a build index, 0 or more, or a scene's name");
        // The folder matters if snapshots are timed, if a script is given, or if --out was typed.
        // Otherwise an unwritable default folder does not stop the run. count() tells a typed
        // value from the default.
        const bool writesPictures = run.snapshotEvery > 0 || !run.script.empty() || runCmd->count("--out") > 0;
        if (auto why = writesPictures ? OutputFolderProblem(run.outDir) : std::nullopt) return Refuse("--out \"" + run.outDir + "\": " + *why);
        return RunHeadless(run, std::cout);
    }
    if (*demoCmd) {
        if (auto why = OutputFolderProblem(demoOut)) return Refuse("--out \"" + demoOut + "\": " + *why);
        return RunDemo(demoOut, std::cout);
    }
    if (*playCmd) {
        RunOptions play;
        // Lies outside the 1 to kMaxFrames range accepted for run, so it cannot be confused with a
        // requested count.
        play.frames = -1;
        if (!TakeScene(playScene, play)) return Refuse("--scene is a build index, 0 or more, or a scene's name");
        return RunWindow(play, std::cout);
    }
    // The five commands return above and the parser insists on one, so this just gives the
    // function's last path a value.
    return 0;
}

}  // namespace hallpass::app
