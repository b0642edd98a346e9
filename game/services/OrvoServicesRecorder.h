#pragma once
// The services facades' record of what the game asked of them, in order. The ad network, the
// analytics SDK and the cross-promotion presenter are not wired in yet, so every facade call lands
// here (and as an engine log line) where tests and the demo can read it. When a real manager takes
// over its facade's bodies, its calls stop arriving here; no caller changes.
#include <string>
#include <string_view>
#include <vector>

class OrvoServicesRecorder {
public:
    struct Call {
        std::string service;    // "OrvoAdsManager", "OrvoAnalyticsManager", "CrossPromoClientController"
        std::string operation;  // "ShowInterstitial", "LogEvent", "HideIcons", ...
        std::string argument;   // placement identifier, event string, or empty
        bool operator==(const Call&) const = default;
    };

    static void Record(std::string service, std::string operation, std::string argument = {});
    static const std::vector<Call>& Calls();
    static void Clear();

    // The arguments of every recorded call of `service`.`operation`, oldest first.
    static std::vector<std::string> Arguments(std::string_view service, std::string_view operation);
    // Shorthands: analytics event strings, interstitial placements.
    static std::vector<std::string> Events();
    static std::vector<std::string> Interstitials();
    static size_t Count(std::string_view service, std::string_view operation);
};
