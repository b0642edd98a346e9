#pragma once
// One mission: its ordered chunks and the sequence that runs them. The chunk in play decides what
// ends it (defeats, a trigger, a mission script); between chunks the sequence waits for a running
// dialogue; after the last one the gameplay controller passes the mission 2.5 s later.
//
// A mission object sits under the scene's level_completer_multi (child n - 1 is mission n); for
// rule enemyCount its own children are its enemies, each enemy's death event calling
// oneEnemyDown.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/SingletonRef.h"
#include "game/missions/missionOption.h"

class levelTransitions : public engine::Component {
public:
    struct levelData {
        std::vector<missionOption> levelChunks;
        static void Describe(engine::RecordFields<levelData>& f) { f("levelChunks", &levelData::levelChunks); }
    };

    // The first mission object that woke in the scene; later ones say so and stay unregistered.
    static inline SingletonRef<levelTransitions> instance;
    // Whether a dialogue is running; the sequence waits for it between chunks. Until dialogues
    // exist nothing sets it, and no dialogue is ever running.
    static inline std::function<bool()> dialogueRunning;

    levelData levelC;               // the mission's chunks (scene data)
    levelData currentLevelData;     // the chunks in use, copied from levelC at start
    int32_t currentLevelChunk = 0;  // index of the active chunk
    int32_t enemyTempCount = 10000; // defeats that end the active enemy chunk
    int32_t totalNumberEnemies = 0; // target of the escort counter (scene data)

    void Awake() override;

    // Starts the mission at chunk 0.
    void Start1();
    // The player (driveVehicle: to get into the vehicle) reached `trigg`.
    void Triggered(engine::Transform* trigg, bool driveVehicle);
    // One enemy of the active chunk was defeated.
    void oneEnemyDown();
    // One enemy of an escort mission was defeated.
    void EnemyKilled();
    // Places the vehicle of the active chunk and hides the on-screen vehicle controls (unless the
    // player drives).
    void VehicleSpawn();
    // The door routine's hand-back from the vehicle: on-foot control again.
    void ThirdPersonController();
    // Activates the active trigger and decorates it.
    void triggerOng();
    // Puts the active trigger away.
    void triggerOffg();
    // Puts every chunk's trigger and the goal decorations away (a failed mission).
    void saferMethod();

    // The active chunk, or nullptr past the last one.
    const missionOption* ActiveChunk() const;
    // The trigger the sequence waits for now (empty unless the active chunk is a trigger chunk).
    engine::Transform* activeTrigger() const { return currentTransformTrigger.get(); }
    int32_t defeatsCounted() const { return enemyKilled; }

private:
    friend struct levelTransitionsFields;
    engine::Routine NextChunk();
    void DealyForActive();
    // Sets the defeat target of an enemy chunk from the enemies still standing under `parent`;
    // with none left the chunk is over at once.
    void CountEnemies(const engine::Transform* parent);
    void ValidateChunks();

    int32_t enemyKilled = 0;
    engine::Ref<engine::Transform> currentTransformTrigger;
    int32_t current = 0;
    int32_t enemiesKilled = 0;
};
