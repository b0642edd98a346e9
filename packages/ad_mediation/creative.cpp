/*
 * Loads one ad in stages across Tick calls, without waiting inside any of them. Start requests the
 * fill answer; Tick checks it, requests the chosen picture, decodes that and lets the fill delay
 * pass before it reports Ready. Failures go through Fail, which keeps the error and ends the load
 * until Start or Reset is called.
 */
#include "packages/ad_mediation/creative.h"

#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "packages/ad_mediation/sdk.h"

namespace ad_mediation {

// The whole loader is replaced first, so no creative, error or stage from an earlier load remains;
// `rotation_` is static and keeps counting.
void CreativeLoader::Start(const std::string& format) {
    *this = CreativeLoader{};
    format_ = format;
    state_ = State::Loading;
    const Settings& s = Sdk::settings();
    if (s.noFill) {
        Fail(kErrorNoFill, "no fill for " + format);
        return;
    }
    request_ = engine::WebRequest::Get(s.server + format + ".json");
    request_.SetTimeout(s.requestTimeoutSeconds).Send();
}

void CreativeLoader::Fail(int code, std::string message) {
    state_ = State::Failed;
    error_ = {code, std::move(message)};
    request_ = {};
}

CreativeLoader::State CreativeLoader::Tick() {
    if (state_ != State::Loading) return state_;
    const Settings& s = Sdk::settings();
    // Tested before the request, because none is left in this stage.
    if (stage_ == Stage::Delay) {
        if (engine::Time::unscaledTime() >= readyAt_) state_ = State::Ready;
        return state_;
    }
    if (!request_.IsDone()) return state_;
    if (request_.Result() != engine::WebResult::Success) {
        Fail(kErrorNetwork, format_ + (stage_ == Stage::Answer ? " fill request: " : " picture: ") + request_.Error());
        return state_;
    }
    if (stage_ == Stage::Answer) {
        // Parsing with exceptions off turns malformed text into a discarded value, which the next
        // test reports as a failure.
        nlohmann::json answer = nlohmann::json::parse(request_.Text(), nullptr, false);
        if (answer.is_discarded() || !answer.is_object() || !answer.contains("fill") || !answer["fill"].is_boolean()) {
            Fail(kErrorNetwork, format_ + " fill answer is not an object with a \"fill\" switch");
            return state_;
        }
        if (!answer["fill"].get<bool>()) {
            Fail(kErrorNoFill, "no fill for " + format_);
            return state_;
        }
        // A missing list becomes an empty array and fails in the same way as an empty one.
        const auto creatives = answer.value("creatives", nlohmann::json::array());
        if (!creatives.is_array() || creatives.empty()) {
            Fail(kErrorNetwork, format_ + " fill answer has no creatives");
            return state_;
        }
        // The counter is shared by all loaders: with three creatives, counts 0, 1, 2 and 3 pick
        // entries 0, 1, 2 and 0.
        const auto& c = creatives[rotation_++ % creatives.size()];
        // `link` may be absent, but if present it must be text, because `value` below throws on
        // another type.
        if (!c.is_object() || !c.contains("title") || !c["title"].is_string() || !c.contains("picture") ||
            !c["picture"].is_string() || (c.contains("link") && !c["link"].is_string())) {
            Fail(kErrorNetwork, format_ + " creative needs a \"title\" and a \"picture\"");
            return state_;
        }
        creative_.title = c["title"].get<std::string>();
        creative_.link = c.value("link", std::string());
        const std::string picture = c["picture"].get<std::string>();
        // The path is appended to the server address, so a full address or a step to a parent
        // folder ends the load; "pictures/racing.png" passes.
        if (picture.find("://") != std::string::npos || picture.find("..") != std::string::npos) {
            Fail(kErrorNetwork, format_ + " creative picture must be a path on the ad server");
            return state_;
        }
        stage_ = Stage::Picture;
        request_ = engine::WebRequest::Get(s.server + picture);
        request_.SetTimeout(s.requestTimeoutSeconds).Send();
        return state_;
    }
    engine::DecodedPicture decoded = engine::DecodePicture(request_.Bytes());
    if (!decoded) {
        Fail(kErrorNetwork, format_ + " picture: " + decoded.error);
        return state_;
    }
    creative_.picture = engine::Sprite::Whole(decoded.texture);
    request_ = {};
    stage_ = Stage::Delay;
    // With a delay of 2, a picture decoded at 50 s makes the ad Ready on the first tick from 52 s
    // on.
    readyAt_ = engine::Time::unscaledTime() + s.fillDelaySeconds;
    return state_;
}

}  // namespace ad_mediation
