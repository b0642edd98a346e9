/*
 * Plays one level with a single goal. Start shows the current level's child and takes the defeat
 * target from its goal; oneEnemyDown counts towards that target, and both it and pass schedule
 * invokePass, which tells gameController once.
 */
#include "game/missions/level_completer.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/core/playerPrefz.h"
#include "game/missions/gameController.h"

struct level_completerFields {
    static void Describe(engine::TypeBuilder<level_completer>& type) {
        type.Field("levels", &level_completer::levels)
            .Op("oneEnemyDown", &level_completer::oneEnemyDown)
            .Op("pass", &level_completer::pass)
            .Op("invokePass", &level_completer::invokePass);
    }
};

HALLPASS_COMPONENT(level_completer, "level_completer") { level_completerFields::Describe(type); }

void level_completer::Awake() {
    if (!instance) instance = this;
}

void level_completer::Start() {
    current = playerPrefz::getCurrentLevel(1);
    for (int i = 0; i < transform().childCount(); ++i)
        transform().GetChild(i)->gameObject().SetActive(i + 1 == current);
    // The target keeps its default of 100 when there is no goal entry, or when the goal's rule
    // does not count enemies.
    if (current < 1 || current > static_cast<int32_t>(levels.size())) {
        engine::Log::Error("level_completer: no goal for level " + std::to_string(current) + " on " + transform().Path());
        return;
    }
    const POSS& goal = levels[static_cast<size_t>(current - 1)];
    if (goal.bool_ == booleans_::enemyCount) {
        if (current <= transform().childCount()) enemyTempCount = transform().GetChild(current - 1)->childCount();
    } else if (goal.bool_ == booleans_::enemyCountInTransformOpt) {
        if (const engine::Transform* parent = goal.opt_.enemyParent.get()) enemyTempCount = parent->childCount();
    }
}

void level_completer::oneEnemyDown() {
    enemyKilled += 1;
    // Equality makes the count schedule the pass once: with 5 enemies the fifth call does it and a
    // sixth no longer matches.
    if (enemyKilled == enemyTempCount) {
        engine::Log::Debug("situation");
        Invoke("invokePass", 3.5f);
    }
}

void level_completer::pass() { Invoke("invokePass", 3.5f); }

void level_completer::invokePass() {
    // A scripted pass and a full count may both be pending; the first to arrive passes the level
    // and the other ends here.
    if (once) return;
    once = true;
    engine::Log::Debug(" level complete !");
    if (auto* gc = gameController::instance.get()) gc->LevelPassed();
}
