// Any bytes as the localisation tables: rejected tables leave languages, the current language and
// the texts as they were; taken tables hold every text of the file, and the current language is
// one they list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "packages/localisation/LocalizationManager.h"

namespace {
using localisation::LocalizationManager;
// The two texts differ, so a lookup that slipped from Deutsch to English would show up as PLAY
// instead of SPIELEN.
const char* kTables = R"({"languages": ["English", "Deutsch"],
                          "terms": {"Menu/Play": {"English": "PLAY", "Deutsch": "SPIELEN"}}})";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The manager's state is static and would otherwise carry over from the previous input.
    LocalizationManager::Reset();
    if (LocalizationManager::LoadFromText(kTables, "base.json") || !LocalizationManager::SetCurrentLanguage("Deutsch"))
        std::abort();
    // A copy, so a load that changes the manager's own list cannot change what it is compared
    // with.
    const std::vector<std::string> languages = LocalizationManager::Languages();
    // Read after the language is set, so a later difference can come only from loading the fuzzed
    // text.
    const uint64_t revision = LocalizationManager::Revision();

    if (auto error = LocalizationManager::LoadFromText(text, "fuzz.json")) {
        if (error->empty() || LocalizationManager::Languages() != languages ||
            LocalizationManager::CurrentLanguage() != "Deutsch" || LocalizationManager::Revision() != revision ||
            LocalizationManager::GetTranslation("Menu/Play") != "SPIELEN")
            std::abort();
        return 0;
    }
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || LocalizationManager::Revision() == revision) std::abort();
    const auto& now = LocalizationManager::Languages();
    // Deutsch was current before the load. If the new tables list only English, the manager must
    // have moved to a language that they do list.
    if (now.empty() || !LocalizationManager::HasLanguage(LocalizationManager::CurrentLanguage())) std::abort();
    // A repeated language may not be dropped silently: the list is either refused or kept at its
    // full length.
    if (now.size() != doc["languages"].size()) std::abort();
    if (doc.contains("terms")) {
        // Each text is looked up by its explicit language, independent of the current one. A text
        // that is not a string makes get throw, which also ends the run as a failure.
        for (auto t = doc["terms"].begin(); t != doc["terms"].end(); ++t)
            for (auto l = t.value().begin(); l != t.value().end(); ++l)
                if (LocalizationManager::GetTranslation(t.key(), l.key()) != l.value().get<std::string>()) std::abort();
    }
    return 0;
}
