#pragma once
// The vocabulary of the analytics configuration document.
struct OrvoAnalyticConstants {
    static constexpr const char* FILE_PATH_AnalyticData = "AnalyticsData";  // the built-in fallback
    static constexpr const char* KEY_AnalyticsEnabled = "AnalyticsEnabled";
    static constexpr const char* KEY_DebugMode = "DebugMode";
    static constexpr const char* KEY_AnalyticsIDs = "AnalyticsIDs";
    static constexpr const char* KEY_AnalyticsAppID = "FlurryID";
    static constexpr const char* KEY_OneSignalID = "OneSignalID";
};
