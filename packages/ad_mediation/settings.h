#pragma once
// The ad network's settings, from assets/ad_mediation.json. Tests and the demo change them (a
// network that never fills, fails to start or fails every show) before the SDK starts.
//   {"server": "https://127.0.0.1:47615/ads/", "appKey": "...", "initDelaySeconds": 0.3,
//    "fillDelaySeconds": 0.5, "noFill": false, "initFails": false, "showFails": false,
//    "interstitialCloseDelaySeconds": 2, "rewardedSeconds": 5, "retrySeconds": 5,
//    "requestTimeoutSeconds": 10}
// A missing file or a bad value is an error line and the built-in value of that setting.
#include <string>

namespace ad_mediation {

struct Settings {
    std::string server = "https://127.0.0.1:47615/ads/";  // fill answers and creatives
    std::string appKey = "hallpass-loopback";
    float initDelaySeconds = 0.3f;
    float fillDelaySeconds = 0.5f;   // after a creative arrived, before the ad counts as loaded
    bool noFill = false;             // every load ends in "no fill"
    bool initFails = false;          // initialisation reports failure
    bool showFails = false;          // every show of a full-screen ad or banner fails
    float interstitialCloseDelaySeconds = 2;
    float rewardedSeconds = 5;
    float retrySeconds = 5;          // after a failed load
    float requestTimeoutSeconds = 10;

    static Settings Load();
};

}  // namespace ad_mediation
