/*
 * Builds the address of the application's configuration document, downloads it and writes its
 * values into the manager's fields. The server's answer and the fallback text pass through the
 * same populate method, so both obey the same rules. A failed request hands control back to the
 * manager, which is told to read its file data instead. Subscribers are called last, once the
 * fields are set, and just for a document whose enabled flag is true.
 */
#include "game/services/OrvoAnalyticsServerController.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/random.h"
#include "engine/platform/app_info.h"
#include "engine/platform/web_request.h"
#include "game/services/OrvoAdAnalyticsIDS.h"
#include "game/services/OrvoAllPluginsDonotDestroy.h"
#include "game/services/OrvoAnalyticConstants.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "game/services/OrvoLogsManager.h"
#include "game/services/OrvoUtils.h"

namespace {
constexpr const char* kSelf = "OrvoAnalyticsServerController";
constexpr const char* kManager = "OrvoAnalyticsManager";
constexpr const char* kManagerObject = "GameObject";  // lines spoken through the manager's object
constexpr const char* kFormatError = "Error in json response format";
}  // namespace

OrvoAnalyticsServerController& OrvoAnalyticsServerController::Instance() {
    static OrvoAnalyticsServerController controller;
    return controller;
}

void OrvoAnalyticsServerController::DownloadAllJsonData(OrvoAnalyticsManager& manager) {
    auto* root = OrvoAllPluginsDonotDestroy::instance();
    // Without a root object the choice counts as NONE, which gives an empty address and ends the
    // call before any request, with the manager untouched.
    baseURL = OrvoUtils::GetDomainStringFromEnum(root ? root->_domianNameURL : DomainName::NONE);
    if (baseURL.empty()) {
        OrvoLogsManager::DebugLogError(kSelf, "Dear Developer Select Domain Name");
        return;
    }
    // Appending is repeatable because baseURL was assigned afresh above; a second download does
    // not add the folder twice.
    baseURL += OrvoAnalyticsURL;
    packagesURL = engine::AppInfo::Identifier() + ".json";
    char random[32];
    // A changing query value keeps a cache keyed by the full address from answering with an old
    // copy. Identifier com.example.game and a draw of 42.5 end the address in
    // OrvoAnalytics/com.example.game.json?random=42.5.
    std::snprintf(random, sizeof random, "%.7g", static_cast<double>(engine::Random::Range(0.f, 100.f)));
    const std::string url = baseURL + packagesURL + "?random=" + random;

    engine::WebRequest request = manager.GetAdsJson(engine::WebRequest::Get(url));
    switch (request.Result()) {
        case engine::WebResult::ProtocolError:
            OrvoLogsManager::DebugLogError(kManagerObject, request.Error());
            OrvoLogsManager::DebugLogError(kSelf, "Package Name: " + packagesURL + " not Found On Server");
            manager.ReadJsonAdsDataFromFile();
            return;
        case engine::WebResult::Success: break;
        default:
            // No connection, a time-out, a cut or an over-long answer: nothing usable arrived.
            OrvoLogsManager::DebugLogError(kSelf, request.Error());
            manager.ReadJsonAdsDataFromFile();
            return;
    }
    const std::string& text = request.Text();
    OrvoLogsManager::DebugLog(kManagerObject, "AllJsonData: " + text);
    // With exceptions switched off, bad text comes back as a discarded value. The object check
    // matters too: a bare array is valid JSON but has no keys, and would otherwise be logged as
    // analytics disabled.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        OrvoLogsManager::DebugLogError(kManagerObject, kFormatError);
        return;
    }
    populateOrvoAnalyticsParamsFromResponse(document, manager);
}

void OrvoAnalyticsServerController::populateOrvoAnalyticsParamsFromFile(const std::string& text,
                                                                        OrvoAnalyticsManager& manager) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        PopulateOrvoAnalyticsParamsEmpty(manager);
        return;
    }
    populateOrvoAnalyticsParamsFromResponse(document, manager);
}

void OrvoAnalyticsServerController::populateOrvoAnalyticsParamsFromResponse(const nlohmann::json& document,
                                                                           OrvoAnalyticsManager& manager) {
    using C = OrvoAnalyticConstants;
    auto enabled = document.find(C::KEY_AnalyticsEnabled);
    if (enabled != document.end() && !enabled->is_boolean()) {
        // "yes", 1 or null is not an answer; reading it as on or off would be a guess.
        OrvoLogsManager::DebugLogError(kSelf, std::string("\"") + C::KEY_AnalyticsEnabled + "\" is " + enabled->dump() +
                                                  ", not true or false; analytics stay as they were");
        return;
    }
    // A missing key counts as false. The type test above must come first, since get<bool> throws
    // on any other type. Returning here leaves the manager's fields alone and raises nothing.
    if (enabled == document.end() || !enabled->get<bool>()) {
        OrvoLogsManager::DebugLog(kManager, "Analytics are Disabled From Server Side");
        return;
    }
    manager._AnalyticsEnabled = true;
    OrvoLogsManager::DebugLog(kManager, "Analytics are enabled From Server Side");

    auto debug = document.find(C::KEY_DebugMode);
    if (debug != document.end()) {
        if (debug->is_boolean()) {
            manager._DebugMode = debug->get<bool>();
        } else {
            OrvoLogsManager::DebugLogError(kSelf, std::string("\"") + C::KEY_DebugMode + "\" is " + debug->dump() +
                                                      ", not true or false; the debug mode stays as it was");
        }
    }

    auto ids = document.find(C::KEY_AnalyticsIDs);
    bool idsRead = false;
    if (ids != document.end() && ids->is_object()) {
        // Copies one id. A missing key is accepted and leaves the default in place; a value that
        // is not a string is the one case that fails.
        auto text = [&](const char* key, std::string& into) {
            auto v = ids->find(key);
            if (v == ids->end()) return true;
            if (!v->is_string()) return false;
            into = v->get<std::string>();
            return true;
        };
        // Both ids are collected aside so that they are replaced together. With a string app id
        // and the number 5 as the other, the second call returns false and the manager keeps its
        // earlier pair.
        OrvoAdAnalyticsIDS next;
        if (text(C::KEY_AnalyticsAppID, next._AnalyticsAppID) && text(C::KEY_OneSignalID, next._OneSignalID)) {
            manager._adAnalyticsIDS = std::move(next);
            idsRead = true;
        }
    }
    if (!idsRead) OrvoLogsManager::DebugLogError(kSelf, kFormatError);
    // Handlers run after the flags are stored, also when the ids were rejected and the earlier
    // ones remain.
    Raise();
}

// Resets the fields without raising the callback.
void OrvoAnalyticsServerController::PopulateOrvoAnalyticsParamsEmpty(OrvoAnalyticsManager& manager) {
    manager._AnalyticsEnabled = false;
    manager._DebugMode = false;
    manager._adAnalyticsIDS = OrvoAdAnalyticsIDS{};
}

void OrvoAnalyticsServerController::Raise() {
    // A handler may unsubscribe (or subscribe) while it runs.
    auto handlers = subscribers_;
    // Because the copy is walked, a handler added during this round waits for the next one.
    for (auto& [owner, handler] : handlers)
        if (handler) handler();
}

void OrvoAnalyticsServerController::onPopulateOrvoAdsParmsCallback::Subscribe(const void* owner,
                                                                             OnPopulateOrvoAdsParm handler) {
    // Removing first keeps one entry per owner: subscribing again replaces the handler and moves
    // it to the end of the calling order.
    Unsubscribe(owner);
    subscribers_.emplace_back(owner, std::move(handler));
}

void OrvoAnalyticsServerController::onPopulateOrvoAdsParmsCallback::Unsubscribe(const void* owner) {
    std::erase_if(subscribers_, [&](const auto& s) { return s.first == owner; });
}

size_t OrvoAnalyticsServerController::onPopulateOrvoAdsParmsCallback::Count() { return subscribers_.size(); }
