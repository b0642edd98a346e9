/*
 * Steps through the rounds in list order and lets one round act at a time. Begin rewinds the index
 * and calls StartNextRound, which leaves the old round, enters the next and either starts the
 * preparation countdown or ends preparation at once. Update then executes the round until it
 * reports itself over and calls StartNextRound again. The flags _roundStarting and _roundsFinished
 * hold Update back in between, so each path through StartNextRound has to leave them right.
 */
#include "game/rounds/RoundManager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/rounds/Events/FinishedRoundsEvent.h"
#include "game/rounds/Events/FirstRoundEvent.h"
#include "game/rounds/Events/LastRoundEvent.h"
#include "game/rounds/Events/RoundEvents.h"

namespace RoundManager {

engine::Ref<engine::Component> RoundManager::_instance;

RoundManager* RoundManager::Instance() {
    // A slot of an earlier World may name some other component of the current one: check the type.
    if (auto* live = dynamic_cast<RoundManager*>(_instance.get())) return live;
    engine::World* world = engine::World::TryCurrent();
    RoundManager* found = world ? world->FindObjectOfType<RoundManager>() : nullptr;
    // A failed search stores null, so the next call searches again.
    _instance = found;
    if (found && found->Rounds.empty()) engine::Log::Error("Round system not intialised");
    return found;
}

Round* RoundManager::CurrentRound() {
    if (_currentRound < 0 || _currentRound >= static_cast<int>(Rounds.size())) return nullptr;
    // Points into the Rounds vector, so adding or removing rounds would invalidate it for holders
    // such as the countdown and enabled enemies.
    return &Rounds[_currentRound];
}

// The cast keeps the subtraction signed: with three rounds it compares with 2, and with an empty
// list -1 equals -1 and the answer is true.
bool RoundManager::LastRound() const { return _currentRound == static_cast<int>(Rounds.size()) - 1; }

void RoundManager::LogRoundMessage(const std::string& message) const {
    if (ShowDebugMessages) engine::Log::Debug(message);
}

void RoundManager::CoroutineCallback(Routine callBack) {
    if (callBack) StartCoroutine(callBack());
}

void RoundManager::Begin() {
    // Without this return an empty list would count as being on its last round, and the end of all
    // rounds would be announced.
    if (Rounds.empty()) return;
    // With -1, StartNextRound has no round to exit and its increment lands on index 0.
    _currentRound = -1;
    _roundsFinished = false;
    StartNextRound();
    // Raised after the first round was entered; with a single round, LastRoundEvent therefore
    // comes before this one.
    Events::RoundEvents::Instance().Raise(Events::FirstRoundEvent(CurrentRound()));
}

void RoundManager::StartNextRound() {
    auto& bus = Events::RoundEvents::Instance();
    if (_currentRound != -1) Rounds[_currentRound].Exit();
    // The index stays on the last round here, so the finished event still carries that round.
    if (LastRound()) {
        LogRoundMessage("Finished all rounds");
        bus.Raise(Events::FinishedRoundsEvent(CurrentRound()));
        _roundsFinished = true;
        _roundStarting = false;
        return;
    }
    ++_currentRound;
    if (LastRound()) bus.Raise(Events::LastRoundEvent(CurrentRound()));
    LogRoundMessage("Starting new round");
    // Set before Enter, so Update leaves the round alone until its preparation is over.
    _roundStarting = true;
    Round& round = Rounds[_currentRound];
    round.Enter(*this);
    if (round.HasPreperationTime) {
        StartCoroutine(PreparationCountdown());
    } else {
        round.OnPreparationOver();
        _roundStarting = false;
    }
}

engine::Routine RoundManager::PreparationCountdown() {
    Round* round = CurrentRound();
    round->OnPreperationStart();
    while (true) {
        // Subtracts before waiting, so a time of 3 goes to 2, 1 and 0 with a wait after each,
        // three seconds in all. A time of 0 still waits one second, and 2.5 waits three. The
        // round's own field is used up by this.
        round->PreperationTime -= 1;
        co_await engine::WaitForSeconds(1);
        if (round->PreperationTime <= 0) break;
    }
    round->OnPreparationOver();
    _roundStarting = false;
}

void RoundManager::Update() {
    if (_roundsFinished || _roundStarting) return;
    Round* round = CurrentRound();
    if (!round) return;
    // The frame that finds the round over only switches rounds; the new one executes from a later
    // Update at the earliest.
    if (round->RoundOver()) StartNextRound();
    else round->Execute();
}

void RoundManager::Awake() {
    // Bad designer data is reported, not refused: the rounds still play by their rules, so what the
    // designer sees matches what the log explains.
    const std::string where = "RoundManager " + transform().Path() + ": ";
    auto weightsBad = [](const std::vector<RoundObjectSpawner>& list) {
        // A single entry is picked whatever its weight, so only longer lists are checked. The
        // negated comparison also catches a NaN total, which "<= 0" would miss.
        return list.size() > 1 && !(TotalWeight(list) > 0);
    };
    for (size_t r = 0; r < Rounds.size(); ++r) {
        const Round& round = Rounds[r];
        const std::string which = where + "round " + std::to_string(r + 1);
        if (round.Checkpoints.empty())
            engine::Log::Error(which + " has no checkpoints: its enemies never come and it is over when entered");
        for (size_t c = 0; c < round.Checkpoints.size(); ++c) {
            const RoundCheckpoint& cp = round.Checkpoints[c];
            const std::string at = which + ", checkpoint " + std::to_string(c + 1);
            if (!(cp.CheckpointTime > 0)) engine::Log::Error(at + ": CheckpointTime must be above 0; it ends at once");
            if (!std::isfinite(cp.TimeBetweenEnemySpawns) || !std::isfinite(cp.EnemySpawnChance))
                engine::Log::Error(at + ": spawn interval and chance must be numbers");
            if (weightsBad(cp.RoundEnemies))
                engine::Log::Error(at + ": the weights of RoundEnemies are all 0 or negative; no enemy is requested");
        }
        if (round.SpawnObjectsDuringPreperaionTime && weightsBad(round.PreperationTimeObjects))
            engine::Log::Error(which + ": the weights of PreperationTimeObjects are all 0 or negative; nothing is placed");
        if (!std::isfinite(round.BossCountdown)) engine::Log::Error(which + ": BossCountdown must be a number");
        if (round.RoundHasBoss && !round.RoundBossPrefab)
            engine::Log::Warning(which + ": RoundHasBoss without RoundBossPrefab plays as a round without a boss");
    }
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::RoundManager, "RoundManager") {
    type.Field("ShowDebugMessages", &RoundManager::RoundManager::ShowDebugMessages)
        .Field("Rounds", &RoundManager::RoundManager::Rounds)
        .Op("Begin", &RoundManager::RoundManager::Begin);
}
