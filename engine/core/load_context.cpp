/*
 * Builds the location prefix of loading errors and runs the fixups put off until all objects
 * exist. Defer copies the current object, component and fields, and RunDeferred restores them
 * before each fixup, so a late error still names the place that asked.
 */
#include "engine/core/load_context.h"

namespace engine {

std::string LoadContext::Where() const {
    std::string w = file_ + ": ";
    if (object_ != kNoObject) w += "object '" + ObjectPath(object_) + "': ";
    if (!component_.empty()) w += "component '" + component_ + "': ";
    if (!fields_.empty()) {
        std::string f;
        for (const auto& part : fields_) {
            // Index parts join without a dot: "keys", "[2]", "time" become "keys[2].time".
            if (!f.empty() && part.front() != '[') f += '.';
            f += part;
        }
        w += "field '" + f + "': ";
    }
    return w;
}

std::string LoadContext::ObjectPath(size_t node) const {
    std::vector<const std::string*> names;
    for (size_t n = node; n != kNoObject && n < objects_.size(); n = objects_[n].parent) names.push_back(&objects_[n].name);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

void LoadContext::Defer(std::function<void(LoadContext&)> fixup) {
    deferred_.push_back({object_, component_, fields_, std::move(fixup)});
}

void LoadContext::RunDeferred() {
    // Taken out first, so a fixup that calls Defer does not grow the list being walked.
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& d : pending) {
        object_ = d.object;
        component_ = d.component;
        fields_ = d.fields;
        d.fixup(*this);
    }
    object_ = kNoObject;
    component_.clear();
    fields_.clear();
}

}  // namespace engine
