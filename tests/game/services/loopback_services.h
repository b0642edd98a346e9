#pragma once
// The game's services back end for a test: the real loopback services server over HTTPS with the
// loopback certificate, on a free port, serving the repository's services folder, with the
// shipped server choice (TAVO_DOT_COM) and the analytics collector pointed at it.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/platform/app_info.h"
#include "engine/platform/web_request.h"
#include "packages/ad_mediation/sdk.h"
#include "packages/analytics_sdk/analytics.h"
#include "tools/services/services_server.h"

namespace services_test {

inline std::filesystem::path ServicesFolder() { return engine::Assets::Root().parent_path() / "tools/services/www"; }

class LoopbackServices {
public:
    explicit LoopbackServices(std::filesystem::path root = ServicesFolder())
        : server(std::move(root), tools::LoopbackTls(engine::AppInfo::ServicesCertificate())) {
        EXPECT_TRUE(server.Start()) << "the loopback certificate is made by ./run";
        Point();
    }
    ~LoopbackServices() {
        engine::WebRequests::AbortAll();
        server.Stop();
        analytics_sdk::Analytics::settings().collector = analytics_sdk::Settings{}.collector;
        ad_mediation::Sdk::settings().server = ad_mediation::Settings{}.server;
        engine::AppInfo::Reload();
    }
    LoopbackServices(const LoopbackServices&) = delete;
    LoopbackServices& operator=(const LoopbackServices&) = delete;

    // Again after AppInfo::Reload, which puts the shipped hosts back.
    void Point() {
        engine::AppInfo::SetServicesHost("TAVO_DOT_COM", server.BaseUrl());
        analytics_sdk::Analytics::settings().collector = server.Url("collector/events");
        ad_mediation::Sdk::settings().server = server.Url("ads/");
    }

    tools::ServicesServer server;
};

}  // namespace services_test
