#include "engine/ui/ui.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/pointer_events.h"

namespace engine {

namespace {

// A canvas drawn in its own place in the sort: a root canvas, or a nested one that overrides it.
bool SortsOnItsOwn(const Canvas& c) { return c.isActiveAndEnabled() && (c.overrideSorting || c.isRootCanvas()); }

const Canvas* RootCanvasOf(const Canvas& c) {
    const Canvas* root = &c;
    for (const Transform* t = c.transform().parent(); t; t = t->parent())
        if (const auto* above = t->gameObject().GetComponent<Canvas>()) root = above;
    return root;
}

// Every canvas that sorts on its own, by sort order; ties keep hierarchy order.
std::vector<const Canvas*> SortedCanvases() {
    std::vector<const Canvas*> canvases;
    World::Current().ForEachObject([&](GameObject& o) {
        const auto* c = o.GetComponent<Canvas>();
        if (c && SortsOnItsOwn(*c)) canvases.push_back(c);
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

bool Hidden(const RectFrame& f) { return f.scale.x == 0 || f.scale.y == 0; }

void Visit(GameObject& o, const Canvas& root, const RectFrame& frame,
           const std::function<void(const UIElement&)>& visit) {
    if (!o.activeInHierarchy() || Hidden(frame)) return;
    visit(UIElement{&o, &root, frame, frame.screen()});
    for (Transform* child : o.transform().children()) {
        GameObject& c = child->gameObject();
        // A nested canvas with its own sort is drawn at its own place in the sort, not here.
        if (const auto* nested = c.GetComponent<Canvas>(); nested && SortsOnItsOwn(*nested)) continue;
        const auto* rt = c.GetComponent<RectTransform>();
        Visit(c, root, rt ? rt->FrameIn(frame) : frame, visit);
    }
}

}  // namespace

void UI::ForEachElement(const std::function<void(const UIElement&)>& visit) {
    for (const Canvas* canvas : SortedCanvases()) {
        GameObject& o = canvas->gameObject();
        Visit(o, *RootCanvasOf(*canvas), RectTransform::FrameOf(o), visit);
    }
}

Button* UI::ClickAt(Vector2 screen) {
    GameObject* handler = PointerEvents::HandlerAt(screen, "OnPointerClick");
    Button* button = handler ? handler->GetComponent<Button>() : nullptr;
    const bool clicks = button && button->IsInteractable();
    PointerEvents::Tap(0, screen);
    return clicks ? button : nullptr;
}

}  // namespace engine
