/*
 * Guards calls to an animator with names checked beforehand. Bind compares the wanted parameters
 * and states with the controller and keeps those that match; the setters and Play then do nothing
 * for a name that was not kept. Bind has to run first, because until then the lists are empty and
 * such calls are dropped without a log line.
 */
#include "packages/character/AnimatorLink.h"

#include <algorithm>

#include "engine/core/log.h"

namespace character {

void AnimatorLink::Bind(engine::Animator* animator, const std::string& who, const std::vector<Need>& needs,
                        const std::vector<const char*>& states) {
    // The old names are cleared before the null test, so binding a null animator also forgets what
    // an earlier Bind found.
    animator_ = animator;
    present_.clear();
    states_.clear();
    if (!animator) return;
    const auto& def = animator->controller.def;
    for (const Need& n : needs) {
        auto it = std::find_if(def.parameters.begin(), def.parameters.end(),
                               [&](const engine::AnimatorParameterDef& p) { return p.name == n.name; });
        // Name and type must both match: a parameter wanted as a Float but declared as a Bool is
        // left out, with its own message.
        if (it == def.parameters.end()) {
            engine::Log::Error(who + ": the animator has no parameter '" + n.name + "'; that animation is left out");
        } else if (it->type != n.type) {
            engine::Log::Error(who + ": the animator's parameter '" + n.name + "' is of another type; it is left out");
        } else {
            present_.emplace_back(n.name);
        }
    }
    for (const char* s : states) {
        const bool found = std::any_of(def.states.begin(), def.states.end(),
                                       [&](const engine::AnimatorStateDef& d) { return d.name == s; });
        if (found) states_.emplace_back(s);
        else engine::Log::Error(who + ": the animator has no state '" + s + "'; that animation is left out");
    }
}

bool AnimatorLink::Has(std::string_view name) const {
    return std::find(present_.begin(), present_.end(), name) != present_.end();
}

bool AnimatorLink::HasState(std::string_view state) const {
    return std::find(states_.begin(), states_.end(), state) != states_.end();
}

void AnimatorLink::SetFloat(std::string_view name, float v) const {
    // Has also turns away a parameter that exists in the controller but was not listed in `needs`.
    if (auto* a = animator_.get(); a && Has(name)) a->SetFloat(name, v);
}
void AnimatorLink::SetBool(std::string_view name, bool v) const {
    if (auto* a = animator_.get(); a && Has(name)) a->SetBool(name, v);
}
void AnimatorLink::SetInt(std::string_view name, int v) const {
    if (auto* a = animator_.get(); a && Has(name)) a->SetInteger(name, v);
}
void AnimatorLink::SetTrigger(std::string_view name) const {
    if (auto* a = animator_.get(); a && Has(name)) a->SetTrigger(name);
}
void AnimatorLink::ResetTrigger(std::string_view name) const {
    if (auto* a = animator_.get(); a && Has(name)) a->ResetTrigger(name);
}
void AnimatorLink::Play(std::string_view state) const {
    if (auto* a = animator_.get(); a && HasState(state)) a->Play(state, -1, 0);
}
// Asks the animator directly, so it also answers for states that were not passed to Bind.
bool AnimatorLink::InState(std::string_view state) const {
    auto* a = animator_.get();
    return a && a->GetCurrentAnimatorStateInfo(0).IsName(state);
}

}  // namespace character
