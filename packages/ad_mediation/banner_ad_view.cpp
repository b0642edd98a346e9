/*
 * Takes banner views through loading, showing, hiding and retrying. The public view forwards to a
 * shared Impl that holds the state, and a static list of weak references lets TickBanners drive
 * the views. LoadAd only starts the loader; a later Tick collects the result, builds the banner's
 * object and raises the events on the view. A failed load sets a retry time, which Tick acts on
 * without another call.
 */
#include "packages/ad_mediation/banner_ad_view.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "packages/ad_mediation/banner_tick.h"
#include "packages/ad_mediation/creative.h"
#include "packages/ad_mediation/screens.h"
#include "packages/ad_mediation/sdk.h"

namespace ad_mediation {

// Held apart from the view so that a running tick can keep it alive while a listener deletes the
// view. `owner` is null from then on, which is why it is tested before each event.
struct BannerAdView::Impl {
    BannerAdView* owner = nullptr;
    BannerSize size;
    BannerPosition position;
    CreativeLoader loader;
    bool loading = false;
    bool loaded = false;
    bool hidden = false;
    bool destroyed = false;
    bool onScreen = false;
    // Unscaled time of the next attempt; a negative value means that none is planned.
    double retryAt = -1;
    engine::Ref<engine::GameObject> root;

    // Reached from both Show and a finished load, so the order of the two does not matter:
    // whichever comes second brings the banner up.
    void Appear() {
        if (!loaded || hidden || destroyed || onScreen) return;
        if (Sdk::settings().showFails) {
            if (owner) owner->OnAdFailedToOpenEvent.Raise({kErrorShow, "the banner failed to show"});
            return;
        }
        if (auto* r = root.get()) r->SetActive(true);
        onScreen = true;
        if (owner) owner->OnAdOpenedEvent.Raise();
    }
    void Disappear() {
        if (auto* r = root.get()) r->SetActive(false);
        // The closed event answers an earlier opened one, so hiding a banner that is not up raises
        // nothing.
        if (!onScreen) return;
        onScreen = false;
        if (owner) owner->OnAdClosedEvent.Raise();
    }
    void Tick() {
        if (destroyed) return;
        if (!loading && retryAt >= 0 && engine::Time::unscaledTime() >= retryAt) {
            retryAt = -1;
            loading = true;
            loader.Start(size == BannerSize::IABMediumRectangle ? "mrec" : "banner");
        }
        if (!loading) return;
        switch (loader.Tick()) {
            case CreativeLoader::State::Ready: {
                loading = false;
                loaded = true;
                if (auto* old = root.get()) engine::Destroy(old);
                root = screens::BuildBanner(size, position, loader.creative());
                if (auto* r = root.get()) r->SetActive(false);
                // A listener may call Hide or Destroy here; Appear reads the flags afterwards and
                // then leaves the banner down.
                if (owner) owner->OnAdLoadedEvent.Raise();
                Appear();  // a banner shows itself once loaded, unless it was hidden
                break;
            }
            case CreativeLoader::State::Failed: {
                loading = false;
                // With `retrySeconds` at 30, a failure at 100 s leads to a new attempt on the
                // first tick from 130 s on.
                retryAt = engine::Time::unscaledTime() + Sdk::settings().retrySeconds;
                if (owner) owner->OnAdFailedToLoadEvent.Raise(loader.error());
                break;
            }
            default: break;
        }
    }
};

namespace {
// Weak entries, so the list does not keep a deleted view's state alive.
std::vector<std::weak_ptr<BannerAdView::Impl>>& Views() {
    static std::vector<std::weak_ptr<BannerAdView::Impl>> views;
    return views;
}
}  // namespace

namespace detail {
void TickBanners() {
    auto& views = Views();
    std::erase_if(views, [](const auto& w) { return w.expired(); });
    // Listeners may create views during a tick, which would grow the list and invalidate the
    // iteration.
    auto copy = views;
    for (auto& w : copy)
        if (auto v = w.lock()) v->Tick();
}
void ForgetBanners() {
    for (auto& w : Views())
        if (auto v = w.lock()) {
            // Later ticks and LoadAd calls return at once when they see this flag.
            v->destroyed = true;
            v->owner = nullptr;
        }
    Views().clear();
}
}  // namespace detail

BannerAdView::BannerAdView(BannerSize size, BannerPosition position) : impl_(std::make_shared<Impl>()) {
    impl_->owner = this;
    impl_->size = size;
    impl_->position = position;
    Views().push_back(impl_);
}

BannerAdView::~BannerAdView() {
    // Cleared before Destroy, so no closed event is raised from a view that is being destructed.
    impl_->owner = nullptr;
    Destroy();
}

void BannerAdView::LoadAd() {
    Impl& v = *impl_;
    if (v.destroyed || v.loading) return;
    // Reported at once, and no retry is planned: the caller has to ask again after the start.
    if (!Sdk::IsInitialized()) {
        OnAdFailedToLoadEvent.Raise({kErrorNotLoaded, "the ad network has not started"});
        return;
    }
    v.loading = true;
    // Cancels a planned retry, since this load takes its place.
    v.retryAt = -1;
    v.loader.Start(v.size == BannerSize::IABMediumRectangle ? "mrec" : "banner");
}

void BannerAdView::Show() {
    impl_->hidden = false;
    impl_->Appear();
}

void BannerAdView::Hide() {
    impl_->hidden = true;
    impl_->Disappear();
}

void BannerAdView::Destroy() {
    Impl& v = *impl_;
    if (v.destroyed) return;
    // Must come before `destroyed` is set and the object is released, so that listeners still hear
    // of the closing.
    v.Disappear();
    v.destroyed = true;
    v.loading = false;
    if (auto* r = v.root.get()) engine::Destroy(r);
    v.root = {};
}

BannerSize BannerAdView::size() const { return impl_->size; }
BannerPosition BannerAdView::position() const { return impl_->position; }
bool BannerAdView::IsLoaded() const { return impl_->loaded && !impl_->destroyed; }
// The flag alone is not enough, as the banner's object can be gone while `onScreen` is still set.
bool BannerAdView::IsVisible() const { return impl_->onScreen && impl_->root && !impl_->destroyed; }
bool BannerAdView::IsDestroyed() const { return impl_->destroyed; }
std::string BannerAdView::Title() const { return IsLoaded() ? impl_->loader.creative().title : std::string(); }

}  // namespace ad_mediation
