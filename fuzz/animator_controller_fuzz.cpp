// Any bytes as an animator controller: a controller that is taken must pass its own check and hold
// only known parameter types, condition modes and finite numbers; a rejected one says why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/animation/animator_controller.h"

namespace {
using engine::AnimatorConditionMode;
using engine::AnimatorControllerParameterType;

// Looks the value up in the enum's name table, so a number cast to the enum without a matching
// enumerator is caught.
bool KnownType(AnimatorControllerParameterType t) {
    for (const auto& [name, value] : engine::EnumNames<AnimatorControllerParameterType>::values)
        if (value == t) return true;
    return false;
}
bool KnownMode(AnimatorConditionMode m) {
    for (const auto& [name, value] : engine::EnumNames<AnimatorConditionMode>::values)
        if (value == m) return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::AnimatorController controller;
    // A returned error means the text was refused, and nothing is then asked of the controller's
    // contents.
    if (auto error = engine::AnimatorController::FromText(text, "fuzz.json", controller)) {
        if (error->empty()) std::abort();
        return 0;
    }
    const engine::AnimatorControllerDef& def = controller.def;
    // The loaded definition is checked again on its own: Check must find nothing to complain about
    // in what FromText accepted.
    if (engine::AnimatorController::Check(def)) std::abort();
    for (const auto& p : def.parameters)
        if (!KnownType(p.type) || !std::isfinite(p.defaultFloat)) std::abort();
    for (const auto& s : def.states) {
        // A length must be above zero, while a speed of zero or below passes as long as it is
        // finite.
        if (!std::isfinite(s.length) || s.length <= 0 || !std::isfinite(s.speed)) std::abort();
        // Event times lie in 0 to 1. The negated range test also catches NaN, which fails both
        // comparisons.
        for (const auto& e : s.events)
            if (!(e.time >= 0 && e.time <= 1) || e.op.empty()) std::abort();
    }
    for (const auto& t : def.transitions) {
        // The exit time matters only when the transition uses one, so it goes unchecked otherwise.
        if (t.hasExitTime && !std::isfinite(t.exitTime)) std::abort();
        for (const auto& c : t.conditions)
            if (!KnownMode(c.mode) || !std::isfinite(c.threshold)) std::abort();
    }
    return 0;
}
