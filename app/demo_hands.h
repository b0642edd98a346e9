#pragma once
// What a demo chapter on the shipped main scene does with a player's hands: frames, taps through
// the UI hit test, full-screen ads waited out and closed as a player closes them, the stick walking
// a character to an object, and the transcript lines and snapshots that tell what happened.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"

namespace hallpass::app {

engine::GameObject* At(const std::string& path);
bool Active(const std::string& path);
// The text of the Text component at `path` ("" when there is none).
std::string TextOf(const std::string& path);
std::string Fixed(float v, int digits = 1);
std::string YesNo(bool b);

class DemoHands {
public:
    using Line = std::function<void(const std::string&)>;
    // `name` starts the lines that say what went wrong ("missions: the player never ...").
    DemoHands(std::filesystem::path outDir, Line line, std::string name);
    virtual ~DemoHands() = default;

    // A new World, the launch state reset (consent answered in an earlier chapter), and frames from
    // the loader until the menu shows; 0, or the Fail code with the step that never came.
    int LaunchToMenu();
    // The player quits: the World hears it, as at the window's close, and goes.
    void Quit();

    void Say(const std::string& text);  // a transcript line with the game time
    int Fail(const std::string& why);   // says why; returns the chapter's failure code
    void Frames(int n);
    void RunSeconds(float seconds);
    bool RunUntil(const std::function<bool()>& done, float seconds);
    // Taps `path` through the hit test after closing any full-screen ad over it; a tap that finds
    // nothing there fails the chapter (it goes on, so the transcript shows what came after).
    void Tap(const std::string& path);
    void CloseAds();
    // Walks `walker` by the stick until it is within `radius` of the object at `path` or that object
    // is gone or hidden; false when it never got there in `seconds`.
    bool WalkTo(engine::GameObject* walker, const std::string& path, float radius, float seconds = 40);
    void Snap(const std::string& name);

    bool failed() const { return failed_; }

protected:
    engine::World& world() { return *world_; }
    // Real time slept between the frames of RunUntil, for answers from the loopback server.
    int pauseMicroseconds_ = 0;
    Line line_;

private:
    std::filesystem::path out_;
    std::string name_;
    std::unique_ptr<engine::World> world_;
    bool failed_ = false;
};

}  // namespace hallpass::app
