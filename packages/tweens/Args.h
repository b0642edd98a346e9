#pragma once
// The table of named arguments a tween is started with, as the library's users write it:
//
//   tweens::iTween::MoveTo(door, tweens::Hash("y", 2.5f, "time", 2.5f, "delay", 2.0f,
//                                             "islocal", true, "easetype", "linear"));
//
// Keys are case-insensitive (kept in lower case). Each value keeps its own kind (a float stays a
// float, an ease type an ease type), so the operation that reads the table can refuse a value of
// the wrong kind with a line naming the tween, the key and the kinds it takes.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"
#include "engine/ui/rect.h"
#include "packages/tweens/EaseType.h"

namespace tweens {

// What a value tween hands its update callback: the current value, of the kind of its from/to.
using TweenValue = std::variant<float, double, engine::Vector2, engine::Vector3, engine::Color, engine::Rect>;
// A callback in code, for "onstart", "onupdate" and "oncomplete" beside the callbacks by operation
// name. Value tweens pass their value; the others pass their progress (a float from 0 to 1).
using Callback = std::function<void(const TweenValue&)>;

// The kinds a value may have, one per alternative of ArgValue, in its order.
enum class ArgKind {
    Int, Float, Double, String, Bool, Color, GameObject, Object, AudioSource, AudioClip, Vector3, Vector3Array,
    Vector2, Transform, TransformArray, Rect, EaseType, LoopType, NamedValueColor, Space, Callback,
};
const char* ArgKindName(ArgKind kind);

using ArgValue = std::variant<int, float, double, std::string, bool, engine::Color, engine::ObjectRef,
                              engine::Value, engine::Ref<engine::AudioSource>, engine::AudioClip, engine::Vector3,
                              std::vector<engine::Vector3>, engine::Vector2, engine::Ref<engine::Transform>,
                              std::vector<engine::Ref<engine::Transform>>, engine::Rect, EaseType, LoopType,
                              NamedValueColor, Space, Callback>;

inline ArgKind KindOf(const ArgValue& v) { return static_cast<ArgKind>(v.index()); }

class Args {
public:
    Args() = default;

    // Sets `key` (any case) to `value`, replacing an earlier value of the same key.
    Args& Set(std::string_view key, ArgValue value);
    // A string literal is a string, not a bool.
    Args& Set(std::string_view key, const char* value) { return Set(key, ArgValue(std::string(value))); }
    // Objects by pointer become references, which read as empty once the object is destroyed.
    Args& Set(std::string_view key, engine::GameObject* object) { return Set(key, ArgValue(engine::ObjectRef(object))); }
    Args& Set(std::string_view key, engine::Transform* t) { return Set(key, ArgValue(engine::Ref<engine::Transform>(t))); }
    Args& Set(std::string_view key, engine::AudioSource* source) {
        return Set(key, ArgValue(engine::Ref<engine::AudioSource>(source)));
    }
    // Removes `key`; false when it was not there.
    bool Remove(std::string_view key);
    const ArgValue* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    const std::vector<std::pair<std::string, ArgValue>>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<std::string, ArgValue>> entries_;  // in the order they were set
};

namespace detail {
inline void HashInto(Args&) {}
template <class V, class... Rest>
void HashInto(Args& args, std::string_view key, V&& value, Rest&&... rest) {
    args.Set(key, std::forward<V>(value));
    HashInto(args, std::forward<Rest>(rest)...);
}
}  // namespace detail

// Key, value, key, value, ...: the shorthand the library's users write a table with.
template <class... KV>
Args Hash(KV&&... keysAndValues) {
    static_assert(sizeof...(KV) % 2 == 0, "Hash takes pairs of key and value");
    Args args;
    detail::HashInto(args, std::forward<KV>(keysAndValues)...);
    return args;
}

}  // namespace tweens
