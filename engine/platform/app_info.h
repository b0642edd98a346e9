#pragma once
// What the application knows about itself, from assets/app.json: package identifier, version, the
// platform it plays as (the desktop build plays as the Android build by default), the services
// hosts, and the user's "open links in browser" setting (off by default). The editor flag is
// always false: this runtime has no editor.
//
// Read on first use. A file that is missing or malformed is an error line and the built-in
// defaults are used, field by field where only some fields are wrong.
#include <filesystem>
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

class AppInfo {
public:
    static const std::string& Identifier();
    static const std::string& Version();
    static RuntimePlatform Platform();
    static const char* PlatformName(RuntimePlatform platform);
    static bool IsEditor() { return false; }

    // The base address configured for a services host ("TAVO_DOT_COM"); empty when none is.
    static std::string ServicesHost(const std::string& name);
    static bool OpenLinksInBrowser();
    // The certificate the game trusts for its services hosts (besides the system's), as an
    // absolute path: "servicesCertificate", relative to the assets folder. Empty when not set.
    static const std::filesystem::path& ServicesCertificate();

    // Reads assets/app.json again (after Assets::SetRoot, or in tests).
    static void Reload();

    // Overrides for the demo, tests and the command line; they last until the next Reload.
    static void SetPlatform(RuntimePlatform platform);
    static void SetIdentifier(std::string identifier);
    static void SetServicesHost(const std::string& name, std::string baseAddress);
    static void SetOpenLinksInBrowser(bool allowed);

    static constexpr const char* kDefaultIdentifier = "com.hallpass.game";
};

}  // namespace engine
