#pragma once
// One stage ("chunk") of a mission and the rule that ends it. A mission object's levelTransitions
// holds them in order; scene data fills them.
#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/event_list.h"
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class missionOption {
public:
    enum class enum_options : int32_t {
        enemyCount = 0,                // every child of the mission object is an enemy to defeat
        enemyCountInTransformOpt = 1,  // every child of `enemyParent` is an enemy to defeat
        trigger = 2,                   // the player (or its vehicle) reaches `Trigger`
        itemCollect = 3,               // no rule of its own: a mission script or a defeat count ends it
        none = 4,                      // as itemCollect, and the direction line goes away
    };

    enum_options enum_v = enum_options::enemyCount;
    engine::Ref<engine::Transform> enemyParent;   // rule 1
    engine::Ref<engine::Transform> Trigger;       // rule 2; also where the direction line points
    engine::Ref<engine::Transform> vehiclePoint;  // optional: the vehicle waits here when the chunk starts
    engine::Ref<engine::Transform> playerPoint;   // not read by the sequence
    bool cutscene_start = false;  // reaching the trigger starts a dialogue and turns the player
    bool cutscene_end = false;    // reaching the trigger starts a dialogue
    engine::EventList starters;   // called when the chunk starts (a countdown, a mission script)

    // True for the five rules above; a number outside them comes from bad scene data.
    static bool Known(enum_options rule) {
        return static_cast<int32_t>(rule) >= 0 && static_cast<int32_t>(rule) <= static_cast<int32_t>(enum_options::none);
    }

    static void Describe(engine::RecordFields<missionOption>& f) {
        f("enum_v", &missionOption::enum_v)("enemyParent", &missionOption::enemyParent)(
            "Trigger", &missionOption::Trigger)("vehiclePoint", &missionOption::vehiclePoint)(
            "playerPoint", &missionOption::playerPoint)("cutscene_start", &missionOption::cutscene_start)(
            "cutscene_end", &missionOption::cutscene_end)("starters", &missionOption::starters);
    }
};

template <>
struct engine::EnumNames<missionOption::enum_options> {
    static constexpr std::array<std::pair<const char*, missionOption::enum_options>, 5> values{{
        {"enemyCount", missionOption::enum_options::enemyCount},
        {"enemyCountInTransformOpt", missionOption::enum_options::enemyCountInTransformOpt},
        {"trigger", missionOption::enum_options::trigger},
        {"itemCollect", missionOption::enum_options::itemCollect},
        {"none", missionOption::enum_options::none},
    }};
};
