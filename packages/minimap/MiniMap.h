#pragma once
// The minimap: a panel of the HUD that shows the world around its follow target from above, with
// the map items as icons over it. The small map turns with the target (its facing is up) and shows
// `smallViewSize` world units across its height; the full map fills the screen, north up, and shows
// `fullViewSize`. A top-down camera, when given, is kept above the target with the same view, so
// what it draws under the icons matches them.
//
// The icons are children of `iconLayer` (a rectangle filling the panel), made from `iconTemplate`
// (a template with a RectTransform and an Image) when given. They are placed in LateUpdate, after
// everything moved.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "packages/minimap/MapItem.h"

namespace engine {
class Camera;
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

    // Places the camera and every icon now (LateUpdate does this each frame).
    void Refresh();

    void Awake() override;
    void LateUpdate() override;

private:
    engine::GameObject* MakeIcon(MapItem& item);
    bool fullScreen_ = false;
    int shown_ = 0;
    // The panel's small layout, put back when the full map closes.
    engine::Vector2 smallAnchorMin_{0, 0}, smallAnchorMax_{0, 0}, smallSize_{0, 0}, smallPosition_{0, 0};
};

}  // namespace minimap
