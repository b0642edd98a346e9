/*
 * Draws the map by running Refresh in every LateUpdate: it fits the texture to the panel, puts the
 * camera above the target, then places an icon for each wanted item. The camera and the icons
 * share viewSize and mapYaw, and the picture lines up with the icons only while both use them.
 * Awake corrects the settings and joins camera and image to one texture beforehand. SetFullScreen
 * swaps the panel's layout and refreshes at once.
 */
#include "packages/minimap/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

HALLPASS_COMPONENT(minimap::MiniMap, "MiniMap") {
    using M = minimap::MiniMap;
    type.Field("target", &M::target)
        .Field("mapPanel", &M::mapPanel)
        .Field("iconLayer", &M::iconLayer)
        .Field("iconTemplate", &M::iconTemplate)
        .Field("mapCamera", &M::mapCamera)
        .Field("mapImage", &M::mapImage)
        .Field("textureHeight", &M::textureHeight)
        .Field("cameraHeight", &M::cameraHeight)
        .Field("smallViewSize", &M::smallViewSize)
        .Field("fullViewSize", &M::fullViewSize)
        .Field("rotateWithTarget", &M::rotateWithTarget)
        .Field("fullScreenMargin", &M::fullScreenMargin)
        .Op("SetTarget", &M::SetTarget)
        .Op("ToggleSize", &M::ToggleSize)
        .Op("SetFullScreen", &M::SetFullScreen)
        .Op("ShowSmallMap", &M::ShowSmallMap)
        .Op("ShowFullMap", &M::ShowFullMap);
}

namespace minimap {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kMaxView = 100000;

// Degrees clockwise from +z, seen from above: facing (0, 0, 1) gives 0 and facing (1, 0, 0) gives
// 90.
float YawOf(const engine::Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * 57.29578f;
}

// A setting read from scene data that cannot make a map: said once, and the default used instead.
void Check(float& value, float fallback, float low, float high, const char* name, const engine::Component& c) {
    if (std::isfinite(value) && value >= low && value <= high) return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", double(value));
    engine::Log::Error("MiniMap on '" + c.transform().Path() + "': " + name + " " + buf + " is not between " +
                       std::to_string(int(low)) + " and " + std::to_string(int(high)) + "; " +
                       std::to_string(int(fallback)) + " is used");
    value = fallback;
}
}  // namespace

void MiniMap::Awake() {
    // The view sizes are divisors when icons are scaled, so their lower bound of 1 keeps them
    // above zero.
    Check(smallViewSize, 60, 1, kMaxView, "smallViewSize", *this);
    Check(fullViewSize, 240, 1, kMaxView, "fullViewSize", *this);
    Check(cameraHeight, 60, 0, kMaxView, "cameraHeight", *this);
    // The margin is taken from both sides, so it has to stay under one half: 0.45 still leaves
    // anchors from 0.45 to 0.55.
    Check(fullScreenMargin, 0, 0, 0.45f, "fullScreenMargin", *this);
    if (!mapPanel) engine::Log::Error("MiniMap on '" + transform().Path() + "': no mapPanel; nothing is drawn");
    if (textureHeight < 16 || textureHeight > 4096) {
        engine::Log::Error("MiniMap on '" + transform().Path() + "': textureHeight " + std::to_string(textureHeight) +
                           " is not between 16 and 4096; 256 is used");
        textureHeight = 256;
    }
    // Comes after the checks because it may create a texture from textureHeight.
    WirePicture();
}

void MiniMap::WirePicture() {
    engine::Camera* cam = mapCamera.get();
    engine::RawImage* image = mapImage.get();
    // Having neither is a valid map of icons alone; only one without the other is reported.
    if (!cam && !image) return;
    if (!cam || !image) {
        engine::Log::Error("MiniMap on '" + transform().Path() + "': " + (cam ? "mapCamera" : "mapImage") +
                           " without " + (cam ? "mapImage" : "mapCamera") + "; the map shows icons only");
        return;
    }
    // One texture for both: the camera's from scene data, else the image's, else our own.
    texture_ = cam->targetTexture ? cam->targetTexture : image->texture;
    // Square to begin with; FitTexture gives it the panel's shape in the next Refresh that finds a
    // panel with an area.
    if (!texture_) texture_ = std::make_shared<engine::RenderTexture>(gameObject().name() + " map", textureHeight, textureHeight);
    if (image->texture && image->texture != texture_)
        engine::Log::Warning("MiniMap on '" + transform().Path() + "': mapImage showed another texture than mapCamera draws; it shows the camera's now");
    cam->targetTexture = texture_;
    image->texture = texture_;
}

// The texture takes the panel's shape: the camera's view is as wide as the panel, in world units,
// as the icons are placed.
void MiniMap::FitTexture(const engine::Rect& area) {
    // Written as a negated test so that NaN is turned away along with zero, before the height is
    // used as a divisor.
    if (!texture_ || !(area.width > 0) || !(area.height > 0)) return;
    const int height = textureHeight;
    // A panel of 300 by 200 with textureHeight 256 gives a width of 384.
    const int width = std::clamp(int(std::lround(float(height) * area.width / area.height)), 1, 4096);
    // Resizes only on a real change, since this runs on every Refresh.
    if (texture_->width() != width || texture_->height() != height) texture_->SetSize(width, height);
}

void MiniMap::SetFullScreen(bool full) {
    // Without this return, asking for the full map twice would save the full layout as the small
    // one and lose the original.
    if (full == fullScreen_) return;
    engine::RectTransform* panel = mapPanel.get();
    if (panel) {
        if (full) {
            smallAnchorMin_ = panel->anchorMin;
            smallAnchorMax_ = panel->anchorMax;
            smallSize_ = panel->sizeDelta;
            smallPosition_ = panel->anchoredPosition;
            panel->anchorMin = {fullScreenMargin, fullScreenMargin};
            panel->anchorMax = {1 - fullScreenMargin, 1 - fullScreenMargin};
            // With no size of its own, the panel fills exactly the space between its anchors: a
            // margin of 0.04 covers 92% of its parent each way.
            panel->sizeDelta = {0, 0};
            panel->SetAnchoredPosition({0, 0});
        } else {
            panel->anchorMin = smallAnchorMin_;
            panel->anchorMax = smallAnchorMax_;
            panel->sizeDelta = smallSize_;
            panel->SetAnchoredPosition(smallPosition_);
        }
    }
    // Set before Refresh, because the view size, the yaw and the full-map-only items all depend on
    // it.
    fullScreen_ = full;
    Refresh();
}

float MiniMap::mapYaw() const {
    const engine::Transform* t = target.get();
    return t && rotateWithTarget && !fullScreen_ ? YawOf(*t) : 0.0f;
}

// Takes the offset from the target on the ground plane, ignoring height, turns it by the map's yaw
// and scales it to the panel. Without a target or panel, every point falls on the centre.
Vector2 MiniMap::MapPoint(const Vector3& world) const {
    const engine::Transform* t = target.get();
    const engine::RectTransform* panel = mapPanel.get();
    if (!t || !panel) return {0, 0};
    const Vector3 c = t->position();
    const float dx = world.x - c.x, dz = world.z - c.z;
    const float r = mapYaw() * 0.0174533f;
    // The target's facing is up the map, its right is right.
    const float x = dx * std::cos(r) - dz * std::sin(r);
    // For a target facing +x (yaw 90), a point 10 units ahead has dx 10 and dz 0, and lands at x
    // 0, y 10: straight up.
    const float y = dx * std::sin(r) + dz * std::cos(r);
    // Height sets the scale for both axes, so distances are not stretched and a wider panel shows
    // more world. A panel 180 high with a view of 60 gives 3 panel units per world unit.
    const float scale = panel->rect().height / viewSize();
    return {x * scale, y * scale};
}

engine::GameObject* MiniMap::MakeIcon(MapItem& item) {
    engine::Transform* layer = iconLayer ? iconLayer.get() : (mapPanel ? &mapPanel->transform() : nullptr);
    if (!layer) return nullptr;
    engine::GameObject* icon = nullptr;
    if (engine::GameObject* t = iconTemplate.get()) {
        icon = engine::Instantiate(*t, layer);
        // The copy is switched on in case the template itself is kept inactive.
        icon->SetActive(true);
    } else {
        icon = engine::World::Current().CreateObject("icon", layer);
        icon->AddComponent<engine::RectTransform>();
        icon->AddComponent<engine::Image>();
    }
    icon->SetName(item.gameObject().name() + " icon");
    if (auto* image = icon->GetComponent<engine::Image>()) {
        // An item without a sprite keeps the template's. Sprite and colour are applied only here,
        // so later changes to them do not reach an icon already made, while its size is set again
        // on each placement.
        if (item.icon) image->sprite = item.icon;
        image->color = item.iconColor;
        image->raycastTarget = false;  // the map never takes the player's taps
    }
    if (auto* rt = icon->GetComponent<engine::RectTransform>()) {
        // Centred anchors and pivot make the anchored position an offset from the layer's centre,
        // which is how MapPoint measures.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = item.size;
    }
    // Stored on the item, so IconOn finds it next time and the item can destroy it.
    item.icons_.push_back({slot(), icon});
    return icon;
}

void MiniMap::LateUpdate() { Refresh(); }

void MiniMap::Refresh() {
    // Reset before the early return, so a map without a panel reports no icons.
    shown_ = 0;
    engine::Transform* t = target.get();
    engine::RectTransform* panel = mapPanel.get();
    if (!panel) return;
    const float yaw = mapYaw();
    const engine::Rect area = panel->rect();
    FitTexture(area);
    if (engine::Camera* cam = mapCamera.get(); cam && t) {
        cam->orthographic = true;
        // The camera takes half of the view's height, so its picture covers viewSize world units
        // from top to bottom.
        cam->orthographicSize = viewSize() * 0.5f;
        cam->transform().SetPosition(t->position() + Vector3{0, cameraHeight, 0});
        // A pitch of 90 looks straight down, and the yaw is the one MapPoint turns the icons by.
        cam->transform().SetRotation(engine::FromEuler({90, yaw, 0}));
    }
    const Vector2 half{area.width * 0.5f, area.height * 0.5f};
    for (const engine::Ref<MapItem>& ref : MapItems()) {
        MapItem* item = ref.get();
        if (!item) continue;
        engine::GameObject* icon = item->IconOn(*this);
        // Without a target nothing is wanted, so icons already made are hidden and no new ones
        // appear.
        const bool wanted = t && item->isShown() && (!item->fullMapOnly || fullScreen_);
        if (!wanted) {
            if (icon && icon->activeSelf()) icon->SetActive(false);
            continue;
        }
        if (!icon && !(icon = MakeIcon(*item))) continue;
        Vector2 p = MapPoint(item->transform().position());
        // Tests the icon's centre only, so an icon may overlap the edge before it is hidden or
        // clamped.
        if (std::abs(p.x) > half.x || std::abs(p.y) > half.y) {
            if (!item->clampToBorder) {
                if (icon->activeSelf()) icon->SetActive(false);
                continue;
            }
            // Along the line from the centre, to where it leaves the panel.
            const float k = std::min(half.x / std::max(std::abs(p.x), 1e-6f), half.y / std::max(std::abs(p.y), 1e-6f));
            // The tighter axis decides: with a half size of (100, 100), a point at (300, 150)
            // gives k = 1/3 and moves to (100, 50). The tiny floor in the divisors covers a point
            // straight above or beside the centre.
            p *= k;
        }
        if (!icon->activeSelf()) icon->SetActive(true);
        if (auto* rt = icon->GetComponent<engine::RectTransform>()) {
            rt->SetAnchoredPosition(p);
            // At 3 panel units per world unit, a footprint of 10 is drawn 30 wide; other icons
            // keep their size at any zoom.
            rt->sizeDelta = item->sizeInWorld ? item->size * (area.height / viewSize()) : item->size;
            // A footprint sized in the world lies on the ground like the picture under it, so it
            // turns with the map as the object's own facing says.
            const bool turns = item->rotateWithObject || item->sizeInWorld;
            // Facing is taken relative to the map: an object at yaw 90 on a map turned by 90 gets
            // 0 and points up. Icons that do not turn stay upright.
            const float turn = turns ? YawOf(item->transform()) - yaw : 0.0f;
            // A clockwise turn in the world is a clockwise turn on the screen: negative about z.
            rt->transform().SetLocalRotation(engine::FromEuler({0, 0, -turn}));
        }
        // Icons held at the border count as shown too.
        ++shown_;
    }
}

}  // namespace minimap
