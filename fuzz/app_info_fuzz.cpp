// Any bytes as assets/app.json: the settings always read back as usable values, and every field
// the file gets right is the one in use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/platform/app_info.h"

namespace {
const std::filesystem::path& Folder() {
    // The folder is made once per process, and each input overwrites the same app.json in it.
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / "hallpass_app_info_fuzz";
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::AppInfo;
    {
        // The enclosing block closes the stream, so the bytes are flushed to disk before Reload
        // runs. Truncation keeps the tail of a longer earlier input out of this one.
        std::ofstream out(Folder() / "app.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The assets root is process-wide state, so it is swapped only around the reload and then put
    // back.
    const std::filesystem::path previous = engine::Assets::Root();
    engine::Assets::SetRoot(Folder());
    AppInfo::Reload();
    engine::Assets::SetRoot(previous);

    if (AppInfo::Identifier().empty() || AppInfo::Version().empty()) std::abort();
    // Wrapped in std::string so that the text is compared rather than a pointer.
    if (std::string(AppInfo::PlatformName(AppInfo::Platform())) == "?") std::abort();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // With exceptions off, malformed text gives a discarded value. It is not an object, so only
    // the checks above apply to it.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object()) {
        // Compares only non-empty strings. For {"version": ""} nothing is compared here, yet the
        // earlier check still demands a non-empty version.
        auto taken = [&](const char* key, const std::string& now) {
            if (doc.contains(key) && doc[key].is_string() && !doc[key].get<std::string>().empty() &&
                doc[key].get<std::string>() != now)
                std::abort();
        };
        taken("identifier", AppInfo::Identifier());
        taken("version", AppInfo::Version());
        // Only the name LinuxPlayer is tied to an exact platform; other names just have to leave a
        // platform with a known name.
        if (doc.contains("platform") && doc["platform"].is_string() &&
            doc["platform"].get<std::string>() == "LinuxPlayer" && AppInfo::Platform() != engine::RuntimePlatform::LinuxPlayer)
            std::abort();
        if (doc.contains("openLinksInBrowser") && doc["openLinksInBrowser"].is_boolean() &&
            doc["openLinksInBrowser"].get<bool>() != AppInfo::OpenLinksInBrowser())
            std::abort();
        // Hosts that are not strings are skipped, but an empty string is compared too, unlike in
        // the fields above.
        if (doc.contains("servicesHosts") && doc["servicesHosts"].is_object())
            for (auto it = doc["servicesHosts"].begin(); it != doc["servicesHosts"].end(); ++it)
                if (it->is_string() && AppInfo::ServicesHost(it.key()) != it->get<std::string>()) std::abort();
    }
    return 0;
}
