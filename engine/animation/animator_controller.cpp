/*
 * Turns JSON into animator controller definitions and refuses those whose parts do not fit
 * together. The AnimatorController codec accepts a file name or an inline object, fills the
 * definition field by field, and passes both forms through Check before the load succeeds.
 * Parameters and events have hand-written codecs here, while states, transitions and conditions
 * are read through their Describe functions. The codecs rely on ctx.Fail not returning: the lines
 * after a failed test use the value that was tested. Parsed controller files are shared through
 * one cache that lasts as long as the program.
 */
#include "engine/animation/animator_controller.h"

#include <cmath>
#include <map>
#include <set>
#include <string_view>

#include "engine/core/assets.h"
#include "engine/core/read_limits.h"
#include "engine/core/event_list.h"

namespace engine {
namespace {

bool Finite(float v) { return std::isfinite(v); }

// Controller files are read once and kept as JSON: each animator that names one reads it in its
// own load context, so an error names the scene object as well as the controller file.
const Json* ControllerFile(const std::string& name, std::string& error) {
    // Only files that parsed are stored, so a missing or malformed file is read again at the next
    // request and reports its error each time.
    static std::map<std::string, Json, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return &it->second;
    const std::string relative = "animation/" + name + ".json";
    auto text = Assets::ReadText(Assets::PathOf(relative));
    if (!text) {
        error = "unknown animator controller '" + name + "' (no " + relative + ")";
        return nullptr;
    }
    // Runs on the raw text, so a document it refuses never reaches the parser.
    if (auto why = CheckJsonDocument(*text)) {
        error = relative + ": " + *why;
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which has to be
    // tested before the document is used.
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        error = relative + ": not valid JSON";
        return nullptr;
    }
    // Map nodes do not move when others are added, so pointers handed out earlier stay valid as
    // the cache grows.
    return &cache.emplace(name, std::move(doc)).first->second;
}

// Gives the type's name for error messages. The "?" returned for a value outside the enum is also
// how Check detects such a type.
const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Int: return "int";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Tells whether a condition mode can test a parameter of this type. Equals and NotEqual take int
// alone, so "equals" on a float parameter is refused, as is "greater" on a trigger.
bool ModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using T = AnimatorControllerParameterType;
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot: return type == T::Bool || type == T::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less: return type == T::Float || type == T::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: return type == T::Int;
    }
    return false;
}

}  // namespace

// Reads the type before the default, because the type decides which of the three default fields is
// filled. With "type": "float" and "default": 0.4, defaultFloat becomes 0.4 and the int and bool
// defaults are left alone.
void FieldCodec<AnimatorParameterDef>::Read(const Json& j, AnimatorParameterDef& out, LoadContext& ctx) {
    using T = AnimatorControllerParameterType;
    if (!j.is_object()) ctx.Fail("a parameter is an object with \"name\" and \"type\"");
    // A misspelt key such as "defualt" fails here instead of being silently ignored.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "type" && it.key() != "default")
            ctx.Fail("unknown key '" + it.key() + "' (a parameter has name, type, default)");
    if (!j.contains("name") || !j["name"].is_string()) ctx.Fail("a parameter needs a \"name\" string");
    out.name = j["name"].get<std::string>();
    if (!j.contains("type")) ctx.Fail("parameter '" + out.name + "' needs a \"type\": float, int, bool or trigger");
    {
        // The braces end this scope before the one for "default" opens, so an error in the default
        // is not reported under "type".
        LoadContext::FieldScope scope(ctx, "type");
        ReadField(j["type"], out.type, ctx);
    }
    if (!j.contains("default")) return;
    LoadContext::FieldScope scope(ctx, "default");
    const Json& d = j["default"];
    switch (out.type) {
        case T::Float: ReadField(d, out.defaultFloat, ctx); break;
        case T::Int: ReadField(d, out.defaultInt, ctx); break;
        case T::Bool: ReadField(d, out.defaultBool, ctx); break;
        case T::Trigger: ctx.Fail("a trigger has no default: it is set by code and reset when used");
    }
}

// Checks the shape of an event only. The range of its time and an empty operation name are left to
// Check, so a time of 1.5 is read here and refused there.
void FieldCodec<AnimationEventDef>::Read(const Json& j, AnimationEventDef& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("an animation event is an object with \"time\" and \"op\"");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "time" && it.key() != "op" && it.key() != "component" && it.key() != "arg")
            ctx.Fail("unknown key '" + it.key() + "' (an animation event has time, op, component, arg)");
    if (!j.contains("time")) ctx.Fail("an animation event needs a \"time\" (normalized, 0 to 1)");
    if (!j.contains("op") || !j["op"].is_string()) ctx.Fail("an animation event needs \"op\": an operation name");
    {
        LoadContext::FieldScope scope(ctx, "time");
        ReadField(j["time"], out.time, ctx);
    }
    out.op = j["op"].get<std::string>();
    if (j.contains("component")) {
        LoadContext::FieldScope scope(ctx, "component");
        ReadField(j["component"], out.component, ctx);
    }
    if (j.contains("arg")) {
        LoadContext::FieldScope scope(ctx, "arg");
        if (j["arg"].is_object()) ctx.Fail("an animation event's argument is a number, string or bool");
        out.arg = ReadValue(j["arg"], ctx, [](ObjectRef) {});
    }
}

// Returns the first problem found. Parameters and states are collected by name first, because the
// transitions are then looked up against both sets.
std::optional<std::string> AnimatorController::Check(const AnimatorControllerDef& def) {
    std::map<std::string, AnimatorControllerParameterType, std::less<>> params;
    for (const auto& p : def.parameters) {
        if (p.name.empty()) return "a parameter needs a name";
        if (std::string_view(TypeName(p.type)) == "?") return "parameter '" + p.name + "' has an unknown type";
        // emplace does not overwrite an existing name, so a false second member means a duplicate.
        if (!params.emplace(p.name, p.type).second) return "parameter '" + p.name + "' is defined twice";
    }
    if (def.states.empty()) return "a controller needs at least one state";
    std::set<std::string, std::less<>> states;
    for (const auto& s : def.states) {
        const std::string where = "state '" + s.name + "': ";
        if (s.name.empty()) return "a state needs a name";
        if (!states.insert(s.name).second) return where + "defined twice";
        // The finite test is needed beside the comparison: NaN <= 0 is false, so NaN would
        // otherwise pass as a length.
        if (!Finite(s.length) || s.length <= 0) return where + "\"length\" is seconds above 0";
        // Zero and negative speeds are accepted; only NaN and infinities are refused.
        if (!Finite(s.speed)) return where + "\"speed\" is a number";
        for (const auto& e : s.events) {
            if (!Finite(e.time) || e.time < 0 || e.time > 1)
                return where + "event '" + e.op + "' needs a time from 0 to 1 (normalized)";
            if (e.op.empty()) return where + "an event needs an operation";
        }
    }
    // An empty name is let through, since it means the first state, and the test above ensures
    // there is one.
    if (!def.defaultState.empty() && !states.count(def.defaultState))
        return "\"defaultState\" names unknown state '" + def.defaultState + "'";
    for (size_t i = 0; i < def.transitions.size(); ++i) {
        const auto& t = def.transitions[i];
        // The index counts from 0 in file order, so the first transition is reported as
        // "transition 0 (Idle -> Open): ".
        const std::string where = "transition " + std::to_string(i) + " (" + (t.anyState ? "any state" : t.from) +
                                  " -> " + t.to + "): ";
        if (!t.anyState && !states.count(t.from)) return where + "\"from\" names no state (or set \"anyState\")";
        if (!states.count(t.to)) return where + "\"to\" names no state";
        if (t.conditions.empty() && !t.hasExitTime) return where + "needs conditions or an exit time";
        // An exit time may exceed 1: 2.5 passes. Without hasExitTime the value is not looked at.
        if (t.hasExitTime && (!Finite(t.exitTime) || t.exitTime < 0)) return where + "\"exitTime\" is 0 or more";
        for (const auto& c : t.conditions) {
            auto p = params.find(c.parameter);
            if (p == params.end()) return where + "unknown parameter '" + c.parameter + "'";
            if (!ModeFits(c.mode, p->second))
                return where + "this condition mode does not fit " + TypeName(p->second) + " parameter '" +
                       c.parameter + "'";
        }
    }
    return std::nullopt;
}

// Reads either form of the field into a fresh definition, then checks it. The cache holds JSON
// rather than definitions, so each animator naming a file decodes and checks its own copy.
void FieldCodec<AnimatorController>::Read(const Json& j, AnimatorController& out, LoadContext& ctx) {
    out = {};
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        // The name becomes part of a path, so separators and a leading dot are refused:
        // "doors/main" and "../door" both fail before any file is looked up.
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.')
            ctx.Fail("an animator controller is named by its file under animation/, without folder or extension");
        std::string error;
        const Json* doc = ControllerFile(name, error);
        if (!doc) ctx.Fail(error);
        LoadContext::FieldScope scope(ctx, "(animation/" + name + ".json)");
        out.file = name;
        ReadField(*doc, out.def, ctx);
    } else if (j.is_object()) {
        ReadField(j, out.def, ctx);
    } else {
        ctx.Fail(std::string("expected a controller file name or a controller, got ") + JsonKindName(j));
    }
    if (auto error = AnimatorController::Check(out.def)) ctx.Fail(*error);
}

// Runs the same codec outside a scene load and turns the SceneError it throws into a returned
// string. The file argument labels errors and is not stored in out.file. After an error, out may
// be partly filled and should not be used.
std::optional<std::string> AnimatorController::FromText(const std::string& text, const std::string& file,
                                                        AnimatorController& out) {
    if (auto why = CheckJsonDocument(text)) return file + ": " + *why;
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return file + ": not valid JSON";
    LoadContext ctx(file, nullptr);
    try {
        FieldCodec<AnimatorController>::Read(doc, out, ctx);
    } catch (const SceneError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace engine
