/*
 * Stores and looks up named arguments in a list searched from the front. Set and Remove lower the
 * key before comparing and keep one entry per key, so the first match is the only one.
 */
#include "packages/tweens/Args.h"

#include <algorithm>
#include <cctype>

namespace tweens {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}
}  // namespace

const char* ArgKindName(ArgKind kind) {
    // Indexed by the kind's number, so the names must stay in ArgKind's order.
    static constexpr const char* names[] = {
        "Int", "Float", "Double", "String", "Bool", "Color", "GameObject", "Object", "AudioSource", "AudioClip",
        "Vector3", "Vector3Array", "Vector2", "Transform", "TransformArray", "Rect", "EaseType", "LoopType",
        "NamedValueColor", "Space", "Callback"};
    const auto i = static_cast<size_t>(kind);
    return i < std::size(names) ? names[i] : "?";
}

// A replaced value keeps its key's place: setting "y", "time" and "Y" leaves "y" first, with the
// last value.
Args& Args::Set(std::string_view key, ArgValue value) {
    std::string k = Lower(key);
    for (auto& [existing, v] : entries_) {
        if (existing == k) {
            v = std::move(value);
            return *this;
        }
    }
    entries_.emplace_back(std::move(k), std::move(value));
    return *this;
}

bool Args::Remove(std::string_view key) {
    const std::string k = Lower(key);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == k; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

// The pointer leads into entries_, so a later Set or Remove can leave it dangling. Null means the
// key is absent.
const ArgValue* Args::Find(std::string_view key) const {
    // Callers nearly always ask in lower case, as the keys are kept: try that first.
    for (const auto& [k, v] : entries_)
        if (k == key) return &v;
    for (const auto& [k, v] : entries_) {
        if (k.size() != key.size()) continue;
        bool same = true;
        for (size_t i = 0; i < k.size() && same; ++i)
            same = k[i] == std::tolower(static_cast<unsigned char>(key[i]));
        if (same) return &v;
    }
    return nullptr;
}

}  // namespace tweens
