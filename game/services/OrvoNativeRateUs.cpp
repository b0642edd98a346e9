/*
 * Turns the application identifier into a store link for the running platform and hands it to the
 * engine to open.
 */
#include "game/services/OrvoNativeRateUs.h"

#include "engine/platform/app_info.h"
#include "engine/platform/links.h"

namespace {
// The identifier is a setting; encode anything that is not plain so it cannot change the link.
std::string QueryValue(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned so that c >> 4 stays within 0 to 15 for non-ASCII text. An
    // ampersand, 0x26, becomes %26; the two UTF-8 bytes C3 A9 become %C3%A9.
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
}  // namespace

std::string OrvoNativeRateUs::RatePageLink() {
    const std::string id = QueryValue(engine::AppInfo::Identifier());
    if (engine::AppInfo::Platform() == engine::RuntimePlatform::IPhonePlayer)
        return "itms-apps://itunes.apple.com/app?id=" + id;
    // Every platform other than IPhonePlayer gets this link.
    return "market://details?id=" + id;
}

void OrvoNativeRateUs::openNativeRateUs() { engine::Links::Open(RatePageLink()); }
