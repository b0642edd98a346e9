#pragma once
// The scene component that plays a survival scene's rounds one after another: it enters each
// round, runs its preparation countdown, drives it once per frame until it is over, and announces
// the first round, the last round and the end of all rounds on the round event bus.
//
// Per frame (Update): nothing before Begin, while a round is starting (from entering it until its
// preparation stage is over) and after the last round; otherwise the current round is ended when
// it is over, or advanced by one frame. Routines (preparation countdowns, boss routines) are owned
// by this component and stop with its object.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/rounds/Round.h"

namespace RoundManager {

class RoundManager : public engine::Component {
public:
    // A routine a round wants run (a round is not a component and cannot run one itself).
    using Routine = std::function<engine::Routine()>;

    bool ShowDebugMessages = false;
    std::vector<Round> Rounds;

    // The manager of the loaded scene, found on first use (and again once the one found is gone);
    // nullptr when the scene has none.
    static RoundManager* Instance();

    Round* CurrentRound();
    int CurrentRoundIndex() const { return _currentRound; }
    bool RoundsFinished() const { return _roundsFinished; }
    bool RoundStarting() const { return _roundStarting; }

    // Starts the round sequence from the first round.
    void Begin();
    bool LastRound() const;
    void CoroutineCallback(Routine callBack);
    // Writes `message` to the debug log when ShowDebugMessages is set.
    void LogRoundMessage(const std::string& message) const;

    // Checks the designer data once, reporting what would keep a round from playing as meant.
    void Awake() override;
    void Update() override;

private:
    void StartNextRound();
    engine::Routine PreparationCountdown();

    int _currentRound = -1;
    bool _roundsFinished = true;
    bool _roundStarting = true;
    static engine::Ref<engine::Component> _instance;  // the manager found
};

}  // namespace RoundManager
