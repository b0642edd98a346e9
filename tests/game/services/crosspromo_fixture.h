#pragma once
// A launch of the cross-promotion client against the real loopback server: the services root with
// the shipped server choice, the client on its own object, and what the three notifications
// delivered.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/background_work.h"
#include "engine/platform/picture_decoder.h"
#include "engine/platform/web_request.h"
#include "game/services/CrossPromotionServerController.h"
#include "game/services/OrvoAllPluginsDonotDestroy.h"
#include "tests/game/services/loopback_services.h"

namespace services_test {

inline constexpr const char* kPromo = "/CrossPromotion/";
// The shipped document's Group_A, in order, without this game's own identifier.
inline const std::vector<std::string> kPromoted = {"com.orvo.citydrift", "com.orvo.skyrunner", "com.orvo.blockpuzzle",
                                                   "com.orvo.farmstead"};

class CrossPromoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        root = world->CreateObject("OrvoAllPluginsDonotDestroy")->AddComponent<OrvoAllPluginsDonotDestroy>();
        root->_domianNameURL = DomainName::TAVO_DOT_COM;
        using C = CrossPromotionServerController;
        C::_onCrossPromoIconLoaded.Add(this, [this](const std::vector<AppDetails>& a) { icons.push_back(a); });
        C::_onInterstitialLoaded.Add(this, [this](const std::vector<AppDetails>& a) { interstitials.push_back(a); });
        C::_onCrossPromoBannerLoaded.Add(this, [this](const std::vector<AppDetails>& a) { banners.push_back(a); });
    }
    void TearDown() override {
        using C = CrossPromotionServerController;
        C::_onCrossPromoIconLoaded.Remove(this);
        C::_onInterstitialLoaded.Remove(this);
        C::_onCrossPromoBannerLoaded.Remove(this);
        world.reset();
        engine::PictureDecoder::WaitAll();
        engine::BackgroundWorker::WaitAll();
    }

    // The client, enabled at once as a scene would create it.
    CrossPromotionServerController* Client() {
        if (!client) client = world->CreateObject("CrossPromotionServerController")->AddComponent<CrossPromotionServerController>();
        return client.get();
    }
    // Frames of 1/60 s with a little real time each, for the answers of the loopback server.
    bool RunUntil(const std::function<bool()>& done, float seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            world->Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Until nothing is in flight or being decoded for a few frames running.
    void Settle(float seconds = 10) {
        int quiet = 0;
        RunUntil([&] {
            const bool idle = engine::WebRequests::InFlight() == 0 && engine::PictureDecoder::Pending() == 0 &&
                              engine::BackgroundWorker::Pending() == 0;
            quiet = idle ? quiet + 1 : 0;
            return quiet >= 5;
        }, seconds);
    }
    static std::vector<std::string> Names(const std::vector<AppDetails>& apps) {
        std::vector<std::string> out;
        for (const auto& a : apps) out.push_back(a.packageName);
        return out;
    }
    // The request targets that start with `prefix` (path below /CrossPromotion/), in order.
    std::vector<std::string> Requested(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& r : services.server.Requests())
            if (r.rfind(kPromo + prefix, 0) == 0) out.push_back(r.substr(std::string(kPromo).size()));
        return out;
    }
    void Rule(const std::string& path, tools::ServicesRule rule) { services.server.SetRule(kPromo + path, std::move(rule)); }

    LoopbackServices services;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    OrvoAllPluginsDonotDestroy* root = nullptr;
    engine::Ref<CrossPromotionServerController> client;
    std::vector<std::vector<AppDetails>> icons, interstitials, banners;
};

}  // namespace services_test
