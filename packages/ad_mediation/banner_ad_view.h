#pragma once
// A banner view of a size at a position. It loads a creative when asked, then shows itself over
// the game (unless it was hidden), until hidden or destroyed. Its object survives scene changes.
#include <memory>
#include <string>

#include "packages/ad_mediation/ad_event.h"

namespace ad_mediation {

enum class BannerSize { Banner, SmartBanner, IABMediumRectangle };
// Positions combine one vertical and one horizontal placement; "none" keeps the default.
enum class BannerPosition : int {
    None = 0,
    Top = 1,
    Bottom = 2,
    Left = 4,
    Right = 8,
    HorizontalCenter = 16,
    VerticalCenter = 32,
};
constexpr BannerPosition operator|(BannerPosition a, BannerPosition b) {
    return static_cast<BannerPosition>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool Has(BannerPosition set, BannerPosition p) { return (static_cast<int>(set) & static_cast<int>(p)) != 0; }

class BannerAdView {
public:
    BannerAdView(BannerSize size, BannerPosition position);
    ~BannerAdView();
    BannerAdView(const BannerAdView&) = delete;
    BannerAdView& operator=(const BannerAdView&) = delete;

    void LoadAd();
    void Show();
    void Hide();
    void Destroy();

    AdEvent<> OnAdLoadedEvent;
    AdEvent<const AdError&> OnAdFailedToLoadEvent;
    AdEvent<> OnAdOpenedEvent;
    AdEvent<const AdError&> OnAdFailedToOpenEvent;
    AdEvent<> OnAdClosedEvent;

    BannerSize size() const;
    BannerPosition position() const;
    bool IsLoaded() const;
    // On screen now: loaded, not hidden, not destroyed.
    bool IsVisible() const;
    bool IsDestroyed() const;
    // The creative's title while loaded ("" otherwise).
    std::string Title() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace ad_mediation
