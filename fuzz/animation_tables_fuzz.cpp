// Any bytes as the animation clip table and as the override table: a rejected table leaves the one
// in use as it was, and a table that is taken holds every entry of the file with a usable value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_clip.h"

namespace {
const char* kClips = R"({"Idle": 2.0, "Talking": 3.5})";
const char* kOverrides = R"({"GuideOverrides": {"Idle": "Talking"}})";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);

    // The clip table.
    if (engine::AnimationClipTable::LoadFromText(kClips, "base.json")) std::abort();
    const auto before = *engine::AnimationClipTable::Get();
    if (engine::AnimationClipTable::LoadFromText(text, "fuzz.json")) {
        const auto* now = engine::AnimationClipTable::Get();
        if (!now || *now != before) std::abort();  // a rejected table replaced the one in use
    } else {
        const auto* now = engine::AnimationClipTable::Get();
        if (!now || !doc.is_object() || now->size() != doc.size()) std::abort();
        for (const auto& [name, length] : *now)
            if (name.empty() || !std::isfinite(length) || length <= 0) std::abort();
    }

    // The override sets, over the base clips.
    if (engine::AnimationClipTable::LoadFromText(kClips, "base.json")) std::abort();
    if (engine::AnimatorOverrideTable::LoadFromText(kOverrides, "base.json")) std::abort();
    const auto guide = engine::AnimatorOverrideController::Find("GuideOverrides");
    if (!guide) std::abort();
    if (engine::AnimatorOverrideTable::LoadFromText(text, "fuzz.json")) {
        if (!(engine::AnimatorOverrideController::Find("GuideOverrides") == guide)) std::abort();
        if (guide.Get("Idle") != engine::AnimationClip::Find("Talking")) std::abort();
    } else {
        if (!doc.is_object()) std::abort();
        for (auto s = doc.begin(); s != doc.end(); ++s) {
            const auto set = engine::AnimatorOverrideController::Find(s.key());
            if (!set || set.name() != s.key()) std::abort();
            for (auto o = s.value().begin(); o != s.value().end(); ++o) {
                const engine::AnimationClip clip = set.Get(o.key());
                if (!clip || clip != engine::AnimationClip::Find(o.value().get<std::string>())) std::abort();
            }
        }
    }
    return 0;
}
