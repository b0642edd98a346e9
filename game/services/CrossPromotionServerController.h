#pragma once
// The cross-promotion client: each time it is enabled it asks the chosen server for this
// application's promotion group and whether promotion is on, downloads the promotion document,
// then one icon, one interstitial and one banner picture per promoted application, and hands the
// three finished lists to the presenters through three notifications.
//
// Everything lives in memory: each launch downloads again. A notification is not replayed to a
// presenter that subscribes after it was raised, and an empty list raises nothing.
//
// What the server sends is outside input: a package name goes into request paths and store links,
// so only identifier characters are taken (IsPackageIdentifier); a document that is not JSON or
// not of the expected shape is a logged error that shows nothing; at most kMaxPromotedApps
// applications of one document are taken, so a huge list costs bounded downloads and memory, and
// the document is read off the main thread, so a huge one holds no frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/platform/texture.h"
#include "game/services/AppDetails.h"
#include "game/services/ServicesEvent.h"

class CrossPromotionServerController : public engine::Component {
public:
    using OnCrossPromoIconLoaded = ServicesEvent<const std::vector<AppDetails>&>;
    using OnInterstitialLoaded = ServicesEvent<const std::vector<AppDetails>&>;
    using OnCrossPromoBannerLoaded = ServicesEvent<const std::vector<AppDetails>&>;

    static inline OnCrossPromoIconLoaded _onCrossPromoIconLoaded;
    static inline OnInterstitialLoaded _onInterstitialLoaded;
    static inline OnCrossPromoBannerLoaded _onCrossPromoBannerLoaded;

    static constexpr size_t kMaxPromotedApps = 64;
    static constexpr size_t kMaxIdentifierLength = 150;

    // Letters, digits, '.' and '_' only, 1 to kMaxIdentifierLength characters.
    static bool IsPackageIdentifier(std::string_view name);

    void Awake() override;     // storeBaseURL from googleStoreBaseURL
    void OnEnable() override;  // baseURL from the server choice, then the fetch

    std::string baseURL;
    std::string crossPromoURL = "CrossPromotion/";
    std::string controllerName = "GroupsController.php?unique_identifier=";
    std::string controllerName2 = "EnableController.php?unique_identifier=";
    std::string packagesURL = "MoreApps.json";
    std::string iconsURL = "Icons/", iconsExtention = ".png";
    std::string InterStitialURL = "Interstitials/", InterStitialExtention = ".jpg";
    std::string BannerURL = "Banner/", BannerExtention = ".jpg";
    std::string googleStoreBaseURL = "https://play.google.com/store/apps/details?id=";
    std::string storeBaseURL;
    std::string group;
    std::string IsEnabled;
    engine::TexturePtr texture;  // the picture decoded last

    struct PictureList;  // one of the three picture routines' folder, texts and notification

    // What reading a promotion document gave: the array under the group, its entries checked and
    // at most kMaxPromotedApps of them, and the lines to log about it. `read` is false when the
    // document is refused. No entry for the group is not an error: nothing is promoted.
    struct PackageReading {
        bool read = false;
        std::vector<std::string> packages;
        struct Line {
            bool error;
            std::string text;
        };
        std::vector<Line> lines;
    };
    // Pure: any thread may call it (the fetch reads the document on the engine's worker thread,
    // since a large one takes milliseconds).
    static PackageReading ReadPackages(const std::string& text, const std::string& group,
                                       const std::string& documentName);
    // The same on the main thread, with its lines logged: into `packages`, false when refused.
    bool ReadPackages(const std::string& text, std::vector<std::string>& packages);

private:
    engine::Routine GetGroup();
    engine::Routine GetJSON();
    engine::Routine LoadIcons(std::vector<std::string> packages);
    engine::Routine LoadInterstitials(std::vector<std::string> packages);
    engine::Routine LoadBanner(std::vector<std::string> packages);
    engine::Routine LoadPictures(const PictureList* list, std::vector<std::string> packages);
    static void LogReading(const PackageReading& reading);
    std::string RandomQuery() const;
    std::string PictureURL(const PictureList& list, const std::string& name) const;
};
