/*
 * Builds the ad network's screens from engine UI objects: full-screen ads, banners and the consent
 * question. Each starts with Root, which makes a canvas of its own, and hangs its parts below it
 * with Child and Place; Label, Picture and ButtonWith fill them. The builders only assemble and
 * return: reacting to a tap and removing the screen are left to the caller's callbacks. Sorting
 * orders stack the screens, with banners at 1500, full-screen ads at 2000 and consent at 2100.
 */
#include "packages/ad_mediation/screens.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/links.h"
#include "engine/ui/back_button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ad_mediation::screens {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// `size` is added to the span between the anchors. With equal anchors it is the full size; with
// anchors {0, 0} and {1, 1}, a size of {0, 0} fills the parent exactly and a negative one leaves a
// margin.
engine::RectTransform* Place(GameObject* o, Vector2 anchorMin, Vector2 anchorMax, Vector2 size, Vector2 position = {0, 0},
                             Vector2 pivot = {0.5f, 0.5f}) {
    auto* r = o->AddComponent<engine::RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return r;
}

GameObject* Child(GameObject* parent, const char* name) {
    return engine::World::Current().CreateObject(name, &parent->transform());
}

engine::Text* Label(GameObject* o, const std::string& text, int size, Color color) {
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = color;
    // Text takes no taps, so a caption does not block the button beneath it.
    t->raycastTarget = false;
    return t;
}

// One anchor serves as both minimum and maximum, so `size` is the button's real size and
// `position` is the offset of its centre from that point.
engine::Button* ButtonWith(GameObject* parent, const char* name, const std::string& caption, Vector2 anchor, Vector2 size,
                           Vector2 position, Color color) {
    GameObject* o = Child(parent, name);
    Place(o, anchor, anchor, size, position);
    o->AddComponent<engine::Image>()->color = color;
    auto* b = o->AddComponent<engine::Button>();
    GameObject* text = Child(o, "Text");
    Place(text, {0, 0}, {1, 1}, {0, 0});
    Label(text, caption, 26, engine::Colors::white);
    return b;
}

// The root of one screen, over every game canvas, kept across scene changes.
GameObject* Root(const std::string& name, int sortingOrder) {
    engine::World& world = engine::World::Current();
    GameObject* root = world.CreateObject(name);
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    world.DontDestroyOnLoad(root);
    return root;
}

void Picture(GameObject* parent, const Creative& creative, Vector2 anchorMin, Vector2 anchorMax, Vector2 size, Vector2 position) {
    GameObject* o = Child(parent, "Picture");
    Place(o, anchorMin, anchorMax, size, position);
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = creative.picture;
    // Fits the picture inside its rectangle in its own proportions instead of stretching it.
    image->preserveAspect = true;
    if (!creative.link.empty()) {
        // A tap on the creative opens its store page, as on any ad.
        auto* b = o->AddComponent<engine::Button>();
        // The listener runs long after this call, so it holds its own copy and not the caller's
        // `creative`.
        const std::string link = creative.link;
        b->onClick.AddListener([link] { engine::Links::Open(link); });
    }
}

}  // namespace

FullScreen BuildFullScreen(bool rewarded, const Creative& creative, std::function<void()> onClose) {
    GameObject* root = Root(rewarded ? kRewarded : kInterstitial, 2000);
    GameObject* shade = Child(root, "Shade");
    Place(shade, {0, 0}, {1, 1}, {0, 0});
    shade->AddComponent<engine::Image>()->color = Color{0.05f, 0.06f, 0.09f, 1};  // covers the game, catches its taps
    // Takes the middle 80% of the width and 60% of the height, which leaves the title its band
    // from 82% up and the countdown its band below 16%.
    Picture(root, creative, {0.1f, 0.2f}, {0.9f, 0.8f}, {0, 0}, {0, 0});
    GameObject* title = Child(root, "Title");
    Place(title, {0, 0.82f}, {1, 0.95f}, {0, 0});
    Label(title, creative.title, 40, engine::Colors::white);
    FullScreen out;
    out.root = root;
    // Only a rewarded ad gets this label, and it starts out empty.
    if (rewarded) {
        GameObject* c = Child(root, "Countdown");
        Place(c, {0, 0.04f}, {1, 0.16f}, {0, 0});
        out.countdown = Label(c, "", 30, Color{1, 0.85f, 0.3f, 1});
    }
    // Hung from the top right corner: with its centre 56 units in and a size of 72, the button
    // covers 20 to 92 units from both edges.
    engine::Button* close = ButtonWith(root, "Close", "X", {1, 1}, {72, 72}, {-56, -56}, Color{0.3f, 0.3f, 0.35f, 1});
    close->interactable = rewarded;  // an interstitial's close button waits for its delay
    // The back key closes the ad as its button does (not before the button may), and so it never
    // reaches a game button under the ad.
    close->gameObject().AddComponent<engine::BackButton>();
    close->onClick.AddListener(std::move(onClose));
    out.close = close;
    return out;
}

engine::Ref<engine::GameObject> BuildBanner(BannerSize size, BannerPosition position, const Creative& creative) {
    GameObject* root = Root(size == BannerSize::IABMediumRectangle ? kMediumRectangle : kBanner, 1500);
    GameObject* strip = Child(root, "Strip");
    // A width of 0 for the smart size is no mistake in scale: its anchors are spread below, and
    // the width then comes from them alone.
    Vector2 dims = size == BannerSize::Banner ? Vector2{320, 50} : size == BannerSize::SmartBanner ? Vector2{0, 50} : Vector2{300, 250};
    Vector2 anchor{0.5f, 0.5f};
    // The centre is the default on both axes, so the two centre flags need no test. Bottom is read
    // after Top and Right after Left, so the later one wins if both are set. Bottom | Right gives
    // the anchor (1, 0).
    if (Has(position, BannerPosition::Top)) anchor.y = 1;
    if (Has(position, BannerPosition::Bottom)) anchor.y = 0;
    if (Has(position, BannerPosition::Left)) anchor.x = 0;
    if (Has(position, BannerPosition::Right)) anchor.x = 1;
    Vector2 min = anchor, max = anchor;
    if (size == BannerSize::SmartBanner) {
        min.x = 0;  // the smart size spans the screen's width
        max.x = 1;
    }
    // Using the anchor as pivot too keeps the strip inside the screen: at the bottom its lower
    // edge, not its centre, lies on the screen's edge.
    Place(strip, min, max, dims, {0, 0}, anchor);
    strip->AddComponent<engine::Image>()->color = Color{0.95f, 0.95f, 0.97f, 1};
    Picture(strip, creative, {0, 0}, {0.3f, 1}, {0, 0}, {0, 0});
    GameObject* title = Child(strip, "Title");
    Place(title, {0.3f, 0}, {1, 1}, {0, 0});
    Label(title, creative.title, size == BannerSize::IABMediumRectangle ? 26 : 18, Color{0.1f, 0.1f, 0.15f, 1});
    return root;
}

// A tap only reports the answer; the screen stays up until the caller removes the returned root.
engine::Ref<engine::GameObject> BuildConsent(std::function<void(bool accepted)> onAnswer) {
    GameObject* root = Root(kConsent, 2100);
    GameObject* shade = Child(root, "Shade");
    Place(shade, {0, 0}, {1, 1}, {0, 0});
    // Partly transparent, so the game stays visible, darkened, behind the box.
    shade->AddComponent<engine::Image>()->color = Color{0, 0, 0, 0.7f};
    GameObject* box = Child(root, "Box");
    Place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {720, 360});
    box->AddComponent<engine::Image>()->color = Color{0.96f, 0.96f, 0.96f, 1};
    GameObject* text = Child(box, "Message");
    // The text takes the upper 65% of the 720 by 360 box, less the margins: 720 - 48 = 672 wide
    // and 234 - 24 = 210 high.
    Place(text, {0, 0.35f}, {1, 1}, {-48, -24});
    Label(text,
          "Your privacy\nThis game shows ads. May our ad partners use an identifier of this device to choose ads "
          "that suit you? You can play either way.",
          24, Color{0.1f, 0.1f, 0.15f, 1});
    // Both buttons need the same callback, so they share one instance instead of each copying
    // whatever it has captured.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(onAnswer));
    // Centred 130 units to either side and 220 wide, the two buttons leave a gap of 40 between
    // them.
    ButtonWith(box, "Accept", "Accept", {0.5f, 0}, {220, 64}, {130, 64}, Color{0.2f, 0.5f, 0.85f, 1})
        ->onClick.AddListener([answer] { (*answer)(true); });
    ButtonWith(box, "Decline", "Decline", {0.5f, 0}, {220, 64}, {-130, 64}, Color{0.45f, 0.45f, 0.5f, 1})
        ->onClick.AddListener([answer] { (*answer)(false); });
    return root;
}

}  // namespace ad_mediation::screens
