#pragma once
// Reading what the services did, as a person checking them would: the events that reached the
// analytics SDK's outbox (sent or waiting), and the interstitials the ads manager was asked for,
// from its own log lines.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "packages/ad_mediation/sdk.h"
#include "packages/analytics_sdk/analytics.h"

namespace services_test {

class ServicesProbe {
public:
    // Forgets the SDKs' launch, as a new process would (without writing anything).
    static void NewProcess() {
        analytics_sdk::Analytics::Abandon();
        ad_mediation::Sdk::Reset();
    }

    // From now on Events() lists only what comes after.
    void Clear() {
        seen_.clear();
        const auto& box = analytics_sdk::Analytics::CurrentOutbox();
        for (const auto& e : box.acknowledged) seen_.insert(e.id);
        for (const auto& e : box.pending) seen_.insert(e.id);
    }

    // Event names, oldest first (the acknowledged ones are older than any still waiting).
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        const auto& box = analytics_sdk::Analytics::CurrentOutbox();
        for (const auto* list : {&box.acknowledged, &box.pending})
            for (const auto& e : *list)
                if (!seen_.count(e.id)) out.push_back(e.name);
        return out;
    }

    // Placements of every ShowInterstitial since the log was last cleared.
    static std::vector<std::string> Interstitials() {
        static const std::string kMark = "OrvoAdsManager: ShowInterstitial ";
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Lines()) {
            const size_t at = line.text.find(kMark);
            if (at != std::string::npos) out.push_back(line.text.substr(at + kMark.size()));
        }
        return out;
    }

private:
    std::unordered_set<std::string> seen_;
};

// Analytics switched on with an application id, as a configuration document would do it.
inline void SwitchAnalyticsOn(OrvoAnalyticsManager& manager, bool debug = false) {
    manager._AnalyticsEnabled = true;
    manager._DebugMode = debug;
    manager._adAnalyticsIDS = {"TEST-ANALYTICS-ID", ""};
}

}  // namespace services_test
