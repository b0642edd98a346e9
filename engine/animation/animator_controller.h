#pragma once
// What an animator plays, as data: parameters with defaults, named states (clip, length, speed,
// loop, events) and transitions between them. An Animator's "controller" field holds either the
// name of a controller file, assets/animation/<name>.json, or the controller itself inline:
//
//   {"parameters": [{"name": "OpenDoor", "type": "bool"}, {"name": "speed", "type": "float", "default": 0.4},
//                   {"name": "state", "type": "int"}, {"name": "talk", "type": "trigger"}],
//    "defaultState": "Idle",                       (the first state when left out)
//    "states": [{"name": "Idle", "length": 2, "loop": true},
//               {"name": "Open", "clip": "DoorOpen", "length": 1.5, "speed": 1,
//                "events": [{"time": 0.5, "op": "openDoortoEnter"},
//                           {"time": 1.0, "op": "Hit", "component": "EnemyAI", "arg": 2}]}],
//    "transitions": [{"from": "Idle", "to": "Open", "conditions": [{"parameter": "OpenDoor", "mode": "if"}]},
//                    {"anyState": true, "to": "Idle", "conditions": [{"parameter": "talk", "mode": "if"}]},
//                    {"from": "Open", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}
//
// A state's length is in seconds (its clip's length at speed 1; "clip" defaults to the state's name
// and is what override sets replace). Event times are normalized (0 = start, 1 = end of the state).
// Condition modes: "if" / "ifNot" (bool, trigger), "greater" / "less" (float, int, against
// "threshold"), "equals" / "notEqual" (int). A transition fires when all its conditions hold and,
// with "hasExitTime", once the state's normalized time has reached "exitTime"; a transition needs
// one or the other. Transitions are tried any-state ones first, then those from the current state,
// in file order; an any-state transition never restarts the state it leads to.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/value.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
struct EnumNames<AnimatorControllerParameterType> {
    static constexpr std::array<std::pair<const char*, AnimatorControllerParameterType>, 4> values{{
        {"float", AnimatorControllerParameterType::Float},
        {"int", AnimatorControllerParameterType::Int},
        {"bool", AnimatorControllerParameterType::Bool},
        {"trigger", AnimatorControllerParameterType::Trigger},
    }};
};
template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr std::array<std::pair<const char*, AnimatorConditionMode>, 6> values{{
        {"if", AnimatorConditionMode::If},
        {"ifNot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater},
        {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},
        {"notEqual", AnimatorConditionMode::NotEqual},
    }};
};

struct AnimatorParameterDef {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;  // "default": a number for float and int, true/false for bool
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimationEventDef {
    float time = 0;         // normalized, 0 to 1
    std::string op;         // the operation called on the animator's object
    std::string component;  // only this component type; empty: every component that has `op`
    Value arg;              // optional constant: int, float, string or bool
};

struct AnimatorStateDef {
    std::string name;
    std::string clip;  // empty: the state's name
    float length = 1;
    float speed = 1;
    bool loop = false;
    std::vector<AnimationEventDef> events;
    static void Describe(RecordFields<AnimatorStateDef>& f) {
        f("name", &AnimatorStateDef::name)("clip", &AnimatorStateDef::clip)("length", &AnimatorStateDef::length);
        f("speed", &AnimatorStateDef::speed)("loop", &AnimatorStateDef::loop)("events", &AnimatorStateDef::events);
    }
};

struct AnimatorConditionDef {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    static void Describe(RecordFields<AnimatorConditionDef>& f) {
        f("parameter", &AnimatorConditionDef::parameter)("mode", &AnimatorConditionDef::mode);
        f("threshold", &AnimatorConditionDef::threshold);
    }
};

struct AnimatorTransitionDef {
    std::string from;  // a state name; ignored with anyState
    bool anyState = false;
    std::string to;
    std::vector<AnimatorConditionDef> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized
    static void Describe(RecordFields<AnimatorTransitionDef>& f) {
        f("from", &AnimatorTransitionDef::from)("anyState", &AnimatorTransitionDef::anyState);
        f("to", &AnimatorTransitionDef::to)("conditions", &AnimatorTransitionDef::conditions);
        f("hasExitTime", &AnimatorTransitionDef::hasExitTime)("exitTime", &AnimatorTransitionDef::exitTime);
    }
};

struct AnimatorControllerDef {
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;
    std::string defaultState;
    static void Describe(RecordFields<AnimatorControllerDef>& f) {
        f("parameters", &AnimatorControllerDef::parameters)("states", &AnimatorControllerDef::states);
        f("transitions", &AnimatorControllerDef::transitions)("defaultState", &AnimatorControllerDef::defaultState);
    }
};

// The controller field of an Animator: a definition, and where it came from.
struct AnimatorController {
    std::string file;  // the controller file's name, or empty when written inline
    AnimatorControllerDef def;

    // Reads a controller from JSON text (tests, tools); the error, or nothing.
    static std::optional<std::string> FromText(const std::string& text, const std::string& file,
                                               AnimatorController& out);
    // What is wrong with `def` (unknown states or parameters, bad lengths, ...), or nothing.
    static std::optional<std::string> Check(const AnimatorControllerDef& def);
};

template <>
struct FieldCodec<AnimatorParameterDef> {
    static void Read(const Json& j, AnimatorParameterDef& out, LoadContext& ctx);
};
template <>
struct FieldCodec<AnimationEventDef> {
    static void Read(const Json& j, AnimationEventDef& out, LoadContext& ctx);
};
template <>
struct FieldCodec<AnimatorController> {
    static void Read(const Json& j, AnimatorController& out, LoadContext& ctx);
};

}  // namespace engine
