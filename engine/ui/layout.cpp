#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
int gScreenWidth = 1280;
int gScreenHeight = 720;

// A canvas's own origin is the screen's centre, as for a rectangle with a centred pivot, so a child
// at local position (0, 0) with centred anchors sits in the middle of the screen.
RectFrame CanvasFrame(const Canvas& canvas) {
    const float s = canvas.scaleFactor();
    const Rect r = canvas.rect();
    return {{r.width * s / 2, r.height * s / 2}, {s, s}, {-r.width / 2, -r.height / 2, r.width, r.height}};
}
}  // namespace

int Screen::width() { return gScreenWidth; }
int Screen::height() { return gScreenHeight; }
void Screen::SetSize(int width, int height) {
    gScreenWidth = std::max(1, width);
    gScreenHeight = std::max(1, height);
}

// --- Canvas -------------------------------------------------------------------------------------

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blended in log space, so matching halfway between a wider and a taller screen stays symmetric.
    const float logWidth = std::log2(Screen::width() / referenceResolution.x);
    const float logHeight = std::log2(Screen::height() / referenceResolution.y);
    const float match = Clamp01(matchWidthOrHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Rect Canvas::rect() const {
    const float s = scaleFactor();
    return {0, 0, Screen::width() / s, Screen::height() / s};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

HALLPASS_COMPONENT(Canvas, "Canvas") {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting);
}

// --- RectTransform ------------------------------------------------------------------------------

namespace {
// `v` turned anticlockwise by `angle` radians; exactly `v` when not turned.
Vector2 Turned(Vector2 v, float angle) {
    if (angle == 0) return v;
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The twist of `q` about z, in radians: the part of a turn that stays in the screen's plane.
float TwistAboutZ(const Quaternion& q) {
    if (q.z == 0) return 0;
    return 2 * std::atan2(q.z, q.w);
}
}  // namespace

Rect RectFrame::upright() const {
    const float x0 = origin.x + scale.x * local.x, x1 = origin.x + scale.x * (local.x + local.width);
    const float y0 = origin.y + scale.y * local.y, y1 = origin.y + scale.y * (local.y + local.height);
    return Rect::MinMax(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

Vector2 RectFrame::ToScreen(Vector2 p) const { return origin + Turned(scale * p, angle); }

Rect RectFrame::screen() const {
    if (angle == 0) return upright();
    const Vector2 corners[4] = {ToScreen(local.min()), ToScreen({local.xMin(), local.yMax()}), ToScreen(local.max()),
                                ToScreen({local.xMax(), local.yMin()})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Vector2 RectFrame::Unturned(Vector2 p) const {
    if (angle == 0) return p;
    return origin + Turned(p - origin, -angle);
}

bool RectFrame::Contains(Vector2 p) const {
    // Tested against the upright rectangle, with its half-open edges, so an unturned element takes
    // exactly the points it always did.
    return upright().Contains(Unturned(p));
}

RectFrame RectTransform::ScreenFrame() {
    return {{0, 0}, {1, 1}, {0, 0, float(Screen::width()), float(Screen::height())}};
}

Vector2 RectTransform::AnchorReference(const Rect& parentLocal) const {
    const Vector2 boxMin = parentLocal.min() + anchorMin * parentLocal.size();
    const Vector2 boxMax = parentLocal.min() + anchorMax * parentLocal.size();
    return boxMin + (boxMax - boxMin) * pivot;
}

Vector2 RectTransform::Reconcile(Vector2 anchorReference) {
    Transform& t = transform();
    const Vector3 lp = t.localPosition();
    const Vector2 local{lp.x, lp.y};
    if (placed_ && local != placedLocal_) {
        anchoredPosition = local - anchorReference;  // moved through the transform
        placedLocal_ = local;
        return local;
    }
    const Vector2 wanted = anchorReference + anchoredPosition;
    if (local != wanted) t.SetLocalPosition({wanted.x, wanted.y, lp.z});
    placed_ = true;
    placedLocal_ = wanted;
    return wanted;
}

void RectTransform::Awake() {
    // From here on a move of the transform counts, even one made before the first layout.
    const Vector3 lp = transform().localPosition();
    placed_ = true;
    placedLocal_ = {lp.x, lp.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition = position;
    const Transform* parent = transform().parent();
    const RectFrame parentFrame = parent ? FrameOf(parent->gameObject()) : ScreenFrame();
    Reconcile(AnchorReference(parentFrame.local));
}

RectFrame RectTransform::FrameIn(const RectFrame& parent) const {
    const Vector2 parentMin = parent.local.min();
    const Vector2 parentSize = parent.local.size();
    const Vector2 boxMin = parentMin + anchorMin * parentSize;
    const Vector2 boxMax = parentMin + anchorMax * parentSize;
    const Vector2 size = (boxMax - boxMin) + sizeDelta;
    // Layout is asked for through const paths (drawing, clicks, queries); reconciling only brings
    // the two views of one placement together, so it is done on the way.
    const Vector2 pivotAt = const_cast<RectTransform*>(this)->Reconcile(boxMin + (boxMax - boxMin) * pivot);
    const Vector3& s = transform().localScale();
    RectFrame f;
    f.origin = parent.ToScreen(pivotAt);
    // Under a parent scaled unevenly a turned child would shear; it keeps its own shape instead.
    f.scale = parent.scale * Vector2{s.x, s.y};
    f.angle = parent.angle + TwistAboutZ(transform().localRotation());
    f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return f;
}

RectFrame RectTransform::FrameOf(const GameObject& object) {
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return CanvasFrame(*canvas);
    const Transform* parent = object.transform().parent();
    const RectFrame parentFrame = parent ? FrameOf(parent->gameObject()) : ScreenFrame();
    if (const auto* rt = object.GetComponent<RectTransform>()) return rt->FrameIn(parentFrame);
    return parentFrame;
}

Rect RectTransform::rect() const { return FrameOf(gameObject()).local; }
Rect RectTransform::screenRect() const { return FrameOf(gameObject()).screen(); }

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    const RectFrame f = FrameOf(gameObject());
    if (f.angle == 0) {
        const Rect r = f.screen();
        corners = {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
                   Vector3{r.xMax(), r.yMin(), 0}};
        return;
    }
    const Rect& l = f.local;
    const Vector2 at[4] = {f.ToScreen(l.min()), f.ToScreen({l.xMin(), l.yMax()}), f.ToScreen(l.max()),
                           f.ToScreen({l.xMax(), l.yMin()})};
    for (int i = 0; i < 4; ++i) corners[i] = {at[i].x, at[i].y, 0};
}

HALLPASS_COMPONENT(RectTransform, "RectTransform") {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
