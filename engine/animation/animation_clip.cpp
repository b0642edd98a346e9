/*
 * Looks up animation clips and named sets of clip replacements, each kept in a table filled from a
 * JSON file on first use or from text handed in. Parsers write into a scratch map, which replaces
 * a table's contents only if the whole text is good; a failed first read leaves its message in the
 * table instead. Override sets are checked against the clip table, so reading them can trigger the
 * reading of the clips. Controllers looked up by name share the set's state with the table, so a
 * change made through one is seen by the others.
 */
#include "engine/animation/animation_clip.h"

#include <cmath>
#include <limits>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/read_limits.h"

namespace engine {
namespace {

using ClipMap = std::map<std::string, float, std::less<>>;
using OverrideMap = std::map<std::string, std::shared_ptr<detail::OverrideState>, std::less<>>;

// A filled error goes with empty entries. read means that loading was tried, not that it worked.
template <class Map>
struct Table {
    bool read = false;
    Map entries;
    std::string error;
};

// A static inside a function is built on the first call, so the table can be used while other
// statics are still being set up.
Table<ClipMap>& Clips() {
    static Table<ClipMap> t;
    return t;
}
Table<OverrideMap>& Overrides() {
    static Table<OverrideMap> t;
    return t;
}

// Returns the first error found, or nothing on success. On an error out may hold the clips read so
// far, which is why callers pass a scratch map.
std::optional<std::string> ParseClips(const std::string& text, const std::string& file, ClipMap& out) {
    if (auto why = CheckJsonDocument(text)) return file + ": " + *why;
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return file + ": not valid JSON";
    if (!doc.is_object()) return file + ": a clip table is an object of clip names and lengths in seconds";
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key().empty()) return file + ": a clip needs a name";
        // Lengths are kept as floats: one that overflows or rounds to 0 there is no length.
        const double seconds = it.value().is_number() ? it.value().get<double>() : 0;
        // Anything that isn't a number arrives as 0 and fails here. 1e39 is above the largest
        // float, and 1e-50 passes the first test but becomes 0 as a float. The range test comes
        // first so that the cast never sees a value a float can't hold.
        if (!(seconds > 0 && seconds <= std::numeric_limits<float>::max()) || static_cast<float>(seconds) <= 0)
            return file + ": clip '" + it.key() + "' needs a length in seconds above 0";
        out[it.key()] = it.value().get<float>();
    }
    return std::nullopt;
}

// Each replacement must name a known clip, while the original name on the left is taken as it is,
// so a misspelt original goes through unnoticed.
std::optional<std::string> ParseOverrides(const std::string& text, const std::string& file, OverrideMap& out) {
    if (auto why = CheckJsonDocument(text)) return file + ": " + *why;
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return file + ": not valid JSON";
    if (!doc.is_object()) return file + ": an override file is an object of override sets";
    for (auto s = doc.begin(); s != doc.end(); ++s) {
        if (!s.value().is_object())
            return file + ": override set '" + s.key() + "' is an object of original and replacement clip names";
        auto state = std::make_shared<detail::OverrideState>();
        state->name = s.key();
        for (auto o = s.value().begin(); o != s.value().end(); ++o) {
            if (!o.value().is_string())
                return file + ": override '" + o.key() + "' of set '" + s.key() + "' is a clip name";
            // Find also comes back empty when the clip table itself couldn't be loaded, so
            // "unknown clip" can mean a bad clip file as well.
            AnimationClip clip = AnimationClip::Find(o.value().get<std::string>());
            if (!clip)
                return file + ": override '" + o.key() + "' of set '" + s.key() + "' names unknown clip '" +
                       o.value().get<std::string>() + "'";
            state->clips[o.key()] = clip;
        }
        out[s.key()] = std::move(state);
    }
    return std::nullopt;
}

// Reads the shipped file of `table` once.
template <class Map, class Parse>
Table<Map>& Loaded(Table<Map>& t, const char* file, Parse parse) {
    // Marked before the attempt, so a missing or bad file is tried once and its error kept, until
    // Reset or a successful LoadFromText replaces the table.
    if (!t.read) {
        t.read = true;
        if (auto text = Assets::ReadText(Assets::PathOf(file))) {
            Map parsed;
            if (auto e = parse(*text, file, parsed)) t.error = *e;
            else t.entries = std::move(parsed);
        } else {
            t.error = std::string(file) + ": cannot be read";
        }
    }
    return t;
}

}  // namespace

// --- clips -----------------------------------------------------------------------------------------

const ClipMap* AnimationClipTable::Get(std::string* error) {
    // Returns null when loading failed, with the reason in error if the caller passed one. The map
    // belongs to the table, and LoadFromText or Reset replaces its contents, so iterators into it
    // shouldn't be kept.
    auto& t = Loaded(Clips(), kFile, ParseClips);
    if (!t.error.empty()) {
        if (error) *error = t.error;
        return nullptr;
    }
    return &t.entries;
}

std::optional<std::string> AnimationClipTable::LoadFromText(const std::string& text, const std::string& file) {
    ClipMap parsed;
    if (auto e = ParseClips(text, file, parsed)) return e;
    // Marking the table as read keeps the shipped file from being loaded over this text, and the
    // empty error clears an earlier failure. Text that doesn't parse leaves the old table in
    // place.
    Clips() = {true, std::move(parsed), {}};
    return std::nullopt;
}

// Clears the read mark too, so the next lookup reads the shipped file again.
void AnimationClipTable::Reset() { Clips() = {}; }

// An unknown name and a table that failed to load both give an empty clip; AnimationClipTable::Get
// tells them apart. The map's transparent comparison lets a string_view be looked up without
// building a string.
AnimationClip AnimationClip::Find(std::string_view name) {
    const ClipMap* table = AnimationClipTable::Get();
    if (!table) return {};
    auto it = table->find(name);
    return it == table->end() ? AnimationClip{} : AnimationClip(it->first, it->second);
}

// Null means no clip. The checks rely on ctx.Fail not returning, as the table and the found entry
// are used straight after them.
void FieldCodec<AnimationClip>::Read(const Json& j, AnimationClip& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) ctx.Fail(std::string("expected an animation clip name or null, got ") + JsonKindName(j));
    std::string error;
    const ClipMap* table = AnimationClipTable::Get(&error);
    if (!table) ctx.Fail("no animation clips: " + error);
    const std::string name = j.get<std::string>();
    auto it = table->find(name);
    if (it == table->end())
        ctx.Fail("unknown animation clip '" + name + "' (not in " + AnimationClipTable::kFile + ")");
    out = AnimationClip(it->first, it->second);
}

// --- override sets -----------------------------------------------------------------------------------

std::optional<std::string> AnimatorOverrideTable::Load() {
    auto& t = Loaded(Overrides(), kFile, ParseOverrides);
    if (!t.error.empty()) return t.error;
    return std::nullopt;
}

std::optional<std::string> AnimatorOverrideTable::LoadFromText(const std::string& text, const std::string& file) {
    OverrideMap parsed;
    if (auto e = ParseOverrides(text, file, parsed)) return e;
    // Controllers found earlier keep the state they hold; only later lookups see the new sets.
    Overrides() = {true, std::move(parsed), {}};
    return std::nullopt;
}

void AnimatorOverrideTable::Reset() { Overrides() = {}; }

// Hands out the table's own state rather than a copy, so a Set through the result also changes
// what later lookups of that name return.
AnimatorOverrideController AnimatorOverrideController::Find(std::string_view name) {
    auto& t = Loaded(Overrides(), AnimatorOverrideTable::kFile, ParseOverrides);
    auto it = t.entries.find(name);
    return it == t.entries.end() ? AnimatorOverrideController{} : AnimatorOverrideController(it->second);
}

// The new set isn't entered in the table, so Find doesn't return it and changes to it stay with
// the controllers that share it.
AnimatorOverrideController AnimatorOverrideController::Create(std::string name) {
    auto state = std::make_shared<detail::OverrideState>();
    state->name = std::move(name);
    return AnimatorOverrideController(std::move(state));
}

const std::string& AnimatorOverrideController::name() const {
    // Gives the returned reference something lasting to point to when there is no set.
    static const std::string none;
    return state_ ? state_->name : none;
}

void AnimatorOverrideController::Set(std::string_view originalClip, const AnimationClip& clip) {
    if (!state_) {
        Log::Warning("AnimatorOverrideController: setting '" + std::string(originalClip) + "' on no override set");
        return;
    }
    // An empty clip removes the replacement. The version goes up even if there was nothing to
    // remove, so a new version doesn't prove that the clips differ.
    if (clip) state_->clips[std::string(originalClip)] = clip;
    else if (auto it = state_->clips.find(originalClip); it != state_->clips.end()) state_->clips.erase(it);
    ++state_->version;
}

// Empty both when there is no set and when the set doesn't replace this clip.
AnimationClip AnimatorOverrideController::Get(std::string_view originalClip) const {
    if (!state_) return {};
    auto it = state_->clips.find(originalClip);
    return it == state_->clips.end() ? AnimationClip{} : it->second;
}

void FieldCodec<AnimatorOverrideController>::Read(const Json& j, AnimatorOverrideController& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) ctx.Fail(std::string("expected an override set name or null, got ") + JsonKindName(j));
    // Loading first lets a bad file be reported with its own message; Find alone would return
    // empty and make it look like an unknown name.
    if (auto error = AnimatorOverrideTable::Load()) ctx.Fail("no override sets: " + *error);
    const std::string name = j.get<std::string>();
    out = AnimatorOverrideController::Find(name);
    if (!out) ctx.Fail("unknown override set '" + name + "' (not in " + AnimatorOverrideTable::kFile + ")");
}

}  // namespace engine
