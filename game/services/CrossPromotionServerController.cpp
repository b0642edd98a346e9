/*
 * Runs a chain of coroutines from the server choice to three finished picture lists. OnEnable
 * builds the base address and starts GetGroup, whose answers decide whether GetJSON runs; GetJSON
 * has the document read on a worker thread and then starts three picture routines side by side.
 * Those share one body, LoadPictures, and differ only in the constant table row they are given. A
 * failure before the picture stage ends the chain with a log line, while a failed picture costs
 * only its own entry.
 */
#include "game/services/CrossPromotionServerController.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/read_limits.h"
#include "engine/core/type_builder.h"
#include "engine/platform/app_info.h"
#include "engine/platform/background_work.h"
#include "engine/platform/picture_decoder.h"
#include "engine/platform/web_request.h"
#include "game/services/OrvoAllPluginsDonotDestroy.h"
#include "game/services/OrvoLogsManager.h"
#include "game/services/OrvoUtils.h"

HALLPASS_COMPONENT(CrossPromotionServerController, "CrossPromotionServerController") {
    type.Field("crossPromoURL", &CrossPromotionServerController::crossPromoURL)
        .Field("controllerName", &CrossPromotionServerController::controllerName)
        .Field("controllerName2", &CrossPromotionServerController::controllerName2)
        .Field("packagesURL", &CrossPromotionServerController::packagesURL)
        .Field("iconsURL", &CrossPromotionServerController::iconsURL)
        .Field("iconsExtention", &CrossPromotionServerController::iconsExtention)
        .Field("InterStitialURL", &CrossPromotionServerController::InterStitialURL)
        .Field("InterStitialExtention", &CrossPromotionServerController::InterStitialExtention)
        .Field("BannerURL", &CrossPromotionServerController::BannerURL)
        .Field("BannerExtention", &CrossPromotionServerController::BannerExtention)
        .Field("googleStoreBaseURL", &CrossPromotionServerController::googleStoreBaseURL);
}

namespace {
constexpr const char* kSelf = "CrossPromotionServerController";
}  // namespace

// The folder and extension are pointers to members, not strings, so one constant row reads
// whatever the component's fields hold when an address is built.
struct CrossPromotionServerController::PictureList {
    std::string CrossPromotionServerController::*folder;
    std::string CrossPromotionServerController::*extension;
    const char* startLine;
    const char* errorPrefix;
    ServicesEvent<const std::vector<AppDetails>&>* notification;
};

namespace {
using C = CrossPromotionServerController;
const C::PictureList kIcons{&C::iconsURL, &C::iconsExtention, "icon Loading start For Package .... ",
                            "Load Cross Promo Icon Error: ", &C::_onCrossPromoIconLoaded};
const C::PictureList kInterstitials{&C::InterStitialURL, &C::InterStitialExtention,
                                    "interstitial Loading start For Package .... ", "LoadInterstitials: ",
                                    &C::_onInterstitialLoaded};
const C::PictureList kBanners{&C::BannerURL, &C::BannerExtention, "Banner Loading start For Package .... ",
                              "Load Cross Promo Banner Error: ", &C::_onCrossPromoBannerLoaded};
}  // namespace

bool CrossPromotionServerController::IsPackageIdentifier(std::string_view name) {
    if (name.empty() || name.size() > kMaxIdentifierLength) return false;
    for (char c : name) {
        // Plain ASCII ranges, so the locale plays no part. Leaving out '/', '?', '&' and '%' keeps
        // a name from adding a path segment or a query parameter: "com.example.game" passes,
        // "com.example/game" does not.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '.' && c != '_') return false;
    }
    return true;
}

// Copied once: a change to googleStoreBaseURL after Awake does not reach the store links.
void CrossPromotionServerController::Awake() { storeBaseURL = googleStoreBaseURL; }

void CrossPromotionServerController::OnEnable() {
    auto* root = OrvoAllPluginsDonotDestroy::instance();
    // A missing services root counts as the choice NONE. An empty base ends here, before any
    // request is made.
    const std::string base = OrvoUtils::GetDomainStringFromEnum(root ? root->_domianNameURL : DomainName::NONE);
    if (base.empty()) {
        OrvoLogsManager::DebugLogError(kSelf, "Dear Developer Select Domain Name For Cross Promotion");
        return;
    }
    baseURL = base + crossPromoURL;
    StartCoroutine(GetGroup());
}

std::string CrossPromotionServerController::RandomQuery() const {
    // The shortest decimal text that reads back as the drawn float ("42.17385"). Formatting to a
    // set precision (printf's "%.7g", or to_chars with a precision) walks large tables that are
    // cold by the time a picture arrives, and cost that frame several microseconds.
    char query[48] = "?random=";
    // sizeof counts the terminating zero, so prefix is 8 and the digits start right after the '='.
    constexpr size_t prefix = sizeof "?random=" - 1;
    // The fixed format keeps a very small draw from being written with an exponent. to_chars adds
    // no terminating zero, which is why the string below is built from a start and an end pointer.
    const auto end = std::to_chars(query + prefix, query + sizeof query, engine::Random::Range(0.f, 100.f),
                                   std::chars_format::fixed);
    return std::string(query, end.ptr);
}

// Built in one allocation: this runs in the frame a picture arrives.
std::string CrossPromotionServerController::PictureURL(const PictureList& list, const std::string& name) const {
    const std::string& folder = this->*list.folder;
    const std::string& extension = this->*list.extension;
    const std::string random = RandomQuery();
    std::string url;
    // The sum covers all five parts, so none of the appends has to grow the string. After baseURL,
    // a result reads like "Icons/com.example.game.png?random=42.17385".
    url.reserve(baseURL.size() + folder.size() + name.size() + extension.size() + random.size());
    url += baseURL;
    url += folder;
    url += name;
    url += extension;
    url += random;
    return url;
}

engine::Routine CrossPromotionServerController::GetGroup() {
    const std::string& identifier = engine::AppInfo::Identifier();
    engine::WebRequest groupRequest = engine::WebRequest::Get(baseURL + controllerName + identifier);
    engine::WebRequest enableRequest = engine::WebRequest::Get(baseURL + controllerName2 + identifier);
    co_await groupRequest;
    co_await enableRequest;
    // Looked at only after both requests have ended. A failed group request stops the chain and
    // leaves group and IsEnabled as they were.
    if (groupRequest.Result() != engine::WebResult::Success) {
        OrvoLogsManager::DebugLogError(kSelf, groupRequest.Error());
        co_return;
    }
    group = groupRequest.Text();
    // A failed enable request has no answer, and no answer is not "1".
    IsEnabled = enableRequest.Result() == engine::WebResult::Success ? enableRequest.Text() : std::string();
    // A substring test, so "GroupA" passes. The whole answer, untrimmed, later serves as the key
    // looked up in the document, so it has to match that key character for character.
    if (group.find("Group") == std::string::npos) {
        OrvoLogsManager::DebugLogError(kSelf, "Package name missmatch");
        co_return;
    }
    // An exact comparison: "true", an empty answer or "1" followed by a line break all count as
    // disabled.
    if (IsEnabled != "1") {
        OrvoLogsManager::DebugLog(kSelf, "Cross Promotion Is Disabled From Server Side");
        co_return;
    }
    StartCoroutine(GetJSON());
}

engine::Routine CrossPromotionServerController::GetJSON() {
    // The random query makes the address differ between fetches, so a cache keyed by address is
    // unlikely to answer with an older document.
    engine::WebRequest request = engine::WebRequest::Get(baseURL + packagesURL + RandomQuery());
    co_await request;
    if (request.Result() != engine::WebResult::Success) {
        engine::Log::Error(request.Error());
        co_return;
    }
    // Read on the engine's worker thread and handed back whole: a document of thousands of
    // applications takes milliseconds to parse, which no frame should hold.
    auto reading = engine::BackgroundWork<PackageReading>::Run(
        [text = request.TakeBody(), group = group, name = packagesURL] { return ReadPackages(text, group, name); });
    // The work owns its text and its copies of the group and name, so nothing on the worker thread
    // reads this component's fields while the routine is suspended.
    co_await reading;
    // Failed() is for work that did not finish. A refused document is a finished reading whose
    // `read` is false, and is handled below.
    if (reading.Failed()) {
        OrvoLogsManager::DebugLogError(kSelf, packagesURL + " could not be read (" + reading.Error() +
                                                  "); nothing is promoted");
        co_return;
    }
    // Logged before `read` is tested, because the reason for a refusal is itself one of these
    // lines.
    LogReading(reading.Result());
    if (!reading.Result().read) co_return;
    std::vector<std::string> packages = reading.Result().packages;
    // Each routine needs a list of its own: it lives on across its awaits and moves the names out.
    // The first two therefore get copies, and the last takes the original.
    StartCoroutine(LoadIcons(packages));
    StartCoroutine(LoadInterstitials(packages));
    StartCoroutine(LoadBanner(std::move(packages)));
}

void CrossPromotionServerController::LogReading(const PackageReading& reading) {
    for (const PackageReading::Line& line : reading.lines) {
        if (line.error) {
            OrvoLogsManager::DebugLogError(kSelf, line.text);
        } else {
            OrvoLogsManager::DebugLog(kSelf, line.text);
        }
    }
}

// `packages` is replaced in either case; after a refusal it is empty, whatever it held before.
bool CrossPromotionServerController::ReadPackages(const std::string& text, std::vector<std::string>& packages) {
    PackageReading reading = ReadPackages(text, group, packagesURL);
    LogReading(reading);
    packages = std::move(reading.packages);
    return reading.read;
}

// The checks run from cheap to specific: document limits, syntax, top-level object, then the
// group's array. A wrong shape refuses the whole document, while a bad entry inside the array only
// drops that entry.
CrossPromotionServerController::PackageReading CrossPromotionServerController::ReadPackages(
    const std::string& text, const std::string& group, const std::string& packagesURL) {
    PackageReading reading;
    auto log = [&](bool error, std::string line) { reading.lines.push_back({error, std::move(line)}); };
    // Lines gathered so far stay in the refused reading, with the reason added last; only the
    // packages are cleared.
    auto refuse = [&](const std::string& why) {
        log(true, packagesURL + " " + why + "; nothing is promoted");
        reading.read = false;
        reading.packages.clear();
        return reading;
    };
    // Runs before the parser, so a document over the limits is never parsed.
    if (auto tooMuch = engine::CheckJsonDocument(text)) return refuse(*tooMuch);
    // With exceptions switched off, bad syntax comes back as a discarded value, tested on the next
    // line.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return refuse("is not JSON");
    if (!document.is_object()) return refuse("is not an object of groups (" + std::string(document.type_name()) + ")");
    auto entries = document.find(group);
    // Set before the lookup, so a document without this group counts as read with no packages. A
    // refusal further down sets it back to false.
    reading.read = true;
    if (entries == document.end()) return reading;  // no applications for this group
    if (!entries->is_array()) {
        return refuse("lists " + std::string(entries->type_name()) + " under \"" + group + "\", not an array");
    }
    if (entries->size() > kMaxPromotedApps) {
        log(false, packagesURL + " lists " + std::to_string(entries->size()) + " applications; the first " +
                       std::to_string(kMaxPromotedApps) + " are promoted");
    }
    size_t index = 0;
    for (const nlohmann::json& entry : *entries) {
        // The limit counts entries looked at, not names accepted: of 70 entries, 64 are examined,
        // and if 2 of those are bad, 62 remain. The increment happens here, so the message below
        // needs index - 1 for the zero-based position.
        if (index++ == kMaxPromotedApps) break;
        if (!entry.is_string()) {
            log(true, packagesURL + " entry " + std::to_string(index - 1) + " is " + entry.type_name() +
                          ", not a package name; left out");
            continue;
        }
        const std::string& name = entry.get_ref<const std::string&>();
        // Cutting the name at 64 bytes can split a multi-byte character. The replace handler
        // substitutes the broken bytes where dump would otherwise throw, and the ASCII option
        // escapes the rest.
        if (!IsPackageIdentifier(name)) {
            // Quoted and escaped, and cut short: the name is the server's, not ours to print raw.
            std::string shown = nlohmann::json(name.substr(0, 64)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
            if (name.size() > 64) shown += "...";
            log(true, "refused package name " + shown + " (letters, digits, '.' and '_' only); left out");
            continue;
        }
        reading.packages.push_back(name);
    }
    return reading;
}

engine::Routine CrossPromotionServerController::LoadIcons(std::vector<std::string> packages) {
    return LoadPictures(&kIcons, std::move(packages));
}
engine::Routine CrossPromotionServerController::LoadInterstitials(std::vector<std::string> packages) {
    return LoadPictures(&kInterstitials, std::move(packages));
}
engine::Routine CrossPromotionServerController::LoadBanner(std::vector<std::string> packages) {
    return LoadPictures(&kBanners, std::move(packages));
}

// `list` is kept across awaits, so it must outlive the routine; the three rows above are namespace
// constants and do.
engine::Routine CrossPromotionServerController::LoadPictures(const PictureList* list,
                                                             std::vector<std::string> packages) {
    const std::string& own = engine::AppInfo::Identifier();
    std::vector<std::string> names, urls;
    for (std::string& name : packages) {
        // This application does not promote itself. Its entry is dropped after the document limit
        // was applied, so it still used up one of the 64 places.
        if (name == own) continue;
        // The address is built before the name is moved away. Both vectors grow together, so index
        // i means the same application in names, urls and pictures.
        urls.push_back(PictureURL(*list, name));
        names.push_back(std::move(name));
    }
    // The whole list goes to the engine at once: each picture is requested as the one before it
    // ends and decoded off the main thread, so the frame in which one arrives only takes it.
    std::vector<engine::PictureDecode> pictures = engine::PictureDecode::Download(std::move(urls));
    std::vector<AppDetails> apps;
    // Pictures are awaited in list order, so the result keeps the document's order, with failed or
    // refused ones simply absent.
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        OrvoLogsManager::DebugLog(kSelf, list->startLine, name);
        engine::PictureDecode& picture = pictures[i];
        co_await picture;
        if (picture.DownloadResult() != engine::WebResult::Success) {
            OrvoLogsManager::DebugLog(kSelf, list->errorPrefix + picture.DownloadError());
            continue;
        }
        if (!picture.Result()) {
            OrvoLogsManager::DebugLog(kSelf, std::string(list->errorPrefix) + "the picture of " + name + " is refused: " +
                                                 picture.Result().error);
            continue;
        }
        // The three picture routines share this field. It is set and used with no await in
        // between, so another routine cannot swap the picture before the sprite is made.
        texture = picture.Result().texture;
        if (apps.empty()) apps.reserve(names.size());
        apps.emplace_back(storeBaseURL + name, engine::Sprite::Whole(texture), name);
    }
    // Raised once, after the last picture has been dealt with. The list is local to this routine,
    // so a listener that needs it later has to copy it, as CrossPromoInterstitial does.
    if (!apps.empty()) list->notification->Raise(apps);
}
