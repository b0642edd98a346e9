#pragma once
// A settings file of assets/ read key by key: each setting the file gives replaces its built-in
// value, and a file that cannot be read, or a value of the wrong kind, is one error line naming the
// file and the key while the built-in value stays. Packages keep their settings this way.
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class SettingsFile {
public:
    // `owner` starts every error line; the file is assets/`fileName`. Empty (logged) when the file
    // cannot be read, is over the read limits, or is not a JSON object.
    static std::optional<SettingsFile> Open(const std::string& owner, const std::string& fileName);

    void Text(const char* key, std::string& into) const;
    void Flag(const char* key, bool& into) const;
    // Whole numbers above 0.
    void Count(const char* key, size_t& into) const;
    // Seconds in [min, max) when `maxExclusive` is given, else above `min` (exclusive).
    void Seconds(const char* key, float& into, double min, std::optional<double> maxExclusive) const;
    void Seconds(const char* key, double& into, double min, std::optional<double> maxExclusive) const;

private:
    SettingsFile(std::string where, nlohmann::json doc) : where_(std::move(where)), doc_(std::move(doc)) {}
    void Wrong(const char* key, const std::string& expected) const;
    bool SecondsIn(const char* key, double min, std::optional<double> maxExclusive) const;

    std::string where_;
    nlohmann::json doc_;
};

}  // namespace engine
