#include "packages/ad_mediation/settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace ad_mediation {

Settings Settings::Load() {
    Settings s;
    const auto path = engine::Assets::PathOf("ad_mediation.json");
    const auto text = engine::Assets::ReadText(path);
    const std::string where = "ad_mediation: " + path.string();
    if (!text) {
        engine::Log::Error(where + " cannot be read; using the built-in settings");
        return s;
    }
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(where + " is not a JSON object; using the built-in settings");
        return s;
    }
    auto wrong = [&](const char* key, const char* expected) {
        engine::Log::Error(where + ": \"" + key + "\" must be " + expected + "; using the built-in value");
    };
    auto text_ = [&](const char* key, std::string& into) {
        if (!doc.contains(key)) return;
        if (doc[key].is_string()) into = doc[key].get<std::string>();
        else wrong(key, "a string");
    };
    auto flag = [&](const char* key, bool& into) {
        if (!doc.contains(key)) return;
        if (doc[key].is_boolean()) into = doc[key].get<bool>();
        else wrong(key, "true or false");
    };
    auto seconds = [&](const char* key, float& into) {
        if (!doc.contains(key)) return;
        if (doc[key].is_number() && doc[key].get<double>() >= 0 && doc[key].get<double>() < 3600) into = doc[key].get<float>();
        else wrong(key, "a number of seconds from 0 to 3600");
    };
    text_("server", s.server);
    text_("appKey", s.appKey);
    seconds("initDelaySeconds", s.initDelaySeconds);
    seconds("fillDelaySeconds", s.fillDelaySeconds);
    flag("noFill", s.noFill);
    flag("initFails", s.initFails);
    flag("showFails", s.showFails);
    seconds("interstitialCloseDelaySeconds", s.interstitialCloseDelaySeconds);
    seconds("rewardedSeconds", s.rewardedSeconds);
    seconds("retrySeconds", s.retrySeconds);
    seconds("requestTimeoutSeconds", s.requestTimeoutSeconds);
    return s;
}

}  // namespace ad_mediation
