// Loading a generated 10,000-object scene file, against parsing the same text with the JSON
// library alone.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/scene_manager.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace {

// Times turning one generated JSON scene text into a live world, next to parsing that text and
// nothing more. Both benchmarks build the text before their timed loop, so generating it is not
// measured, and both report 10,000 items per iteration, so their rates compare directly. The
// component type exists to give the loader fields of four kinds to fill, including a reference to
// another object.
class Marker : public engine::Component {
public:
    int value = 0;
    float weight = 1;
    std::string label;
    engine::Ref<engine::GameObject> target;
};

std::string GeneratedScene(int objects) {
    nlohmann::json doc;
    doc["name"] = "generated";
    auto& list = doc["objects"] = nlohmann::json::array();
    // Each group is one parent plus nine children, so 10,000 gives 1,000 groups; a count that is
    // not a multiple of ten rounds down, 25 making 20 objects.
    for (int i = 0; i < objects / 10; ++i) {
        nlohmann::json group = {{"name", "G" + std::to_string(i)}, {"position", {i, 0, 0}}};
        for (int k = 0; k < 9; ++k) {
            // The first push_back turns the missing "children" value from null into an array.
            group["children"].push_back(
                {{"name", "O" + std::to_string(k)},
                 {"position", {0, k, 0}},
                 {"rotation", {0, 15 * k, 0}},
                 {"components",
                  {{{"type", "BenchMarker"},
                    {"fields", {{"value", k}, {"weight", 0.5}, {"label", "m"}, {"target", "G" + std::to_string(i)}}}}}}});
        }
        // Copies the group, so its children must already be in it.
        list.push_back(group);
    }
    return doc.dump();
}

void BM_LoadScene10kObjects(benchmark::State& state) {
    const std::string text = GeneratedScene(10'000);
    for (auto _ : state) {
        engine::World world;
        auto error = engine::SceneManager::LoadSceneFromText(text, "generated.json");
        if (error) state.SkipWithError(error->c_str());
        benchmark::DoNotOptimize(world.liveObjectCount());
        state.PauseTiming();
        {
            engine::World discard;  // the teardown of the previous world is not part of the load
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_LoadScene10kObjects)->Unit(benchmark::kMillisecond);

void BM_BaselineParseOnly(benchmark::State& state) {
    const std::string text = GeneratedScene(10'000);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_BaselineParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// The type name and field names must match the strings GeneratedScene writes.
HALLPASS_COMPONENT(Marker, "BenchMarker") {
    type.Field("value", &Marker::value).Field("weight", &Marker::weight).Field("label", &Marker::label).Field("target", &Marker::target);
}
