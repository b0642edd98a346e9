// Any bytes as a scene file: the loader must answer with a scene or an error, never crash, and
// leave nothing behind when it fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/event_list.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace {
class FuzzProbe : public engine::Component {
public:
    int number = 0;
    std::vector<float> values;
    engine::Ref<engine::GameObject> target;
    engine::EventList onEvent;
    void Poke() {}
};
}  // namespace

HALLPASS_COMPONENT(FuzzProbe, "FuzzProbe") {
    type.Field("number", &FuzzProbe::number)
        .Field("values", &FuzzProbe::values)
        .Field("target", &FuzzProbe::target)
        .Field("onEvent", &FuzzProbe::onEvent)
        .Op("Poke", &FuzzProbe::Poke);
}

// One world for every input: making a World per input (its physics worlds, renderer and subsystems)
// cost far more than reading a scene and held the target to a few hundred inputs a second. Each
// load replaces the scene before it, so inputs still do not see each other's objects.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World world;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t before = world.liveObjectCount();
    auto error = engine::SceneManager::LoadSceneFromText(text, "fuzz.json");
    if (error && world.liveObjectCount() != before) std::abort();  // a failed load left objects behind
    world.Frame();
    return 0;
}
