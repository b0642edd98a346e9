/*
 * Keeps one program-wide table of named mixers, parsed from JSON on first use, and hands out
 * handles that share each mixer's state. Find, Load and ResetValues go through Loaded, which tries
 * the shipped file once; LoadFromText swaps in a complete new table and Reset empties it. SetFloat
 * and GetFloat work on the shared state itself, so a level set through one handle is read through
 * the others to that state.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr double kMaxDb = 20;  // the loudest a fader goes

using MixerMap = std::map<std::string, std::shared_ptr<detail::MixerState>, std::less<>>;

// A failed attempt also counts as read: byName is then empty and error says why.
struct Mixers {
    bool read = false;
    MixerMap byName;
    std::string error;
};

Mixers& State() {
    static Mixers m;
    return m;
}

// Returns the error, or nothing on success. On an error `out` may already hold the mixers before
// the bad one, so callers pass a scratch map and keep it only on success.
std::optional<std::string> Parse(const std::string& text, const std::string& file, MixerMap& out) {
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return file + ": not valid JSON";
    if (!doc.is_object()) return file + ": a mixer file is an object of mixer names and their exposed parameters";
    for (auto m = doc.begin(); m != doc.end(); ++m) {
        if (m.key().empty()) return file + ": a mixer needs a name";
        if (!m.value().is_object())
            return file + ": mixer '" + m.key() + "' is an object of exposed parameters and their values in dB";
        auto state = std::make_shared<detail::MixerState>();
        state->name = m.key();
        for (auto p = m.value().begin(); p != m.value().end(); ++p) {
            // Checked as a double before narrowing: 1e39 is a valid double but does not fit the
            // float it would be stored in.
            if (!p.value().is_number() || !(std::abs(p.value().get<double>()) <= std::numeric_limits<float>::max()))
                return file + ": parameter '" + p.key() + "' of mixer '" + m.key() + "' needs a value in dB";
            // Only the top is limited; a level such as -200 is accepted.
            if (p.value().get<double>() > kMaxDb)
                return file + ": parameter '" + p.key() + "' of mixer '" + m.key() + "' is above +20 dB";
            state->defaults[p.key()] = p.value().get<float>();
        }
        state->parameters = state->defaults;
        out[m.key()] = std::move(state);
    }
    return std::nullopt;
}

Mixers& Loaded() {
    Mixers& m = State();
    if (!m.read) {
        // Set before the attempt, so a bad file is logged once and not read again on each lookup.
        m.read = true;
        if (auto text = Assets::ReadText(Assets::PathOf(AudioMixerTable::kFile))) {
            MixerMap parsed;
            if (auto e = Parse(*text, AudioMixerTable::kFile, parsed)) m.error = *e;
            else m.byName = std::move(parsed);
        } else {
            m.error = std::string(AudioMixerTable::kFile) + ": cannot be read";
        }
        if (!m.error.empty()) Log::Error("Audio mixers: " + m.error);
    }
    return m;
}

}  // namespace

std::optional<std::string> AudioMixerTable::Load() {
    const Mixers& m = Loaded();
    if (!m.error.empty()) return m.error;
    return std::nullopt;
}

std::optional<std::string> AudioMixerTable::LoadFromText(const std::string& text, const std::string& file) {
    MixerMap parsed;
    if (auto e = Parse(text, file, parsed)) return e;
    Mixers& m = State();
    // Marks the table as read, or the next Loaded would replace this text's mixers with the
    // shipped file's.
    m.read = true;
    m.error.clear();
    m.byName = std::move(parsed);
    return std::nullopt;
}

void AudioMixerTable::ResetValues() {
    // Writes into the shared states, so handles already given out see the defaults at once.
    for (auto& [name, state] : Loaded().byName) state->parameters = state->defaults;
}

// Handles still held keep their state alive; a Find after this gives a new state, which compares
// unequal to them.
void AudioMixerTable::Reset() { State() = Mixers{}; }

AudioMixer AudioMixer::Find(std::string_view name) {
    const Mixers& m = Loaded();
    auto it = m.byName.find(name);
    return it == m.byName.end() ? AudioMixer{} : AudioMixer(it->second);
}

const std::string& AudioMixer::name() const {
    // Static, so the returned reference stays valid for an empty handle.
    static const std::string none;
    return state_ ? state_->name : none;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    if (!state_) {
        Log::Warning("AudioMixer.SetFloat('" + std::string(parameter) + "') on no mixer");
        return false;
    }
    // Only parameters named in the mixer's JSON exist; setting never adds one.
    auto it = state_->parameters.find(parameter);
    if (it == state_->parameters.end()) {
        Log::Warning("Exposed name does not exist: " + std::string(parameter) + " (mixer " + state_->name + ")");
        return false;
    }
    // A NaN would make every sound of the group NaN, and more than +20 dB is a fault, not a level:
    // both are refused and the level kept.
    if (!(dB <= kMaxDb)) {
        Log::Error("AudioMixer.SetFloat('" + std::string(parameter) + "', " + std::to_string(dB) + ") on " +
                   state_->name + ": a level is a number of dB up to +20; kept " + std::to_string(it->second) + " dB");
        return false;
    }
    it->second = dB;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
    if (!state_) return false;
    auto it = state_->parameters.find(parameter);
    if (it == state_->parameters.end()) return false;
    dB = it->second;
    return true;
}

void FieldCodec<AudioMixer>::Read(const Json& j, AudioMixer& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) ctx.Fail(std::string("expected an audio mixer name or null, got ") + JsonKindName(j));
    // Asked before the lookup, so a bad file is reported as such and not as an unknown name.
    if (auto error = AudioMixerTable::Load()) ctx.Fail("no audio mixers: " + *error);
    const std::string name = j.get<std::string>();
    out = AudioMixer::Find(name);
    if (!out) ctx.Fail("unknown audio mixer '" + name + "' (not in " + AudioMixerTable::kFile + ")");
}

}  // namespace engine
