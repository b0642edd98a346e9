#pragma once
// Loading one ad: the network's fill answer for a format, then the creative's picture, then the
// fill delay. Fill answers come from the ad server (settings.h):
//   GET <server><format>.json  {"fill": true, "creatives": [{"title": "Tavo Racing",
//                               "picture": "pictures/racing.png", "link": "market://details?id=..."}]}
// A picture path is relative to the server address. An answer that is not of this form, a
// "fill": false, a picture that does not decode, or the noFill setting end the load in an error.
#include <cstddef>
#include <string>

#include "engine/platform/texture.h"
#include "engine/ui/image.h"
#include "engine/platform/web_request.h"
#include "packages/ad_mediation/ad_event.h"

namespace ad_mediation {

struct Creative {
    std::string title;
    std::string link;
    engine::SpritePtr picture;
};

class CreativeLoader {
public:
    enum class State { Idle, Loading, Ready, Failed };

    // Starts loading an ad of `format` ("interstitial", "rewarded", "banner", "mrec").
    void Start(const std::string& format);
    // Advances the load; the state after this frame.
    State Tick();
    State state() const { return state_; }
    void Reset() { *this = CreativeLoader{}; }

    const Creative& creative() const { return creative_; }
    const AdError& error() const { return error_; }

private:
    void Fail(int code, std::string message);

    State state_ = State::Idle;
    std::string format_;
    enum class Stage { Answer, Picture, Delay } stage_ = Stage::Answer;
    engine::WebRequest request_;
    double readyAt_ = 0;
    Creative creative_;
    AdError error_;
    static inline size_t rotation_ = 0;  // creatives take turns across loads
};

}  // namespace ad_mediation
