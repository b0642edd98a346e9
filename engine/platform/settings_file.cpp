/*
 * Parses a settings file once, then lets callers pull out typed values. Each getter writes to its
 * target only when the key is present and its value passes the check, so callers must put the
 * built-in values in place before calling. An absent key is silent; a bad value is logged through
 * Wrong.
 */
#include "engine/platform/settings_file.h"

#include <string>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/read_limits.h"

namespace engine {

std::optional<SettingsFile> SettingsFile::Open(const std::string& owner, const std::string& fileName) {
    const auto path = Assets::PathOf(fileName);
    const auto text = Assets::ReadText(path);
    std::string where = owner + ": " + path.string();
    if (!text) {
        Log::Error(where + " cannot be read; using the built-in settings");
        return std::nullopt;
    }
    if (auto why = CheckJsonDocument(*text)) {
        Log::Error(where + " " + *why + "; using the built-in settings");
        return std::nullopt;
    }
    // The false turns off parse exceptions, so bad syntax comes back as a discarded value and is
    // caught below.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(where + " is not a JSON object; using the built-in settings");
        return std::nullopt;
    }
    return SettingsFile(std::move(where), std::move(doc));
}

void SettingsFile::Wrong(const char* key, const std::string& expected) const {
    Log::Error(where_ + ": \"" + key + "\" must be " + expected + "; using the built-in value");
}

void SettingsFile::Text(const char* key, std::string& into) const {
    // This test must come first: doc_ is const here, and operator[] on a const object requires the
    // key to exist.
    if (!doc_.contains(key)) return;
    if (doc_[key].is_string()) into = doc_[key].get<std::string>();
    else Wrong(key, "a string");
}

void SettingsFile::Flag(const char* key, bool& into) const {
    if (!doc_.contains(key)) return;
    if (doc_[key].is_boolean()) into = doc_[key].get<bool>();
    else Wrong(key, "true or false");
}

void SettingsFile::Count(const char* key, size_t& into) const {
    if (!doc_.contains(key)) return;
    // The parser stores whole numbers without a minus sign as unsigned, so -3 and 2.0 both fail
    // the type test, and 0 fails the second.
    if (doc_[key].is_number_unsigned() && doc_[key].get<uint64_t>() > 0) into = doc_[key].get<size_t>();
    else Wrong(key, "a whole number above 0");
}

// The key must already be known to exist. With min 0 and maxExclusive 5, 0 passes and 5 fails;
// with no maximum, 0 fails too.
bool SettingsFile::SecondsIn(const char* key, double min, std::optional<double> maxExclusive) const {
    const auto& v = doc_[key];
    const bool ok = v.is_number() && (maxExclusive ? v.get<double>() >= min && v.get<double>() < *maxExclusive
                                                   : v.get<double>() > min);
    if (!ok) {
        auto number = [](double x) {
            std::string s = std::to_string(x);
            // to_string writes six decimals: "1.500000" becomes "1.5", and "10.000000" becomes
            // "10." and then "10". The point keeps the zeros of the whole part from being
            // stripped.
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.') s.pop_back();
            return s;
        };
        Wrong(key, maxExclusive ? "a number of seconds from " + number(min) + " to " + number(*maxExclusive)
                                : "a number of seconds above " + number(min));
    }
    return ok;
}

void SettingsFile::Seconds(const char* key, float& into, double min, std::optional<double> maxExclusive) const {
    if (doc_.contains(key) && SecondsIn(key, min, maxExclusive)) into = doc_[key].get<float>();
}

void SettingsFile::Seconds(const char* key, double& into, double min, std::optional<double> maxExclusive) const {
    if (doc_.contains(key) && SecondsIn(key, min, maxExclusive)) into = doc_[key].get<double>();
}

}  // namespace engine
