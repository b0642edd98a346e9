/*
 * Keeps one set of translation tables for the whole program, with the current language and a
 * revision counter, and answers lookups from them. New text is parsed into a scratch table that
 * replaces the live one only when the whole document passed. Lookups and language calls load the
 * shipped file on first use, while HasLanguage and Revision read the state as it stands. A
 * successful load or a change of language raises the revision, which Localize compares to know
 * when its text is stale.
 */
#include "packages/localisation/LocalizationManager.h"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/read_limits.h"

namespace localisation {
namespace {

struct Tables {
    std::vector<std::string> languages;
    std::map<std::string, std::map<std::string, std::string>> terms;  // term -> language -> text
};

struct State {
    bool loaded = false;
    Tables tables;
    std::string current;
    // Starts at 1, so the 0 a new Localize holds means that it has shown nothing yet.
    uint64_t revision = 1;
    std::set<std::string> reported;  // missing texts already warned about
};

State& S() {
    static State s;
    return s;
}

// Fills `out` as it reads and stops at the first error, leaving it half filled, so callers pass a
// scratch table and drop it on failure. Languages come before terms because each text is checked
// against the list.
std::optional<std::string> Parse(const std::string& text, const std::string& file, Tables& out) {
    if (auto why = engine::CheckJsonDocument(text)) return file + ": " + *why;
    // With exceptions turned off, bad text comes back as a discarded value instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return file + ": not valid JSON";
    if (!doc.is_object()) return file + ": the tables are a JSON object";
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "languages" && it.key() != "terms") return file + ": unknown key '" + it.key() + "'";
    if (!doc.contains("languages") || !doc["languages"].is_array() || doc["languages"].empty())
        return file + ": \"languages\" must be a non-empty list of names";
    for (const auto& l : doc["languages"]) {
        if (!l.is_string() || l.get<std::string>().empty()) return file + ": every language is a non-empty name";
        const std::string name = l.get<std::string>();
        if (std::find(out.languages.begin(), out.languages.end(), name) != out.languages.end())
            return file + ": language '" + name + "' is listed twice";
        out.languages.push_back(name);
    }
    // Terms are optional: a document with languages alone is accepted, and every lookup then
    // reports an unknown term.
    if (!doc.contains("terms")) return std::nullopt;
    if (!doc["terms"].is_object()) return file + ": \"terms\" maps terms to their texts";
    for (auto t = doc["terms"].begin(); t != doc["terms"].end(); ++t) {
        if (!t.value().is_object()) return file + ": term '" + t.key() + "': texts by language";
        // The entry is made even when the term lists no texts, so such a term counts as known and
        // is reported as lacking a text, not as unknown.
        auto& texts = out.terms[t.key()];
        for (auto l = t.value().begin(); l != t.value().end(); ++l) {
            if (std::find(out.languages.begin(), out.languages.end(), l.key()) == out.languages.end())
                return file + ": term '" + t.key() + "': language '" + l.key() + "' is not listed";
            if (!l.value().is_string()) return file + ": term '" + t.key() + "' in " + l.key() + ": a text is a string";
            texts[l.key()] = l.value().get<std::string>();
        }
    }
    return std::nullopt;
}

void EnsureLoaded() {
    if (!S().loaded) LocalizationManager::Load();
}

}  // namespace

std::optional<std::string> LocalizationManager::Load() {
    // After a failed first attempt this returns nothing as well, so only the first caller gets the
    // error.
    if (S().loaded) return std::nullopt;
    S().loaded = true;  // one attempt: a broken file is reported once, not on every text
    const auto path = engine::Assets::PathOf(kFile);
    const auto text = engine::Assets::ReadText(path);
    if (!text) {
        const std::string error = "localisation: cannot read " + path.string();
        engine::Log::Error(error);
        return error;
    }
    return LoadFromText(*text, path.string());
}

std::optional<std::string> LocalizationManager::LoadFromText(const std::string& text, const std::string& file) {
    Tables tables;
    if (auto error = Parse(text, file, tables)) {
        engine::Log::Error("localisation: " + *error);
        return error;
    }
    State& s = S();
    s.loaded = true;
    s.tables = std::move(tables);
    // Runs after the swap, so it asks the new tables. A language they still list is kept;
    // otherwise the first one is taken, which exists because Parse refuses an empty list.
    if (!HasLanguage(s.current)) s.current = s.tables.languages.front();
    // Texts missing from the new tables are warned about afresh.
    s.reported.clear();
    ++s.revision;
    return std::nullopt;
}

void LocalizationManager::Reset() {
    S() = State{};
    ++S().revision;
}

const std::vector<std::string>& LocalizationManager::Languages() {
    EnsureLoaded();
    return S().tables.languages;
}

bool LocalizationManager::HasLanguage(const std::string& language) {
    const auto& l = S().tables.languages;
    return std::find(l.begin(), l.end(), language) != l.end();
}

std::string LocalizationManager::CurrentLanguage() {
    EnsureLoaded();
    return S().current;
}

bool LocalizationManager::SetCurrentLanguage(const std::string& language) {
    EnsureLoaded();
    if (!HasLanguage(language)) {
        engine::Log::Warning("localisation: no language '" + language + "'; '" + S().current + "' stays");
        return false;
    }
    // Choosing the language already in use succeeds without raising the revision, so no shown text
    // is rewritten.
    if (S().current != language) {
        S().current = language;
        ++S().revision;
        engine::Log::Info("localisation: language " + language);
    }
    return true;
}

std::optional<std::string> LocalizationManager::GetTranslation(const std::string& term) {
    // Must come before `current` is read below, since the first load is what sets it.
    EnsureLoaded();
    return GetTranslation(term, S().current);
}

std::optional<std::string> LocalizationManager::GetTranslation(const std::string& term, const std::string& language) {
    EnsureLoaded();
    State& s = S();
    auto t = s.tables.terms.find(term);
    if (t == s.tables.terms.end()) {
        // The set's insert succeeds only the first time, which limits the warning to one per term
        // until tables are loaded again.
        if (s.reported.insert(term).second) engine::Log::Warning("localisation: unknown term '" + term + "'");
        return std::nullopt;
    }
    if (auto l = t->second.find(language); l != t->second.end()) return l->second;
    // The key joins term and language, so a gap is reported once for each language and apart from
    // unknown terms.
    if (s.reported.insert(term + "\n" + language).second)
        engine::Log::Warning("localisation: term '" + term + "' has no " + language + " text");
    // With English listed first, a term that has only English text and is asked for in Deutsch
    // warns once and returns the English one. If the first language has no text either, the result
    // is nothing.
    if (!s.tables.languages.empty())
        if (auto l = t->second.find(s.tables.languages.front()); l != t->second.end()) return l->second;
    return std::nullopt;
}

uint64_t LocalizationManager::Revision() { return S().revision; }

}  // namespace localisation
