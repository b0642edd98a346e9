#include "engine/ui/ui.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"

namespace engine {

namespace {
std::vector<const Canvas*> RootCanvases() {
    std::vector<const Canvas*> canvases;
    World::Current().ForEachObject([&](GameObject& o) {
        const auto* c = o.GetComponent<Canvas>();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

bool Hidden(const RectFrame& f) { return f.scale.x == 0 || f.scale.y == 0; }

void Visit(GameObject& o, const Canvas& canvas, const RectFrame& frame,
           const std::function<void(const UIElement&)>& visit) {
    if (!o.activeInHierarchy() || Hidden(frame)) return;
    visit(UIElement{&o, &canvas, frame, frame.screen()});
    for (Transform* child : o.transform().children()) {
        GameObject& c = child->gameObject();
        const auto* rt = c.GetComponent<RectTransform>();
        Visit(c, canvas, rt ? rt->FrameIn(frame) : frame, visit);
    }
}

bool CatchesClicks(const GameObject& o) {
    bool hasGraphic = false;
    for (const auto& c : o.components()) {
        if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
            hasGraphic = true;
            if (g->raycastTarget && g->isActiveAndEnabled()) return true;
        }
    }
    // A button or slider with nothing drawn still takes clicks on its rectangle.
    if (hasGraphic) return false;
    const auto* b = o.GetComponent<Button>();
    const auto* s = o.GetComponent<Slider>();
    return (b && b->isActiveAndEnabled()) || (s && s->isActiveAndEnabled());
}
}  // namespace

void UI::ForEachElement(const std::function<void(const UIElement&)>& visit) {
    for (const Canvas* canvas : RootCanvases()) {
        GameObject& o = canvas->gameObject();
        Visit(o, *canvas, RectTransform::FrameOf(o), visit);
    }
}

Button* UI::ClickAt(Vector2 screen) {
    std::vector<UIElement> elements;
    ForEachElement([&](const UIElement& e) { elements.push_back(e); });
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->screenRect.Contains(screen) || !CatchesClicks(*it->object)) continue;
        // The topmost catcher takes the click; the nearest enabled button or slider above it in the
        // hierarchy (itself included) handles it.
        for (Transform* t = &it->object->transform(); t; t = t->parent()) {
            GameObject& o = t->gameObject();
            if (auto* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled()) return b->OnPointerClick() ? b : nullptr;
            if (auto* s = o.GetComponent<Slider>(); s && s->isActiveAndEnabled()) {
                if (s->interactable) {
                    const Rect r = RectTransform::FrameOf(o).screen();
                    if (r.width > 0 && r.height > 0) s->SetNormalizedValue(s->FractionAt(r, screen));
                }
                return nullptr;
            }
            if (&o == &it->canvas->gameObject()) break;
        }
        return nullptr;
    }
    return nullptr;
}

}  // namespace engine
