/*
 * Reads the ad settings file over the built-in defaults, so a file that cannot be opened still
 * gives a complete set of values.
 */
#include "packages/ad_mediation/settings.h"

#include "engine/platform/settings_file.h"

namespace ad_mediation {

Settings Settings::Load() {
    Settings s;
    const auto file = engine::SettingsFile::Open("ad_mediation", "ad_mediation.json");
    if (!file) return s;
    // Upper bound in seconds for the durations below; the lower one is 0.
    constexpr double kHour = 3600;
    // Each call names a key and the field it fills, which already holds its default.
    file->Text("server", s.server);
    file->Text("appKey", s.appKey);
    file->Seconds("initDelaySeconds", s.initDelaySeconds, 0, kHour);
    file->Seconds("fillDelaySeconds", s.fillDelaySeconds, 0, kHour);
    file->Flag("noFill", s.noFill);
    file->Flag("initFails", s.initFails);
    file->Flag("showFails", s.showFails);
    file->Seconds("interstitialCloseDelaySeconds", s.interstitialCloseDelaySeconds, 0, kHour);
    file->Seconds("rewardedSeconds", s.rewardedSeconds, 0, kHour);
    file->Seconds("retrySeconds", s.retrySeconds, 0, kHour);
    file->Seconds("requestTimeoutSeconds", s.requestTimeoutSeconds, 0, kHour);
    return s;
}

}  // namespace ad_mediation
