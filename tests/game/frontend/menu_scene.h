#pragma once
// The shipped main scene loaded straight into menu mode, with the services managers present, over
// a fresh store.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "engine/platform/links.h"
#include "engine/ui/pointer_events.h"
#include "game/core/statics_.h"
#include "game/frontend/mainMenu.h"
#include "game/services/CrossPromoClientController.h"
#include "game/services/OrvoAdsManager.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "packages/localisation/LocalizationManager.h"
#include "tests/game/core/temp_store.h"
#include "tests/game/economy/bonus_seen.h"
#include "tests/game/services/services_probe.h"

namespace frontend_test {

class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        statics_::ResetToLaunchValues();
        statics_::bd_mainMenuFirst = true;
        engine::AudioMixerTable::ResetValues();
        engine::AppInfo::Reload();
        engine::Links::ClearLog();
        engine::Log::Clear();
        localisation::LocalizationManager::Reset();
        services_test::ServicesProbe::NewProcess();
        // Consent answered on an earlier launch and nothing to fill: no ad covers what the tests tap.
        ad_mediation::Sdk::SetUserConsent(true);
        ad_mediation::Sdk::settings().noFill = true;
        world = std::make_unique<engine::World>();
        world->CreateObject("Ads")->AddComponent<OrvoAdsManager>();
        services_test::SwitchAnalyticsOn(*world->CreateObject("Analytics")->AddComponent<OrvoAnalyticsManager>());
        auto* crossPromo = world->CreateObject("CrossPromo")->AddComponent<CrossPromoClientController>();
        crossPromo->_CrossPromoPannel = world->CreateObject("CrossPromoPanel", &crossPromo->transform());
        if (bonusSeenToday) economy_test::MarkBonusSeenNow();
        ASSERT_TRUE(engine::SceneManager::LoadBuildList());
        ASSERT_EQ(engine::SceneManager::LoadSceneNow(1), std::nullopt);
        world->Frame();
        // The scene's loading panel covers the menu for its first second; a player's taps wait.
        for (int i = 0; i < 70 && engine::GameObject::Find("SceneFlow/LoadingPanel"); ++i) world->Frame();
        ASSERT_EQ(engine::GameObject::Find("SceneFlow/LoadingPanel"), nullptr);
        menu = engine::GameObject::Find("MenuCanvas/MainMenu")->GetComponent<mainMenu>();
        ASSERT_NE(menu, nullptr);
        ClearServices();
    }
    void TearDown() override {
        world.reset();
        services_test::ServicesProbe::NewProcess();
        engine::AppInfo::Reload();
    }

    static float Db(const engine::AudioMixer& mixer, const char* parameter) {
        float v = 1234;
        EXPECT_TRUE(mixer.GetFloat(parameter, v)) << parameter;
        return v;
    }
    // By path from the scene root, inactive objects included.
    static engine::GameObject* At(const std::string& path) {
        const size_t slash = path.find('/');
        for (engine::GameObject* r : engine::World::Current().activeScene().roots) {
            if (r->name() != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return r;
            if (auto* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    // A tap at the element's centre through the UI hit test, as the player's finger.
    static void Click(const std::string& path) {
        const std::optional<std::string> error = engine::PointerEvents::TapElement(path);
        ASSERT_EQ(error, std::nullopt) << error.value_or("");
    }

    void ClearServices() {
        engine::Log::Clear();
        probe.Clear();
    }
    static bool IconsCollapsed() {
        auto* panel = CrossPromoClientController::Instance()->_CrossPromoPannel.get();
        return panel && panel->transform().localScale() == engine::Vector3{0, 0, 0};
    }

    // Off in the daily bonus's own tests: then a fresh store opens the bonus screen.
    bool bonusSeenToday = true;
    game_test::TempStore store;
    services_test::ServicesProbe probe;
    std::unique_ptr<engine::World> world;
    mainMenu* menu = nullptr;
};

}  // namespace frontend_test
