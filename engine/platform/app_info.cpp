/*
 * Keeps the application settings in one process-wide record, filled from app.json when a getter or
 * setter first needs it. A reload fills the same record again from the built-in defaults up, so
 * references handed out earlier then show the new values. A file that is unusable as a whole
 * leaves the defaults in place, while a bad field only costs an error line. Read limits are not
 * kept in the record but pushed into the global ReadLimits.
 */
#include "engine/platform/app_info.h"

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/read_limits.h"

#ifndef HALLPASS_VERSION
#define HALLPASS_VERSION "0.0.0"
#endif

namespace engine {
namespace {

struct Info {
    bool loaded = false;
    std::string identifier = AppInfo::kDefaultIdentifier;
    std::string version = HALLPASS_VERSION;
    RuntimePlatform platform = RuntimePlatform::Android;
    std::map<std::string, std::string> hosts;
    bool openLinks = false;
    std::filesystem::path certificate;
};

Info& I() {
    static Info info;
    return info;
}

// Whether the read limits in force came from the last app.json read: a reload without them (or with
// bad ones) goes back to the built-in limits, as every other setting does.
bool limitsFromFile = false;

void Load(Info& info) {
    // Starting from a fresh Info drops the previous load's values and the setters' overrides, so a
    // key removed from the file returns to its default. `loaded` is set before anything can fail,
    // so a missing file is reported once and not by every getter.
    info = Info{};
    info.loaded = true;
    // Done before the file is read, so limits from the previous app.json do not outlive it even
    // when a return below is taken. While the flag is false, limits set by other code are left
    // alone.
    if (limitsFromFile) {
        ReadLimits::Set(ReadLimits{});
        limitsFromFile = false;
    }
    const auto path = Assets::PathOf("app.json");
    const auto text = Assets::ReadText(path);
    const std::string where = "AppInfo: " + path.string();
    if (!text) {
        Log::Error(where + " cannot be read; using the built-in application settings");
        return;
    }
    if (auto why = CheckJsonDocument(*text)) {
        Log::Error(where + " " + *why + "; using the built-in application settings");
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(where + " is not a JSON object; using the built-in application settings");
        return;
    }
    auto wrong = [&](const char* key, const char* expected) {
        Log::Error(where + ": \"" + key + "\" must be " + expected + "; using the built-in value");
    };
    // `into` already holds the default, so a missing, empty or mistyped value leaves it unchanged.
    // The contains() check is needed because operator[] on the non-const document would insert a
    // null for a missing key.
    auto readString = [&](const char* key, std::string& into) {
        if (!doc.contains(key)) return;
        const auto& v = doc[key];
        if (v.is_string() && !v.get<std::string>().empty()) into = v.get<std::string>();
        else wrong(key, "a non-empty string");
    };
    readString("identifier", info.identifier);
    readString("version", info.version);
    if (doc.contains("platform")) {
        const auto& v = doc["platform"];
        const std::string name = v.is_string() ? v.get<std::string>() : "";
        if (name == "Android") info.platform = RuntimePlatform::Android;
        else if (name == "IPhonePlayer") info.platform = RuntimePlatform::IPhonePlayer;
        else if (name == "LinuxPlayer") info.platform = RuntimePlatform::LinuxPlayer;
        else wrong("platform", "\"Android\", \"IPhonePlayer\" or \"LinuxPlayer\"");
    }
    if (doc.contains("servicesHosts")) {
        const auto& v = doc["servicesHosts"];
        bool ok = v.is_object();
        if (ok) {
            // Good entries are kept beside bad ones: {"a": "x", "b": 3} stores a and logs one
            // error for the whole object.
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (it->is_string()) info.hosts[it.key()] = it->get<std::string>();
                else ok = false;
            }
        }
        if (!ok) wrong("servicesHosts", "an object of strings");
    }
    if (doc.contains("servicesCertificate")) {
        const auto& v = doc["servicesCertificate"];
        if (v.is_string() && !v.get<std::string>().empty()) {
            std::filesystem::path p = v.get<std::string>();
            // With the root /game/assets, "../certs/ca.pem" becomes /game/certs/ca.pem.
            info.certificate = (p.is_absolute() ? p : Assets::Root() / p).lexically_normal();
        } else {
            wrong("servicesCertificate", "a non-empty string");
        }
    }
    if (doc.contains("readLimits")) {
        // Applied only when every entry is good, so a typo cannot half-change the limits.
        const auto& v = doc["readLimits"];
        ReadLimits limits;
        bool ok = v.is_object();
        // A value that is not an object starts at end(), because key() throws on iterators of
        // other types.
        for (auto it = ok ? v.begin() : v.end(); ok && it != v.end(); ++it) {
            // Negative, fractional and non-number values become 0, which the range tests refuse. A
            // jsonDepth of 100001 misses the first branch, is under the 2^40 bound, matches no
            // byte key and so ends in the last else, like an unknown key.
            const uint64_t n = it->is_number_unsigned() ? it->get<uint64_t>() : 0;
            if (it.key() == "jsonDepth" && n >= 1 && n <= 100000) limits.jsonDepth = static_cast<int>(n);
            else if (n < 1 || n > (uint64_t{1} << 40)) ok = false;
            else if (it.key() == "sceneBytes") limits.sceneBytes = n;
            else if (it.key() == "scriptBytes") limits.scriptBytes = n;
            else if (it.key() == "documentBytes") limits.documentBytes = n;
            else if (it.key() == "pictureBytes") limits.pictureBytes = n;
            else ok = false;
        }
        if (ok) {
            ReadLimits::Set(limits);
            limitsFromFile = true;
        }
        else wrong("readLimits", "an object of sceneBytes, scriptBytes, documentBytes, pictureBytes, jsonDepth as positive whole numbers");
    }
    if (doc.contains("openLinksInBrowser")) {
        const auto& v = doc["openLinksInBrowser"];
        if (v.is_boolean()) info.openLinks = v.get<bool>();
        else wrong("openLinksInBrowser", "true or false");
    }
}

Info& Ready() {
    Info& info = I();
    if (!info.loaded) Load(info);
    return info;
}

}  // namespace

const std::string& AppInfo::Identifier() { return Ready().identifier; }
const std::string& AppInfo::Version() { return Ready().version; }
RuntimePlatform AppInfo::Platform() { return Ready().platform; }

const char* AppInfo::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    }
    return "?";
}

std::string AppInfo::ServicesHost(const std::string& name) {
    const auto& hosts = Ready().hosts;
    auto it = hosts.find(name);
    return it == hosts.end() ? std::string() : it->second;
}

bool AppInfo::OpenLinksInBrowser() { return Ready().openLinks; }
const std::filesystem::path& AppInfo::ServicesCertificate() { return Ready().certificate; }

void AppInfo::Reload() { Load(I()); }
// The setters go through Ready() so the file is loaded first; an override written into an unloaded
// record would be wiped by the load that the next getter starts.
void AppInfo::SetPlatform(RuntimePlatform platform) { Ready().platform = platform; }
void AppInfo::SetIdentifier(std::string identifier) { Ready().identifier = std::move(identifier); }
void AppInfo::SetServicesHost(const std::string& name, std::string baseAddress) {
    Ready().hosts[name] = std::move(baseAddress);
}
void AppInfo::SetOpenLinksInBrowser(bool allowed) { Ready().openLinks = allowed; }

}  // namespace engine
