/*
 * Maps each clip name to its decoded samples or to the reason it has none. A lookup that misses
 * builds the path, decodes the file and stores the outcome, so later lookups answer from the map
 * without touching the disk. Samples are shared and const: a holder keeps its copy alive after the
 * entry is replaced or the map cleared.
 */
#include "engine/audio/clip_bank.h"

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct Entry {
    std::shared_ptr<const ClipSamples> samples;
    std::string error;
};

// The transparent comparator lets Get search by string_view without building a string on each
// lookup.
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

}  // namespace

std::optional<std::string> ClipBank::Load(const std::filesystem::path& file, std::shared_ptr<const ClipSamples>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + ": missing (cannot be opened)";
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto decoded = ClipDecoder::Decode(bytes, error);
    if (!decoded) return file.string() + ": " + error;
    out = std::make_shared<const ClipSamples>(std::move(*decoded));
    return std::nullopt;
}

std::shared_ptr<const ClipSamples> ClipBank::Get(std::string_view name, std::string* error) {
    auto& entries = Entries();
    auto it = entries.find(name);
    if (it == entries.end()) {
        Entry e;
        const auto file = Assets::PathOf(std::string(kFolder) + "/" + std::string(name) + ".ogg");
        if (auto err = Load(file, e.samples)) {
            e.error = *err;
            Log::Error("Audio clip '" + std::string(name) + "' plays silent: " + e.error);
        }
        // Failures are stored as well, with null samples, so a bad file is opened and logged once
        // until Put or Reset replaces its entry.
        it = entries.emplace(std::string(name), std::move(e)).first;
    }
    if (error && !it->second.samples) *error = it->second.error;
    return it->second.samples;
}

void ClipBank::Put(std::string name, ClipSamples samples) {
    Entries()[std::move(name)] = Entry{std::make_shared<const ClipSamples>(std::move(samples)), {}};
}

void ClipBank::Reset() { Entries().clear(); }

}  // namespace engine
