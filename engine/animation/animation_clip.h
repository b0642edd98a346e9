#pragma once
// Animation clips and override sets. Headless a clip is a name and a length: the clip table
// assets/animation/clips.json ({"Idle": 2.0, "Talking": 3.5, ...}) gives the lengths; in scene data
// an animation clip field is the clip's name (null for none), and an unknown name is a load error.
//
// An override set replaces the clips of an animator's states by clip name, changing their length
// (the character that idles with its talking clip). Sets are assets named in
// assets/animation/overrides.json ({"GuideOverrides": {"Idle": "Talking"}}, clip names of the table);
// an animator and a game component naming the same set share it, so a change made through one is
// seen by the other.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/field_codec.h"

namespace engine {

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

    // The clip of the table with this name; empty when there is none (or the table is bad).
    static AnimationClip Find(std::string_view name);

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds at speed 1
    explicit operator bool() const { return !name_.empty(); }
    bool operator==(const AnimationClip&) const = default;

private:
    std::string name_;
    float length_ = 0;
};

class AnimationClipTable {
public:
    static constexpr const char* kFile = "animation/clips.json";
    static const std::map<std::string, float, std::less<>>* Get(std::string* error = nullptr);
    // Replaces the table (tests, tools); a table that fails to parse leaves the old one.
    static std::optional<std::string> LoadFromText(const std::string& text, const std::string& file);
    static void Reset();
};

namespace detail {
struct OverrideState {
    std::string name;
    std::map<std::string, AnimationClip, std::less<>> clips;  // original clip name -> replacement
    uint64_t version = 1;                                      // bumped by every change
};
}  // namespace detail

class AnimatorOverrideController {
public:
    AnimatorOverrideController() = default;  // none

    // The set of overrides.json with this name; empty when unknown.
    static AnimatorOverrideController Find(std::string_view name);
    // A new set made by code, with no overrides yet.
    static AnimatorOverrideController Create(std::string name);

    const std::string& name() const;
    explicit operator bool() const { return state_ != nullptr; }
    bool operator==(const AnimatorOverrideController& o) const { return state_ == o.state_; }

    // Replaces the clip named `originalClip` by `clip` (an empty clip removes the override).
    void Set(std::string_view originalClip, const AnimationClip& clip);
    // The replacement of `originalClip`, or an empty clip.
    AnimationClip Get(std::string_view originalClip) const;
    uint64_t version() const { return state_ ? state_->version : 0; }

    // `set["Idle"] = talking;`
    class Slot {
    public:
        Slot& operator=(const AnimationClip& clip) {
            owner_.Set(original_, clip);
            return *this;
        }
        operator AnimationClip() const { return owner_.Get(original_); }

    private:
        friend class AnimatorOverrideController;
        Slot(AnimatorOverrideController& o, std::string original) : owner_(o), original_(std::move(original)) {}
        AnimatorOverrideController& owner_;
        std::string original_;
    };
    Slot operator[](std::string_view originalClip) { return Slot(*this, std::string(originalClip)); }

private:
    friend class AnimatorOverrideTable;
    explicit AnimatorOverrideController(std::shared_ptr<detail::OverrideState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::OverrideState> state_;
};

class AnimatorOverrideTable {
public:
    static constexpr const char* kFile = "animation/overrides.json";
    static std::optional<std::string> Load();
    static std::optional<std::string> LoadFromText(const std::string& text, const std::string& file);
    static void Reset();
};

template <>
struct FieldCodec<AnimationClip> {
    static void Read(const Json& j, AnimationClip& out, LoadContext& ctx);
};
template <>
struct FieldCodec<AnimatorOverrideController> {
    static void Read(const Json& j, AnimatorOverrideController& out, LoadContext& ctx);
};

}  // namespace engine
