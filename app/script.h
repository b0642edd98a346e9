#pragma once
// Scripted input for headless runs: a JSON list of timed actions, applied between frames.
//   [{"at": 1.0, "press": "Jump"},                  a virtual button down for one frame
//    {"at": 1.0, "hold": "Fire", "for": 0.5},       held for a while (released after "for")
//    {"at": 1.5, "axis": "Horizontal", "value": 1, "for": 2},
//    {"at": 2.0, "key": "Escape"},                  a key pressed for one frame
//    {"at": 2.5, "click": "Canvas/Menu/Play"},      a tap at the centre of a UI element, by path
//    {"at": 2.6, "tap": [640, 360]},                a tap at screen pixels (origin bottom-left)
//    {"at": 2.7, "drag": [[200, 150], [260, 190]], "for": 0.5},   down at the first point, moved
//                                                   along the path over "for" seconds, lifted at
//                                                   the last one
//    {"at": 2.8, "steer": "Enemy", "by": "Player", "within": 2, "for": 20},
//                                                   the stick pushed toward "Enemy" (as seen from the
//                                                   main camera) each frame until "Player" is within
//                                                   2 units of it, or for at most 20 s
//    {"at": 3.0, "call": "Canvas/Menu", "op": "PlayGame", "component": "mainMenu", "arg": 1},
//    {"at": 4.0, "snapshot": "menu"},               a PNG of the screen into the output folder
//    {"at": 5.0, "quit": true}]
// "at" counts seconds of real time from the start of the run; "frame" may stand instead of "at".
// Taps and drags go through the UI hit test (engine/ui/pointer_events.h) as finger "pointer" (0
// unless given), so a covered button cannot be pressed: a "click" whose tap is caught by another
// element, a missing object, a failed call or snapshot is an error, and the run fails.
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

    // Applies the actions that are due before the frame that starts at `time` / `frame`, and moves
    // the drags under way. The first action that fails stops it: its error, naming the action.
    std::optional<std::string> ApplyDue(double time, long frame, const std::filesystem::path& outDir);
    bool done() const { return next_ >= actions_.size() && releases_.empty() && drags_.empty() && steers_.empty(); }

private:
    std::optional<std::string> Apply(const nlohmann::json& a, double time, const std::filesystem::path& outDir);
    void MoveDrags(double time);
    std::vector<ScriptAction> actions_;
    size_t next_ = 0;
    struct Release {
        double at;
        std::string kind, name;
    };
    std::vector<Release> releases_;
    struct Drag {
        int pointer;
        std::vector<std::pair<float, float>> path;
        double start, duration;
    };
    std::vector<Drag> drags_;
    struct Steer {
        std::string target, by;
        double within, until;
    };
    std::vector<Steer> steers_;
    std::optional<std::string> MoveSteers(double time);
};

// A tap of finger `pointer` at the centre of the UI element at `path`, through the hit test. An
// error naming the element and what caught the tap instead, or why there was nothing to tap.
std::optional<std::string> TapObject(const std::string& path, int pointer = 0);

}  // namespace hallpass::app
