#pragma once
// The analytics SDK's settings, from assets/analytics_sdk.json:
//   {"collector": "https://127.0.0.1:47615/collector/events", "batchSize": 50, "outboxCap": 1000,
//    "acknowledgedKept": 200, "firstRetrySeconds": 1, "maxRetrySeconds": 60, "requestTimeoutSeconds": 10}
// A missing file or a bad value is an error line and the built-in value of that setting.
#include <cstddef>
#include <string>

namespace analytics_sdk {

struct Settings {
    std::string collector = "https://127.0.0.1:47615/collector/events";
    size_t batchSize = 50;
    size_t outboxCap = 1000;
    size_t acknowledgedKept = 200;
    double firstRetrySeconds = 1;
    double maxRetrySeconds = 60;
    float requestTimeoutSeconds = 10;

    static Settings Load();  // reads the shipped file
};

}  // namespace analytics_sdk
