/*
 * Keeps an in-memory list of service calls and writes each one to the engine log as it arrives.
 * The queries scan that list from the oldest entry and match service and operation exactly, so a
 * differently spelled name finds nothing.
 */
#include "game/services/OrvoServicesRecorder.h"

#include "engine/core/log.h"

namespace {
std::vector<OrvoServicesRecorder::Call>& Storage() {
    // A local static is built on first use, so recording works even during another unit's static
    // initialisation.
    static std::vector<OrvoServicesRecorder::Call> calls;
    return calls;
}
}  // namespace

void OrvoServicesRecorder::Record(std::string service, std::string operation, std::string argument) {
    std::string line = "services: " + service + "." + operation;
    // The line is finished before the strings are moved into the list below. An empty argument
    // adds no quotes: "services: CrossPromoClientController.HideIcons".
    line += argument.empty() ? std::string() : " \"" + argument + "\"";
    engine::Log::Info(std::move(line));
    Storage().push_back({std::move(service), std::move(operation), std::move(argument)});
}

// Gives the live list, not a copy: later Record and Clear calls show through it and can invalidate
// its iterators.
const std::vector<OrvoServicesRecorder::Call>& OrvoServicesRecorder::Calls() { return Storage(); }
void OrvoServicesRecorder::Clear() { Storage().clear(); }

std::vector<std::string> OrvoServicesRecorder::Arguments(std::string_view service, std::string_view operation) {
    std::vector<std::string> out;
    for (const Call& c : Storage())
        if (c.service == service && c.operation == operation) out.push_back(c.argument);
    return out;
}

std::vector<std::string> OrvoServicesRecorder::Events() { return Arguments("OrvoAnalyticsManager", "LogEvent"); }
std::vector<std::string> OrvoServicesRecorder::Interstitials() { return Arguments("OrvoAdsManager", "ShowInterstitial"); }

size_t OrvoServicesRecorder::Count(std::string_view service, std::string_view operation) {
    size_t n = 0;
    for (const Call& c : Storage()) n += c.service == service && c.operation == operation ? 1 : 0;
    return n;
}
