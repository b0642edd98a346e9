#pragma once
// Scripted input for headless runs: a JSON list of timed actions, applied between frames.
//   [{"at": 1.0, "press": "Jump"},                  a virtual button down for one frame
//    {"at": 1.0, "hold": "Fire", "for": 0.5},       held for a while (released after "for")
//    {"at": 1.5, "axis": "Horizontal", "value": 1, "for": 2},
//    {"at": 2.0, "key": "Escape"},                  a key pressed for one frame
//    {"at": 2.5, "click": "Canvas/Menu/Play"},      a UI button clicked, by object path
//    {"at": 2.6, "steer": "Enemy", "by": "Player", "within": 2, "for": 20},
//                                                   the stick pushed toward "Enemy" (as seen from the
//                                                   main camera) each frame until "Player" is within
//                                                   2 units of it, or for at most 20 s
//    {"at": 3.0, "call": "Canvas/Menu", "op": "PlayGame", "component": "mainMenu", "arg": 1},
//    {"at": 4.0, "snapshot": "menu"},               a PNG of the screen into the output folder
//    {"at": 5.0, "quit": true}]
// "at" counts seconds of real time from the start of the run; "frame" may stand instead of "at".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hallpass::app {

struct ScriptAction {
    double at = 0;
    long frame = -1;
    nlohmann::json action;
};

class Script {
public:
    // The script in `text`; an error naming the action and the problem otherwise.
    static std::optional<Script> Parse(const std::string& text, const std::string& file, std::string& error);

    // Applies the actions that are due before the frame that starts at `time` / `frame`.
    void ApplyDue(double time, long frame, const std::filesystem::path& outDir);
    bool done() const { return next_ >= actions_.size() && releases_.empty() && steers_.empty(); }

private:
    void Apply(const nlohmann::json& a, double time, const std::filesystem::path& outDir);
    std::vector<ScriptAction> actions_;
    size_t next_ = 0;
    struct Release {
        double at;
        std::string kind, name;
    };
    std::vector<Release> releases_;
    struct Steer {
        std::string target, by;
        double within, until;
    };
    std::vector<Steer> steers_;
};

// Clicks the UI button at `path` the way a pointer would; false with a logged error when there is
// no such object.
bool ClickObject(const std::string& path);

}  // namespace hallpass::app
