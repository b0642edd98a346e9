#pragma once
// The classic single-goal level: child n - 1 is level n's content and entry n - 1 of `levels` its
// goal (defeat a number of enemies, or a scripted pass); reaching it passes the level.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "game/core/SingletonRef.h"
#include "game/missions/missionOption.h"

class level_completer : public engine::Component {
public:
    using booleans_ = missionOption::enum_options;  // the same five rules
    struct options_ {
        engine::Ref<engine::Transform> enemyParent;
        engine::Ref<engine::GameObject> Trigger;
        static void Describe(engine::RecordFields<options_>& f) {
            f("enemyParent", &options_::enemyParent)("Trigger", &options_::Trigger);
        }
    };
    struct POSS {
        booleans_ bool_ = booleans_::enemyCount;
        options_ opt_;
        static void Describe(engine::RecordFields<POSS>& f) { f("bool_", &POSS::bool_)("opt_", &POSS::opt_); }
    };

    static inline SingletonRef<level_completer> instance;
    std::vector<POSS> levels;

    void Awake() override;
    void Start() override;

    void oneEnemyDown();
    // Passes the level 3.5 s later (the sword pick-up).
    void pass();
    int32_t enemiesToDefeat() const { return enemyTempCount; }

private:
    friend struct level_completerFields;
    void invokePass();

    int32_t current = 0;
    int32_t enemyTempCount = 100;
    int32_t enemyKilled = 0;
    bool once = false;
};
