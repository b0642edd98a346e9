#pragma once
// Opens this application's page in the platform's store, so the player can rate it.
#include <string>

class OrvoNativeRateUs {
public:
    static void openNativeRateUs();
    // The store's native link to this application's page (its identifier is the query value `id`).
    static std::string RatePageLink();
};
