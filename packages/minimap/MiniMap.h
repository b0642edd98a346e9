#pragma once
// The minimap: a panel of the HUD that shows the world around its follow target from above, with
// the map items as icons over it. The small map turns with the target (its facing is up) and shows
// `smallViewSize` world units across its height; the full map fills the screen, north up, and shows
// `fullViewSize`. A top-down camera, when given, is kept above the target with the same view, so
// what it draws under the icons matches them.
//
// The picture: the camera draws into a render texture that a RawImage of the panel shows (the
// panel's background, under the icon layer). Scene data may name one texture on both ("minimap");
// otherwise the map makes its own and hands it to both. It is `textureHeight` pixels tall and as
// wide as the panel's shape asks, so the full map shows more world across, not a stretched picture.
//
// The icons are children of `iconLayer` (a rectangle filling the panel), made from `iconTemplate`
// (a template with a RectTransform and an Image) when given. They are placed in LateUpdate, after
// everything moved.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "packages/minimap/MapItem.h"

#include "engine/render/render_texture.h"
#include "engine/ui/rect.h"

namespace engine {
class Camera;
class RawImage;
class RectTransform;
}  // namespace engine

namespace minimap {

class MiniMap : public engine::Component {
public:
    // --- settings (scene data) ----------------------------------------------------------------
    engine::Ref<engine::Transform> target;           // the map follows it
    engine::Ref<engine::RectTransform> mapPanel;     // the map's rectangle on the HUD
    engine::Ref<engine::Transform> iconLayer;        // where icons go (the panel without one)
    engine::Ref<engine::GameObject> iconTemplate;
    engine::Ref<engine::Camera> mapCamera;           // the top-down camera (optional)
    engine::Ref<engine::RawImage> mapImage;          // shows what mapCamera draws
    int textureHeight = 256;                         // pixels of the map's picture, top to bottom
    float cameraHeight = 60;
    float smallViewSize = 60;                        // world units across the small map's height
    float fullViewSize = 240;
    bool rotateWithTarget = true;                    // the small map turns with the target
    float fullScreenMargin = 0.04f;                  // of the screen, round the full map

    // --- operations ---------------------------------------------------------------------------
    void SetTarget(engine::GameObject* t) { target = t ? &t->transform() : nullptr; }
    void ToggleSize() { SetFullScreen(!fullScreen_); }
    void SetFullScreen(bool full);
    void ShowSmallMap() { SetFullScreen(false); }
    void ShowFullMap() { SetFullScreen(true); }
    bool isFullScreen() const { return fullScreen_; }

    // --- reading the map ----------------------------------------------------------------------
    float viewSize() const { return fullScreen_ ? fullViewSize : smallViewSize; }
    // The map's turn: the target's yaw on the small map when it turns with it, else 0.
    float mapYaw() const;
    // Where a world point falls on the panel, relative to its centre, in the panel's units.
    engine::Vector2 MapPoint(const engine::Vector3& world) const;
    // Icons shown in the last placement.
    int shownIcons() const { return shown_; }
    // The render texture the camera draws into and the image shows (none without both).
    const engine::RenderTexturePtr& mapTexture() const { return texture_; }

    // Places the camera and every icon now (LateUpdate does this each frame).
    void Refresh();

    void Awake() override;
    void LateUpdate() override;

private:
    engine::GameObject* MakeIcon(MapItem& item);
    void WirePicture();
    void FitTexture(const engine::Rect& area);
    engine::RenderTexturePtr texture_;
    bool fullScreen_ = false;
    int shown_ = 0;
    // The panel's small layout, put back when the full map closes.
    engine::Vector2 smallAnchorMin_{0, 0}, smallAnchorMax_{0, 0}, smallSize_{0, 0}, smallPosition_{0, 0};
};

}  // namespace minimap
