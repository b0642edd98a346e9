#pragma once
// The ids the analytics configuration supplies. Replaced whole, never edited in place.
#include <string>

#include "engine/core/field_codec.h"

struct OrvoAdAnalyticsIDS {
    std::string _AnalyticsAppID;  // the analytics SDK's application id
    std::string _OneSignalID;     // for a push service; kept, not used

    bool operator==(const OrvoAdAnalyticsIDS&) const = default;
    static void Describe(engine::RecordFields<OrvoAdAnalyticsIDS>& f) {
        f("_AnalyticsAppID", &OrvoAdAnalyticsIDS::_AnalyticsAppID)("_OneSignalID", &OrvoAdAnalyticsIDS::_OneSignalID);
    }
};
