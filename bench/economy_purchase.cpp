// A purchase in the inventory of the shipped main scene, committed in the frame it happens in.
//
// BM_PurchaseFrameVsRawTransaction, per iteration and timed alternately:
//   case      taps on Buy and then Yes for energy drink 1 (a drink can be bought again and again),
//             through the UI hit test, and the frame that follows: its end commits the purchase's
//             writes ("CASH", "ITEMSPurc1", "ITEMS1") in one store transaction, as the game commits;
//   baseline  taps on Buy and then No (the same confirmation, nothing bought), the same three
//             upserts in one raw SQLite transaction on a second file with the same table, journal
//             (WAL) and sync mode (NORMAL), and the same frame.
// Between the timed parts (not timed) each purchase is checked: three writes pending before its
// frame, none after it, and the new drink count read back from the store file by a second SQLite
// connection. The benchmark fails on the first purchase that breaks any of these.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/raw_prefs_table.h"
#include "bench/shipped_launch.h"
#include "engine/core/world.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/pointer_events.h"
#include "game/core/playerPrefz.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using bench::Active;
using bench::kFrame;
const std::string kInv = "MenuCanvas/MainMenu/InventoryPanel/";

bool Tap(const std::string& path) { return !engine::PointerEvents::TapElement(path).has_value(); }

// A fresh install on the menu (today's bonus seen), the inventory open on energy drink 1.
bool OpenTheInventory(engine::World& world) {
    if (!bench::LaunchToMenu(world)) return false;
    playerPrefz::setCash(2'000'000'000);
    if (!Tap("MenuCanvas/MainMenu/Inventory")) return false;
    world.Frame(kFrame);
    if (!Tap(kInv + "ItemList/Boxes/Item1")) return false;
    world.Frame(kFrame);
    return Active(kInv + "Actions/Buy");
}

void BM_PurchaseFrameVsRawTransaction(benchmark::State& state) {
    engine::World world;
    if (!OpenTheInventory(world)) {
        state.SkipWithError("the inventory did not open on energy drink 1");
        return;
    }
    bench::RawPrefsTable raw(engine::PlayerPrefs::FilePath().parent_path() / "raw.sqlite");
    bench::RawPrefsTable store(engine::PlayerPrefs::FilePath());
    Clock::duration purchase{}, baseline{};
    for (auto _ : state) {
        const int drinks = playerPrefz::getThisItem(1);
        const auto t0 = Clock::now();
        const bool bought = Tap(kInv + "Actions/Buy") && Tap(kInv + "BuyPanel/Box/Yes");
        const auto t1 = Clock::now();
        const size_t pending = engine::PlayerPrefs::PendingWrites();
        const auto t2 = Clock::now();
        world.Frame(kFrame);
        const auto t3 = Clock::now();
        if (!bought || pending != 3 || engine::PlayerPrefs::PendingWrites() != 0 || store.Read("ITEMS1") != drinks + 1) {
            state.SkipWithError("a purchase was not committed, alone, in its frame");
            break;
        }
        const auto t4 = Clock::now();
        const bool declined = Tap(kInv + "Actions/Buy") && Tap(kInv + "BuyPanel/Box/No");
        raw.Begin();
        raw.Upsert("CASH", playerPrefz::getCash());
        raw.Upsert("ITEMSPurc1", 10);
        raw.Upsert("ITEMS1", drinks + 1);
        raw.Commit();
        world.Frame(kFrame);
        const auto t5 = Clock::now();
        if (!declined) {
            state.SkipWithError("the confirmation did not take No");
            break;
        }
        purchase += (t1 - t0) + (t3 - t2);
        baseline += t5 - t4;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["purchase_us"] = std::chrono::duration<double, std::micro>(purchase).count() / n;
    state.counters["baseline_us"] = std::chrono::duration<double, std::micro>(baseline).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(purchase).count() / std::chrono::duration<double>(baseline).count();
}
BENCHMARK(BM_PurchaseFrameVsRawTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace
