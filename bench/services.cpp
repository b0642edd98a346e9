// The services layer's costs, against the real loopback services server:
//   BM_LaunchToMenu/1    a fresh install launched (scene 0) until the main menu can be touched, with
//   BM_LaunchToMenu/0    the services (root, logger, ads and analytics managers, cross-promotion) or
//                        with them removed from the loader scene before its first frame; frames paced
//                        at 60 Hz of real time, as a window runs them. Wall seconds, and the longest
//                        frame. The loader's own wait is its 1.5 s delay.
//   BM_LaunchConfigurationLate  the same launch with the configuration answering after 12 s: the
//                        longest frame, which holds the download, must end by 10 s and a frame.
//   BM_LogEvent          OrvoAnalyticsManager::LogEvent of a numbered event on the main thread (with
//                        analytics on), against formatting the same event name and pushing it to a
//                        vector, timed alternately; a frame is run every 100 events, and the outbox's
//                        disk writes per frame are counted.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/web_request.h"
#include "game/core/cameraTransitionsMainMenu.h"
#include "game/core/statics_.h"
#include "game/services/OrvoAnalyticsEvent.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "packages/ad_mediation/sdk.h"
#include "packages/analytics_sdk/analytics.h"
#include "tools/services/services_server.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A private data folder and the loopback server, pointed at as the shipped settings point at theirs.
class Backend {
public:
    Backend() : server_(engine::Assets::Root().parent_path() / "tools/services/www", tools::LoopbackTls(engine::AppInfo::ServicesCertificate())) {
        std::string pattern = (fs::temp_directory_path() / "hallpass-bench-services-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        ok_ = !folder_.empty() && server_.Start();
    }
    ~Backend() {
        engine::WebRequests::AbortAll();
        analytics_sdk::Analytics::Abandon();
        ad_mediation::Sdk::Reset();
        server_.Stop();
        engine::PlayerPrefs::Close();
        engine::DataFolder::Reset();
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
        engine::AppInfo::Reload();
    }
    bool ok() const { return ok_; }
    tools::ServicesServer& server() { return server_; }

    // A new process on a fresh install whose consent was given earlier.
    void NewLaunch() {
        engine::WebRequests::AbortAll();
        analytics_sdk::Analytics::Abandon();
        ad_mediation::Sdk::Reset();
        std::error_code ec;
        engine::PlayerPrefs::Close();
        fs::remove_all(folder_, ec);
        fs::create_directories(folder_, ec);
        engine::DataFolder::Set(folder_);
        engine::PlayerPrefs::Reopen();
        statics_::ResetToLaunchValues();
        cameraTransitionsMainMenu::index = 0;
        engine::AudioMixerTable::ResetValues();
        engine::AppInfo::Reload();
        engine::AppInfo::SetServicesHost("TAVO_DOT_COM", server_.BaseUrl());
        analytics_sdk::Analytics::settings().collector = server_.Url("collector/events");
        ad_mediation::Sdk::settings().server = server_.Url("ads/");
        ad_mediation::Sdk::SetUserConsent(true);
        engine::Log::Clear();
    }

private:
    tools::ServicesServer server_;
    fs::path folder_;
    bool ok_ = false;
};

bool Active(const std::string& path) {
    engine::GameObject* o = engine::World::Current().ObjectAtPath(path);
    return o && o->activeInHierarchy();
}

struct Launch {
    double seconds = 0, longestFrame = 0;
    bool reached = false;
};

// Launches to the touchable main menu, frames paced at 60 Hz of real time.
Launch LaunchToMenu(Backend& backend, bool services) {
    backend.NewLaunch();
    Launch out;
    engine::World world;
    if (!engine::SceneManager::LoadBuildList() || engine::SceneManager::LoadSceneNow(0)) return out;
    if (!services)
        for (const char* name : {"OrvoAllPluginsDonotDestroy", "OrvoLogsManager", "OrvoAdsManager", "OrvoAnalyticsManager",
                                 "CrossPromoCanvas", "CrossPromoBannerCanvas", "CrossPromoInterstitialCanvas"})
            if (engine::GameObject* o = world.ObjectAtPath(name)) world.Destroy(o);
    const auto start = Clock::now();
    auto last = start;
    while (Clock::now() - start < std::chrono::seconds(30)) {
        const auto frameStart = Clock::now();
        world.Frame(1.0f / 60.0f);
        const auto end = Clock::now();
        out.longestFrame = std::max(out.longestFrame, std::chrono::duration<double>(end - frameStart).count());
        if (engine::SceneManager::GetActiveScene().buildIndex == 1 && !Active("SceneFlow/LoadingPanel")) {
            out.reached = true;
            break;
        }
        std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
        last = std::max(last + std::chrono::microseconds(16667), Clock::now() - std::chrono::microseconds(16667));
    }
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    world.NotifyQuit();
    return out;
}

void BM_LaunchToMenu(benchmark::State& state) {
    Backend backend;
    if (!backend.ok()) {
        state.SkipWithError("no data folder, or the loopback server did not start (./run makes its certificate)");
        return;
    }
    const bool services = state.range(0) == 1;
    Launch l;
    for (auto _ : state) {
        l = LaunchToMenu(backend, services);
        if (!l.reached) {
            state.SkipWithError("the launch never reached the menu");
            return;
        }
        state.SetIterationTime(l.seconds);
    }
    state.counters["launch_s"] = l.seconds;
    state.counters["longest_frame_s"] = l.longestFrame;
    state.counters["over_loader_wait"] = l.seconds / 1.5;
    state.SetLabel(services ? "services on" : "services removed");
}
BENCHMARK(BM_LaunchToMenu)->Arg(1)->Arg(0)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

void BM_LaunchConfigurationLate(benchmark::State& state) {
    Backend backend;
    if (!backend.ok()) {
        state.SkipWithError("no data folder, or the loopback server did not start (./run makes its certificate)");
        return;
    }
    backend.server().SetRule("/OrvoAnalytics/" + engine::AppInfo::Identifier() + ".json",
                             tools::ServicesRule().WithBody(R"({"AnalyticsEnabled": true})").WithDelay(12));
    Launch l;
    for (auto _ : state) {
        l = LaunchToMenu(backend, true);
        state.SetIterationTime(l.seconds);
    }
    state.counters["launch_s"] = l.seconds;
    state.counters["longest_frame_s"] = l.longestFrame;
    state.counters["limit_s"] = 10 + 1.0 / 60;
}
BENCHMARK(BM_LaunchConfigurationLate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_LogEvent(benchmark::State& state) {
    Backend backend;
    if (!backend.ok()) {
        state.SkipWithError("no data folder");
        return;
    }
    backend.NewLaunch();
    engine::World world;
    auto* manager = world.CreateObject("OrvoAnalyticsManager")->AddComponent<OrvoAnalyticsManager>();
    manager->_AnalyticsEnabled = true;
    manager->_DebugMode = false;
    manager->_adAnalyticsIDS = {"HALLPASS-BENCH", ""};
    analytics_sdk::Analytics::Builder().Build("HALLPASS-BENCH");
    world.Frame();
    std::vector<std::string> sink;
    sink.reserve(100);
    double ours = 0, theirs = 0;
    long events = 0, frames = 0;
    const uint64_t writes0 = analytics_sdk::Analytics::DiskWrites();
    int n = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        for (int i = 0; i < 100; ++i) manager->LogEvent(OrvoAnalyticsEvent::LevelComplete, n + i);
        ours += std::chrono::duration<double>(Clock::now() - t).count();
        t = Clock::now();
        for (int i = 0; i < 100; ++i) sink.push_back("level_" + std::to_string(std::abs(n + i)) + "_complete");
        theirs += std::chrono::duration<double>(Clock::now() - t).count();
        benchmark::DoNotOptimize(sink.data());
        sink.clear();  // handed on at the frame's end, as the outbox's are
        n += 100;
        events += 100;
        state.PauseTiming();
        world.Frame();  // the frame's end writes the outbox
        ++frames;
        state.ResumeTiming();
    }
    state.counters["logevent_ns"] = ours / events * 1e9;
    state.counters["format_push_ns"] = theirs / events * 1e9;
    state.counters["ratio"] = ours / theirs;
    const auto& box = analytics_sdk::Analytics::CurrentOutbox();
    state.counters["events_in_outbox"] = static_cast<double>(box.pending.size() + box.acknowledged.size());
    state.counters["disk_writes_per_frame"] = double(analytics_sdk::Analytics::DiskWrites() - writes0) / frames;
}
BENCHMARK(BM_LogEvent)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
