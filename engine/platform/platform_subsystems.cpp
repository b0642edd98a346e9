// The platform services' places in the frame: web requests advance, and decoded pictures and
// background work are handed over, first thing in a frame, so a routine awaiting any of them
// resumes in the same frame's routine phase, and the textures a frame let go of are freed on the
// decoding thread after it; the preference store commits last thing in a frame, and when the application pauses or
// quits; then it also folds its log into the store file, since a game sent to the background may
// never run again.
#include "engine/core/subsystem.h"
#include "engine/platform/background_work.h"
#include "engine/platform/picture_decoder.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/web_request.h"

namespace engine {
namespace {

class WebSubsystem final : public Subsystem {
public:
    void BeginFrame() override {
        WebRequests::Poll();
        PictureDecoder::Poll();
        BackgroundWorker::Poll();
    }
    void EndFrame() override { PictureDecoder::ReleaseLetGo(); }
};

class PrefsSubsystem final : public Subsystem {
public:
    void EndFrame() override { PlayerPrefs::Save(); }
    void ApplicationPause(bool paused) override {
        if (paused) PlayerPrefs::Checkpoint();
    }
    void ApplicationQuit() override { PlayerPrefs::Checkpoint(); }
};

SubsystemRegistrar webRegistrar{"web", -100, [](World&) { return std::make_unique<WebSubsystem>(); }};
// After every other subsystem's EndFrame, so writes they make there land in the same commit.
SubsystemRegistrar prefsRegistrar{"prefs", 1000, [](World&) { return std::make_unique<PrefsSubsystem>(); }};

}  // namespace
}  // namespace engine
