// Cross-promotion in the shipped menu, on the real client and the real loopback server:
//
// - PictureArrival: the frames in which a promotion picture is handed over (downloaded by the web
//   thread, decoded on the engine's decoding thread, the routine resuming with the whole texture,
//   making its sprite and list entry, logging the next picture's line, and in a list's last frame
//   delivering it to the presenters) against the ordinary menu frames of the same launch: those in
//   which neither a picture was handed over nor a request ended. The ratio is median arrival
//   frame / median ordinary frame. A frame in which a request ends and a picture arrives counts
//   as an arrival; one in which only a request ends is an answer frame, reported beside (the
//   group, enable and document answers, and the frames in which a picture's download ended on the
//   web thread). downloading_menu_us is the median ordinary frame while a download is in flight;
//   inline_decode_us is what decoding the same picture on the main thread would add to a frame.
// - Presenters: a menu frame with the three presenters delivered and rotating against the same
//   menu once they are gone, in blocks of frames, ratio presenters / empty.
//
// Frames are headless (no picture drawn) at 1/60 s of game time, with 1 ms of real time between
// them, outside the timing, for the server's answers.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/assets.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "engine/platform/background_work.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/picture_decoder.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/web_request.h"
#include "game/core/statics_.h"
#include "game/services/CrossPromoBanner.h"
#include "game/services/CrossPromoClientController.h"
#include "game/services/CrossPromoInterstitial.h"
#include "game/services/CrossPromotionServerController.h"
#include "packages/ad_mediation/sdk.h"
#include "packages/analytics_sdk/analytics.h"
#include "tools/services/services_server.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The shipped launch up to a settled main menu with the promotion delivered.
struct MenuLaunch {
    fs::path data = fs::temp_directory_path() / ("hallpass-bench-crosspromo-" + std::to_string(getpid()));
    tools::ServicesServer server{engine::Assets::Root().parent_path() / "tools/services/www",
                                 tools::LoopbackTls(engine::AppInfo::ServicesCertificate())};
    std::unique_ptr<engine::World> world;
    bool ok = false;

    MenuLaunch() {
        fs::create_directories(data);
        engine::DataFolder::Set(data);
        engine::PlayerPrefs::Reopen();
        if (!server.Start()) return;
        engine::AppInfo::Reload();
        engine::AppInfo::SetServicesHost("TAVO_DOT_COM", server.BaseUrl());
        ad_mediation::Sdk::Reset();
        ad_mediation::Sdk::settings().server = server.Url("ads/");
        ad_mediation::Sdk::SetUserConsent(true);
        analytics_sdk::Analytics::Abandon();
        analytics_sdk::Analytics::settings().collector = server.Url("collector/events");
        statics_::ResetToLaunchValues();
        world = std::make_unique<engine::World>();
        if (!engine::SceneManager::LoadBuildList() || engine::SceneManager::LoadSceneNow(0)) return;
        ok = RunUntil([] {
            auto* inter = CrossPromoInterstitial::Instance();
            auto* banner = CrossPromoBanner::Instance();
            return engine::SceneManager::GetActiveScene().buildIndex == 1 && inter && inter->isLoaded() && banner &&
                   !banner->apps().empty() && CrossPromoClientController::Instance() &&
                   !CrossPromoClientController::Instance()->apps().empty();
        }, 20);
        Frames(600);  // the menu's first seconds: banner, background views, the first rotations
    }
    ~MenuLaunch() {
        world.reset();
        engine::WebRequests::AbortAll();
        engine::PictureDecoder::WaitAll();
        engine::BackgroundWorker::WaitAll();
        server.Stop();
        analytics_sdk::Analytics::Abandon();
        ad_mediation::Sdk::Reset();
        engine::PlayerPrefs::Close();
        engine::DataFolder::Reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kFrame);
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const auto end = Clock::now() + std::chrono::duration<float>(seconds);
        while (Clock::now() < end) {
            world->Frame(kFrame);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // One frame's time in microseconds; `cpu` gets the main thread's own processor time of it,
    // which the other threads and processes of a loaded machine do not stretch.
    double TimedFrame(double* cpu = nullptr) {
        const double c0 = ThreadCpuMicros();
        const auto t0 = Clock::now();
        world->Frame(kFrame);
        const double wall = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        if (cpu) *cpu = ThreadCpuMicros() - c0;
        return wall;
    }
    static double ThreadCpuMicros() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
    }
};

void BM_CrossPromo_PictureArrival(benchmark::State& state) {
    MenuLaunch launch;
    if (!launch.ok) {
        state.SkipWithError("the menu with its promotion did not come up (loopback certificate made by ./run?)");
        return;
    }
    auto* client = engine::World::Current().FindObjectsOfType<CrossPromotionServerController>().front();
    std::vector<uint8_t> jpeg;
    {
        std::ifstream in(engine::Assets::Root().parent_path() /
                             "tools/services/www/CrossPromotion/Interstitials/com.orvo.citydrift.jpg",
                         std::ios::binary);
        jpeg.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<double> ratios, busyRatios, answerRatios, arrivals, ordinaries, busies, answers, inlines, cpuRatios;
    int arrivalFrames = 0;
    for (auto _ : state) {
        // The fetch runs again each time the client is enabled: 12 pictures.
        client->gameObject().SetActive(false);
        client->gameObject().SetActive(true);
        std::vector<double> arrival, ordinary, busy, answer, arrivalCpu, ordinaryCpu;
        const auto end = Clock::now() + std::chrono::seconds(20);
        int quiet = 0;
        while (Clock::now() < end && quiet < 120) {
            const uint64_t handed = engine::PictureDecoder::HandedOver();
            const uint64_t ended = engine::WebRequests::Ended();
            const bool downloading = engine::WebRequests::InFlight() > 0;
            double cpu = 0;
            const double us = launch.TimedFrame(&cpu);
            if (engine::PictureDecoder::HandedOver() != handed) {
                arrival.push_back(us);
                arrivalCpu.push_back(cpu);
            } else if (engine::WebRequests::Ended() != ended) {
                answer.push_back(us);
            } else {
                ordinary.push_back(us);
                ordinaryCpu.push_back(cpu);
                if (downloading) busy.push_back(us);
            }
            const bool idle = engine::WebRequests::InFlight() == 0 && engine::PictureDecoder::Pending() == 0;
            quiet = idle ? quiet + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (arrival.empty()) {
            state.SkipWithError("no picture arrived");
            return;
        }
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(engine::DecodePicture(jpeg));
        inlines.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        arrivalFrames += static_cast<int>(arrival.size());
        arrivals.push_back(Median(arrival));
        ordinaries.push_back(Median(ordinary));
        busies.push_back(Median(busy));
        answers.push_back(Median(answer));
        ratios.push_back(arrivals.back() / ordinaries.back());
        if (answers.back() > 0) answerRatios.push_back(answers.back() / ordinaries.back());
        cpuRatios.push_back(Median(arrivalCpu) / Median(ordinaryCpu));
        if (busies.back() > 0) busyRatios.push_back(arrivals.back() / busies.back());
        state.SetIterationTime(arrivals.back() * 1e-6);
    }
    state.counters["arrival_us"] = Median(arrivals);
    state.counters["menu_us"] = Median(ordinaries);
    state.counters["downloading_menu_us"] = Median(busies);
    state.counters["answer_us"] = Median(answers);
    state.counters["ratio_answer"] = Median(answerRatios);
    state.counters["arrival_frames"] = arrivalFrames;
    state.counters["inline_decode_us"] = Median(inlines);
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_downloading"] = Median(busyRatios);
    state.counters["ratio_thread_cpu"] = Median(cpuRatios);
}

void BM_CrossPromo_Presenters(benchmark::State& state) {
    MenuLaunch launch;
    if (!launch.ok) {
        state.SkipWithError("the menu with its promotion did not come up (loopback certificate made by ./run?)");
        return;
    }
    constexpr int kBlock = 60;
    auto block = [&] {
        const auto t0 = Clock::now();
        launch.Frames(kBlock);
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kBlock;
    };
    std::vector<double> with, without;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) with.push_back(block());  // 20 s of menu: four rotations
        for (const char* canvas : {"CrossPromoCanvas", "CrossPromoBannerCanvas", "CrossPromoInterstitialCanvas"})
            if (auto* o = engine::World::Current().ObjectAtPath(canvas)) engine::Destroy(o);
        launch.Frames(2);
        for (int i = 0; i < 20; ++i) without.push_back(block());
        state.SetIterationTime(Median(with) * 1e-6);
    }
    state.counters["presenters_us"] = Median(with);
    state.counters["empty_us"] = Median(without);
    state.counters["ratio"] = Median(with) / Median(without);
}

BENCHMARK(BM_CrossPromo_PictureArrival)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossPromo_Presenters)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
