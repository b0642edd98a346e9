// The sixteen listener components as scenes place them: each forwards its own event class through
// its Reaction list, for as long as it is enabled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/rounds/Events/BossCountdownBegunEvent.h"
#include "game/rounds/Events/BossKilledEvent.h"
#include "game/rounds/Events/BossSpawnRequestEvent.h"
#include "game/rounds/Events/BossSpawnedEvent.h"
#include "game/rounds/Events/CheckpointEndEvent.h"
#include "game/rounds/Events/CheckpointStartEvent.h"
#include "game/rounds/Events/DestroyCurrentEnemiesRequestEvent.h"
#include "game/rounds/Events/EnemySpawnRequestEvent.h"
#include "game/rounds/Events/FinishedRoundsEvent.h"
#include "game/rounds/Events/FirstRoundEvent.h"
#include "game/rounds/Events/LastRoundEvent.h"
#include "game/rounds/Events/ObjectSpawnRequestEvent.h"
#include "game/rounds/Events/PreperationEndEvent.h"
#include "game/rounds/Events/PreperationStartEvent.h"
#include "game/rounds/Events/RoundEndEvent.h"
#include "game/rounds/Events/RoundEvents.h"
#include "game/rounds/Events/RoundStartEvent.h"
#include "game/rounds/Round.h"
#include "game/rounds/listeners/RoundStart.h"

using namespace RoundManager;
using namespace RoundManager::Events;

namespace {

// Each test loads a JSON scene into a World, raises events on the process-wide bus, and compares
// what the scene's reactions wrote down with the expected names. The path runs from the bus to a
// listener component, through its Reaction bindings, to the Note operation of the "Log" object,
// which appends to the static list returned here. Joined reads that list and empties it, so an
// expectation covers just what happened since the previous read. Because the bus outlives the
// worlds, class counts are compared with a baseline taken in SetUp.
std::vector<std::string>& Notes() {
    static std::vector<std::string> notes;
    return notes;
}

// Clears as it reads: a second call with nothing noted in between returns "". Two notes "First"
// and "Second" come back as "First,Second".
std::string Joined() {
    std::string s;
    for (const auto& n : Notes()) s += (s.empty() ? "" : ",") + n;
    Notes().clear();
    return s;
}

// The scene's own reaction in these tests: writes its argument down.
class RoundEventLog : public engine::Component {
public:
    // Writes to the static list and not to a member, so the tests need no pointer to the component
    // and can still read the notes after its world is gone.
    void Note(std::string what) { Notes().push_back(std::move(what)); }
};

// Builds one Reaction binding as JSON text. The arguments are pasted in unescaped, so neither may
// contain a quote or a backslash.
std::string Call(const std::string& target, const std::string& note) {
    return R"({"target": ")" + target + R"(", "component": "RoundEventLog", "op": "Note", "arg": ")" + note + R"("})";
}

class ListenerComponents : public ::testing::Test {
protected:
    void SetUp() override {
        Notes().clear();
        // The bus is shared by the process, so the tests count classes relative to what is
        // registered at this point.
        baseClasses = RoundEvents::Instance().EventClassCount();
    }
    void Load(const std::string& text) {
        // The tests have a World alive before calling this. A failed ASSERT leaves only this
        // helper, not the test that called it.
        auto error = engine::SceneManager::LoadSceneFromText(text, "rounds.json");
        ASSERT_FALSE(error.has_value()) << *error;
    }

    RoundEvents& bus = RoundEvents::Instance();
    size_t baseClasses = 0;
    Round round;
};

TEST_F(ListenerComponents, EachForwardsExactlyItsOwnEventClass) {
    engine::ObjectRef prefab;
    // The component string does double duty: it is the type name placed in the scene and the note
    // its reaction writes, so it is also the expected text.
    struct Case {
        const char* component;
        std::function<void()> raise;
    };
    // Raised in an order different from the scene's, so a component wired to the wrong class shows.
    const Case cases[] = {
        {"BossSpawnRequest", [&] { bus.Raise(BossSpawnRequestEvent(&round, prefab)); }},
        {"EnemySpawnRequest", [&] { bus.Raise(EnemySpawnRequestEvent(&round, prefab)); }},
        {"ObjectSpawnRequest", [&] { bus.Raise(ObjectSpawnRequestEvent(&round, prefab)); }},
        {"FirstRound", [&] { bus.Raise(FirstRoundEvent(&round)); }},
        {"LastRound", [&] { bus.Raise(LastRoundEvent(&round)); }},
        {"RoundStart", [&] { bus.Raise(RoundStartEvent(&round)); }},
        {"RoundEnd", [&] { bus.Raise(RoundEndEvent(&round, true)); }},
        {"FinishedRounds", [&] { bus.Raise(FinishedRoundsEvent(&round)); }},
        {"PreperationStart", [&] { bus.Raise(PreperationStartEvent(&round)); }},
        {"PreperationEnd", [&] { bus.Raise(PreperationEndEvent(&round)); }},
        {"CheckpointStart", [&] { bus.Raise(CheckpointStartEvent(&round)); }},
        {"CheckpointEnd", [&] { bus.Raise(CheckpointEndEvent(&round, false)); }},
        {"BossCountdownBegun", [&] { bus.Raise(BossCountdownBegunEvent(&round)); }},
        {"BossSpawned", [&] { bus.Raise(BossSpawnedEvent(&round, prefab)); }},
        {"BossKilled", [&] { bus.Raise(BossKilledEvent(&round)); }},
        {"DestroyCurrentEnemiesRequest", [&] { bus.Raise(DestroyCurrentEnemiesRequestEvent(&round)); }},
    };
    std::string components;
    for (const Case& c : cases) {
        // Yields one component entry per case, with a comma before every entry but the first, so
        // the pasted list stays valid JSON.
        components += std::string(components.empty() ? "" : ",") + R"({"type": ")" + c.component +
                      R"(", "fields": {"Reaction": [)" + Call("Log", c.component) + "]}}";
    }
    {
        // The inner block ends this world before the last count, which checks that its components
        // unregistered.
        engine::World world;
        Load(R"({"objects": [{"name": "Log", "components": [{"type": "RoundEventLog"}]},
                             {"name": "Listeners", "components": [)" + components + "]}]}");
        // The bus counts event classes, not listeners, so two components sharing a class would
        // leave the total short of 16.
        EXPECT_EQ(bus.EventClassCount(), baseClasses + 16);
        for (const Case& c : cases) {
            c.raise();
            // An exact match catches both failures: silence gives "", and a second component
            // reacting gives a comma-joined pair.
            EXPECT_EQ(Joined(), c.component);
        }
    }
    EXPECT_EQ(bus.EventClassCount(), baseClasses) << "the components left the bus with their world";
}

TEST_F(ListenerComponents, OneDisabledDuringADispatchHearsThatEventAndNoLaterOne) {
    engine::World world;
    // First's reaction deactivates Second, which was registered after it.
    Load(R"({"objects": [
      {"name": "Log", "components": [{"type": "RoundEventLog"}]},
      {"name": "First", "components": [{"type": "RoundStart", "fields": {"Reaction": [)" + Call("Log", "First") +
         R"(, {"target": "Second", "component": "GameObject", "op": "SetActive", "arg": false}]}}]},
      {"name": "Second", "components": [{"type": "RoundStart", "fields": {"Reaction": [)" + Call("Log", "Second") +
         R"(]}}]}]})");
    bus.Raise(RoundStartEvent(&round));
    // Second is switched off while this raise is still being delivered, yet it is heard: a removal
    // made during a dispatch counts from the next raise.
    EXPECT_EQ(Joined(), "First,Second");
    bus.Raise(RoundStartEvent(&round));
    EXPECT_EQ(Joined(), "First");

    // Enabled again, it registers afresh, behind First.
    auto* first = engine::GameObject::Find("First");
    ASSERT_NE(first, nullptr);
    // Drops the SetActive binding, the last of First's two, so the raise below does not switch
    // Second off again.
    first->GetComponent<RoundStart>()->Reaction.bindings.pop_back();
    engine::Ref<engine::GameObject> second;
    // Second is still inactive here, so it is looked up by walking the world's objects and
    // matching the name.
    world.ForEachObject([&](engine::GameObject& o) { if (o.name() == "Second") second = &o; }, true);
    ASSERT_TRUE(second);
    second->SetActive(true);
    bus.Raise(RoundStartEvent(&round));
    EXPECT_EQ(Joined(), "First,Second");
}

TEST_F(ListenerComponents, DestroyedListenersAreNeverCalled) {
    {
        engine::World world;
        Load(R"({"objects": [
          {"name": "Log", "components": [{"type": "RoundEventLog"}]},
          {"name": "Kept", "components": [{"type": "BossKilled", "fields": {"Reaction": [)" + Call("Log", "Kept") + R"(]}}]},
          {"name": "Gone", "components": [{"type": "BossKilled", "fields": {"Reaction": [)" + Call("Log", "Gone") + R"(]}}]}]})");
        engine::Destroy(engine::GameObject::Find("Gone"));
        // A frame runs between Destroy and the raise, so the test says nothing about a raise made
        // before that frame.
        world.Frame();
        bus.Raise(BossKilledEvent(&round));
        EXPECT_EQ(Joined(), "Kept");
    }
    // The world went away with Kept still enabled; the bus must not keep it.
    bus.Raise(BossKilledEvent(&round));
    EXPECT_EQ(Joined(), "");
    // This count is absolute, not relative to a baseline, so it also needs other tests in the
    // process to leave no BossKilledEvent listener behind.
    EXPECT_EQ(bus.ListenerCount<BossKilledEvent>(), 0u);
}

}  // namespace

// The type and operation names must match the strings that Call and the scenes use, since the
// bindings refer to them by text.
HALLPASS_COMPONENT(RoundEventLog, "RoundEventLog") {
    type.Op("Note", &RoundEventLog::Note);
}
