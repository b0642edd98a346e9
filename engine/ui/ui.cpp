#include "engine/ui/ui.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/pointer_events.h"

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

}  // namespace

void UI::ForEachElement(const std::function<void(const UIElement&)>& visit) {
    for (const Canvas* canvas : RootCanvases()) {
        GameObject& o = canvas->gameObject();
        Visit(o, *canvas, RectTransform::FrameOf(o), visit);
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
