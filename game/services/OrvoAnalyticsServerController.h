#pragma once
// Fetches the analytics configuration document for this application from the chosen server and
// applies it to the analytics manager, with the built-in "AnalyticsData" document as fallback.
// A plain object, made on first use and kept for the life of the process.
//
// The download is the one place that holds the main thread: DownloadAllJsonData returns once the
// request has ended (answer, error or its 10 s time-out) and the result is applied.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class OrvoAnalyticsManager;

class OrvoAnalyticsServerController {
public:
    using OnPopulateOrvoAdsParm = std::function<void()>;

    static OrvoAnalyticsServerController& Instance();

    void DownloadAllJsonData(OrvoAnalyticsManager& manager);
    // Parses and applies `text`; a text that does not parse applies the empty configuration.
    void populateOrvoAnalyticsParamsFromFile(const std::string& text, OrvoAnalyticsManager& manager);
    void populateOrvoAnalyticsParamsFromResponse(const nlohmann::json& document, OrvoAnalyticsManager& manager);
    // Analytics off, debug off, both ids empty.
    void PopulateOrvoAnalyticsParamsEmpty(OrvoAnalyticsManager& manager);

    // Raised when a document switched analytics on. Subscribers are keyed by who they are, so a
    // manager that goes away takes exactly its own subscription with it.
    struct onPopulateOrvoAdsParmsCallback {
        static void Subscribe(const void* owner, OnPopulateOrvoAdsParm handler);
        static void Unsubscribe(const void* owner);
        static size_t Count();
    };

    std::string baseURL;
    std::string packagesURL;
    std::string OrvoAnalyticsURL = "OrvoAnalytics/";

private:
    OrvoAnalyticsServerController() = default;
    static void Raise();
    static inline std::vector<std::pair<const void*, OnPopulateOrvoAdsParm>> subscribers_;
};
