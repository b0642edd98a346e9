/*
 * Turns the round events of a running scene into text that tests can compare. A recorder
 * component, placed on the same object as the manager, appends one entry per event to a list
 * shared by the whole process, and the sequence and frame queries parse that list back. The
 * fixture has to set up its world first, since that also empties the list; then a scene is loaded
 * from generated JSON, and stepping frames makes the events arrive.
 */
#include "tests/game/rounds/round_fixture.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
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
#include "game/rounds/Events/RoundStartEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace round_test {

using namespace RoundManager::Events;

// A function-local static is built on first use and outlives each test, which is why SetUp clears
// it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Cuts at the first colon, so "3:RoundStart" and "7:RoundEnd-" give "RoundStart,RoundEnd-"; an
// empty list gives an empty string.
std::string Sequence() {
    std::string s;
    for (const auto& h : Heard()) s += (s.empty() ? "" : ",") + h.substr(h.find(':') + 1);
    return s;
}

// The count drops only on a matching name, because && skips the decrement otherwise: with
// occurrence 2 the first match leaves 1 and the second returns its frame. Names compare whole,
// sign included, so "RoundEnd" matches neither "RoundEnd+" nor "RoundEnd-".
int FrameOf(const std::string& name, int occurrence) {
    for (const auto& h : Heard())
        if (h.substr(h.find(':') + 1) == name && --occurrence == 0) return std::stoi(h.substr(0, h.find(':')));
    return -1;
}

namespace {
void Note(const std::string& what) { Heard().push_back(std::to_string(engine::Time::frameCount()) + ":" + what); }

// Hears every round event while enabled.
class RoundRecorder : public engine::Component {
public:
    void OnEnable() override { registration_.Register(*this); }
    void OnDisable() override { registration_.Unregister(); }

    void OnRoundStart(const RoundStartEvent&) { Note("RoundStart"); }
    void OnRoundEnd(const RoundEndEvent& e) { Note(e.HasNextRound() ? "RoundEnd+" : "RoundEnd-"); }
    void OnFirstRound(const FirstRoundEvent&) { Note("FirstRound"); }
    void OnLastRound(const LastRoundEvent&) { Note("LastRound"); }
    void OnFinished(const FinishedRoundsEvent&) { Note("FinishedRounds"); }
    void OnPrepStart(const PreperationStartEvent&) { Note("PreperationStart"); }
    void OnPrepEnd(const PreperationEndEvent&) { Note("PreperationEnd"); }
    void OnCheckpointStart(const CheckpointStartEvent&) { Note("CheckpointStart"); }
    void OnCheckpointEnd(const CheckpointEndEvent& e) { Note(e.HasNextCheckpoint() ? "CheckpointEnd+" : "CheckpointEnd-"); }
    void OnBossCountdown(const BossCountdownBegunEvent&) { Note("BossCountdownBegun"); }
    void OnBossRequest(const BossSpawnRequestEvent&) { Note("BossSpawnRequest"); }
    void OnBossSpawned(const BossSpawnedEvent&) { Note("BossSpawned"); }
    void OnBossKilled(const BossKilledEvent&) { Note("BossKilled"); }
    void OnEnemyRequest(const EnemySpawnRequestEvent&) { Note("EnemySpawnRequest"); }
    void OnObjectRequest(const ObjectSpawnRequestEvent&) { Note("ObjectSpawnRequest"); }
    void OnClear(const DestroyCurrentEnemiesRequestEvent&) { Note("DestroyCurrentEnemies"); }

private:
    // Handlers are handed over as template arguments, so a new one must be named in this list as
    // well as written above.
    RoundManager::RoundEventRegistration<
        &RoundRecorder::OnRoundStart, &RoundRecorder::OnRoundEnd, &RoundRecorder::OnFirstRound,
        &RoundRecorder::OnLastRound, &RoundRecorder::OnFinished, &RoundRecorder::OnPrepStart,
        &RoundRecorder::OnPrepEnd, &RoundRecorder::OnCheckpointStart, &RoundRecorder::OnCheckpointEnd,
        &RoundRecorder::OnBossCountdown, &RoundRecorder::OnBossRequest, &RoundRecorder::OnBossSpawned,
        &RoundRecorder::OnBossKilled, &RoundRecorder::OnEnemyRequest, &RoundRecorder::OnObjectRequest,
        &RoundRecorder::OnClear>
        registration_;
};
}  // namespace

void RoundFixture::SetUp() {
    Heard().clear();
    engine::Log::Clear();
    // Assigning make_unique alone would build the new World before the old one is destroyed, so
    // two would exist for a moment.
    world.reset();  // one World at a time: a table case sets up afresh
    world = std::make_unique<engine::World>(7);
}

// Resetting an empty pointer does nothing, so a table case may call this itself before gtest calls
// it again.
void RoundFixture::TearDown() { world.reset(); }

// A failed load stops only this function, as ASSERT returns from the function it stands in; the
// test is marked failed but its body goes on.
void RoundFixture::Load(const nlohmann::json& rounds, const nlohmann::json& extraObjects,
                        const nlohmann::json& templates, bool withDirector) {
    nlohmann::json manager = {{"name", "Rounds"},
                              {"components",
                               {{{"type", "RoundManager"}, {"fields", {{"ShowDebugMessages", true}, {"Rounds", rounds}}}},
                                {{"type", "RoundRecorder"}}}}};
    // Without the Director, a test that wants the rounds to run starts them through
    // Manager().Begin().
    if (withDirector) manager["components"].push_back({{"type", "Director"}});
    nlohmann::json objects = nlohmann::json::array({manager});
    for (const auto& o : extraObjects) objects.push_back(o);
    const nlohmann::json scene = {{"name", "rounds"}, {"objects", objects}, {"templates", templates}};
    auto error = engine::SceneManager::LoadSceneFromText(scene.dump(), "rounds.json");
    ASSERT_FALSE(error.has_value()) << *error;
}

void RoundFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kFrame);
}

::RoundManager::RoundManager& RoundFixture::Manager() {
    auto* manager = ::RoundManager::RoundManager::Instance();
    EXPECT_NE(manager, nullptr);
    return *manager;
}

}  // namespace round_test

// The scene data built in Load refers to the recorder by this string.
HALLPASS_COMPONENT(round_test::RoundRecorder, "RoundRecorder") {}
