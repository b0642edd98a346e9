#pragma once
// The localisation package: translation tables by term and language, the current language, and
// the text component that shows a term (localize.h).
//
// Tables live in assets/localisation/tables.json:
//   {"languages": ["English", "Deutsch"],
//    "terms": {"Menu/Play": {"English": "PLAY", "Deutsch": "SPIELEN"}, ...}}
// The first language is the fallback for a term that has no text in the current language. Reading
// is strict: a malformed file, a term naming a language that is not listed, or a text that is not a
// string is an error naming the file and the term, and the previous tables stay in use.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace localisation {

class LocalizationManager {
public:
    static constexpr const char* kFile = "localisation/tables.json";

    // Reads the shipped tables if they were not read yet; the error, or nothing.
    static std::optional<std::string> Load();
    // Replaces the tables with the ones in `text`; on error the previous tables stay.
    static std::optional<std::string> LoadFromText(const std::string& text, const std::string& file);
    // Forgets tables and language, so the next use reads the shipped file again.
    static void Reset();

    static const std::vector<std::string>& Languages();
    static bool HasLanguage(const std::string& language);
    // The language texts are shown in: the first listed until one is chosen.
    static std::string CurrentLanguage();
    // False (with a warning) for a language the tables do not list; the current one then stays.
    static bool SetCurrentLanguage(const std::string& language);

    // The text of `term` in the current language, else in the first language; nothing when the
    // term is unknown.
    static std::optional<std::string> GetTranslation(const std::string& term);
    static std::optional<std::string> GetTranslation(const std::string& term, const std::string& language);

    // Moves on whenever the language or the tables change, so shown texts know to refresh.
    static uint64_t Revision();
};

}  // namespace localisation
