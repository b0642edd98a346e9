/*
 * Turns a group name into a linear gain by multiplying the volumes of the group and its parents.
 * The group table is read from its file on first use, or replaced from text, and both ways go
 * through the same parser, which checks the whole table before it is installed. Only names are
 * stored, so each gain query looks up the mixers again and follows parameter changes at once.
 */
#include "engine/audio/mixer_groups.h"

#include <cmath>
#include <set>

#include "engine/audio/audio_mixer.h"
#include "engine/core/assets.h"
#include "engine/core/field_codec.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Mixers are named, not held: a reloaded mixer file gives new mixer states under the same names.
struct Group {
    std::string mixer;
    std::string parameter;
    std::string parent;
};

// `read` means an attempt was made, not that it worked: after a failed file read `byName` is empty
// and `error` holds the reason.
struct Groups {
    bool read = false;
    std::map<std::string, Group, std::less<>> byName;
    std::string error;
};

Groups& State() {
    static Groups g;
    return g;
}

std::optional<std::string> Parse(const std::string& text, const std::string& file,
                                 std::map<std::string, Group, std::less<>>& out) {
    // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return file + ": not valid JSON";
    if (!doc.is_object()) return file + ": a group file is an object of group names and their mixer, volume and parent";
    if (auto e = AudioMixerTable::Load()) return file + ": no mixers: " + *e;
    for (auto g = doc.begin(); g != doc.end(); ++g) {
        const std::string where = file + ": group '" + g.key() + "'";
        const Json& v = g.value();
        if (!v.is_object() || !v.contains("mixer") || !v["mixer"].is_string() || !v.contains("volume") ||
            !v["volume"].is_string())
            return where + " needs a \"mixer\" and a \"volume\" parameter name";
        Group group;
        group.mixer = v["mixer"].get<std::string>();
        const AudioMixer mixer = AudioMixer::Find(group.mixer);
        if (!mixer) return where + ": unknown mixer '" + group.mixer + "'";
        group.parameter = v["volume"].get<std::string>();
        float dB = 0;
        // The value read here is dropped; the call only proves that the parameter exists, so a
        // misspelt name fails at load rather than when a gain is asked for.
        if (!mixer.GetFloat(group.parameter, dB))
            return where + ": mixer '" + group.mixer + "' exposes no '" + group.parameter + "'";
        if (v.contains("parent")) {
            if (!v["parent"].is_string()) return where + ": a parent is a group name";
            group.parent = v["parent"].get<std::string>();
        }
        out[g.key()] = std::move(group);
    }
    // This waits until all groups are in, so a group may name a parent defined further down. With
    // A under B and B under A, the walk from A sees B, then meets A again and fails. The count
    // check runs before the loop's step, so at(p) there cannot throw.
    for (const auto& [name, group] : out) {  // every parent known, and no loops
        std::set<std::string> seen{name};
        for (std::string p = group.parent; !p.empty(); p = out.at(p).parent) {
            if (!out.count(p)) return file + ": group '" + name + "' has an unknown parent '" + p + "'";
            if (!seen.insert(p).second) return file + ": group '" + name + "' is its own parent";
        }
    }
    return std::nullopt;
}

Groups& Loaded() {
    Groups& g = State();
    if (!g.read) {
        // Set before the read, so a failure is remembered and logged once instead of being retried
        // on every query.
        g.read = true;
        if (auto text = Assets::ReadText(Assets::PathOf(MixerGroups::kFile))) {
            std::map<std::string, Group, std::less<>> parsed;
            if (auto e = Parse(*text, MixerGroups::kFile, parsed)) g.error = *e;
            else g.byName = std::move(parsed);
        } else {
            g.error = std::string(MixerGroups::kFile) + ": cannot be read";
        }
        if (!g.error.empty()) Log::Error("Audio mixer groups: " + g.error);
    }
    return g;
}

}  // namespace

float MixerGroups::DbToGain(float dB) {
    // Written as a negated comparison so that NaN also gives 0. Otherwise 20 dB is a factor of
    // ten: -20 gives 0.1, 0 gives 1, 20 gives 10.
    if (!(dB > kSilentDb)) return 0;
    return std::pow(10.0f, dB / 20.0f);
}

std::optional<float> MixerGroups::Gain(std::string_view name) {
    const Groups& g = Loaded();
    float gain = 1;
    auto it = g.byName.find(name);
    if (it == g.byName.end()) return std::nullopt;
    // A group at -20 dB under a parent at -20 dB yields 0.1 × 0.1 = 0.01. The walk ends because
    // Parse refused parent loops.
    while (it != g.byName.end()) {
        float dB = 0;
        AudioMixer::Find(it->second.mixer).GetFloat(it->second.parameter, dB);
        gain *= DbToGain(dB);
        if (it->second.parent.empty()) break;
        it = g.byName.find(it->second.parent);
    }
    return gain;
}

bool MixerGroups::Exists(std::string_view name) { return Loaded().byName.count(name) > 0; }

std::optional<std::string> MixerGroups::LoadFromText(const std::string& text, const std::string& file) {
    std::map<std::string, Group, std::less<>> parsed;
    if (auto e = Parse(text, file, parsed)) return e;
    Groups& g = State();
    // Marks the table as read, or the next query would load the file over these groups.
    g.read = true;
    g.error.clear();
    g.byName = std::move(parsed);
    return std::nullopt;
}

std::optional<std::string> MixerGroups::Load() {
    const Groups& g = Loaded();
    if (!g.error.empty()) return g.error;
    return std::nullopt;
}

void MixerGroups::Reset() { State() = Groups{}; }

}  // namespace engine
