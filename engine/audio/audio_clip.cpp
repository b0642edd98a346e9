/*
 * Keeps one program-wide table of clip names and lengths and resolves names against it. The first
 * Get reads and parses the shipped file, and the outcome, clips or error, stays in the shared
 * state until LoadFromText or Reset replaces it. Find answers a missing table or name with an
 * empty clip, while the field codec makes either a load error.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <limits>

#include "engine/core/assets.h"

namespace engine {
namespace {

using ClipMap = std::map<std::string, float, std::less<>>;

// Once read is set, an empty error means clips can be used, even if it holds no entries.
struct TableState {
    bool read = false;
    ClipMap clips;
    std::string error;  // set when the last read of the shipped file failed
};

TableState& State() {
    static TableState s;
    return s;
}

// The clips of `text`, or the reason it is not a clip table.
std::optional<std::string> Parse(const std::string& text, const std::string& file, ClipMap& out) {
    // Entries go into out as they are checked, so a failure can leave it half filled; callers pass
    // a scratch map and move it into the state only on success.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return file + ": not valid JSON";
    if (!doc.is_object()) return file + ": a clip table is an object of clip names and lengths in seconds";
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key().empty()) return file + ": a clip needs a name";
        // Lengths are kept as floats: one that overflows or rounds to 0 there is no length.
        const double seconds = it.value().is_number() ? it.value().get<double>() : 0;
        // A value that is not a number counts as 0 and fails. 1e39 is above the largest float, and
        // 1e-60 is positive as a double but becomes 0 as a float. The range test comes first, so
        // the cast never sees a value too large for it.
        if (!(seconds > 0 && seconds <= std::numeric_limits<float>::max()) || static_cast<float>(seconds) <= 0)
            return file + ": clip '" + it.key() + "' needs a length in seconds above 0";
        out[it.key()] = it.value().get<float>();
    }
    return std::nullopt;
}

}  // namespace

const ClipMap* AudioClipTable::Get(std::string* error) {
    TableState& s = State();
    if (!s.read) {
        // Set before the attempt, so a failed read is not repeated on every call; the stored error
        // is returned instead.
        s.read = true;
        const std::string path = Assets::PathOf(kFile).string();
        if (auto text = Assets::ReadText(path)) {
            ClipMap clips;
            if (auto e = Parse(*text, kFile, clips)) s.error = *e;
            else s.clips = std::move(clips);
        } else {
            s.error = std::string(kFile) + ": cannot be read";
        }
    }
    if (!s.error.empty()) {
        if (error) *error = s.error;
        return nullptr;
    }
    return &s.clips;
}

std::optional<std::string> AudioClipTable::LoadFromText(const std::string& text, const std::string& file) {
    ClipMap clips;
    if (auto e = Parse(text, file, clips)) return e;
    TableState& s = State();
    // Marks the table as read so the next Get does not replace it with the shipped file. The old
    // error must go too, or Get would still return nullptr.
    s.read = true;
    s.error.clear();
    s.clips = std::move(clips);
    return std::nullopt;
}

void AudioClipTable::Reset() { State() = TableState{}; }

// The clip returned holds its own copy of the name and length, so it outlives a later change of
// the table.
AudioClip AudioClip::Find(std::string_view name) {
    const ClipMap* table = AudioClipTable::Get();
    if (!table) return {};
    auto it = table->find(name);
    return it == table->end() ? AudioClip{} : AudioClip(it->first, it->second);
}

void FieldCodec<AudioClip>::Read(const Json& j, AudioClip& out, LoadContext& ctx) {
    // Null is handled before the table is fetched, so a field without a clip loads even when the
    // table cannot be read.
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) ctx.Fail(std::string("expected an audio clip name or null, got ") + JsonKindName(j));
    std::string error;
    const ClipMap* table = AudioClipTable::Get(&error);
    if (!table) ctx.Fail("no audio clips: " + error);
    const std::string name = j.get<std::string>();
    auto it = table->find(name);
    if (it == table->end()) ctx.Fail("unknown audio clip '" + name + "' (not in " + AudioClipTable::kFile + ")");
    out = AudioClip(it->first, it->second);
}

}  // namespace engine
