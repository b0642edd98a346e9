/*
 * Turns the press, move and lift of each pointer id into operations sent by name to components of
 * UI objects. Down, Move and Up are the drivers: they find targets through the hit chain, record
 * them in one static map keyed by pointer id, and deliver through Send. Hover runs inside all
 * three and compares the stored chain with the new one to work out enters and exits. Handlers run
 * in the middle of these steps and may call back in, so state is stored or cleared before the
 * operation that depends on it goes out, and targets are looked up again afterwards.
 */
#include "engine/ui/pointer_events.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/core/subsystem.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

struct PointerState {
    bool pressed = false;
    bool dragging = false;
    ObjectRef press;  // got OnPointerDown; OnPointerUp and OnPointerClick go to it
    ObjectRef drag;   // the drag handler chosen at the press
    Vector2 pressPosition{0, 0};
    Vector2 last{0, 0};
    // Kept innermost first, the order HitChain returns; Hover relies on it for the order of exits
    // and enters.
    std::vector<ObjectRef> hovered;  // the hit chain the pointer is over, entered
};

std::map<int, PointerState>& Pointers() {
    static std::map<int, PointerState> pointers;
    return pointers;
}

bool CatchesPointers(const GameObject& o) {
    // Set by a Graphic of any state, so a Button whose only Graphic is disabled or has
    // raycastTarget off catches nothing.
    bool hasGraphic = false;
    for (const auto& c : o.components()) {
        if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
            hasGraphic = true;
            if (g->raycastTarget && g->isActiveAndEnabled()) return true;
        }
    }
    // A button or slider with nothing drawn still takes pointers on its rectangle.
    if (hasGraphic) return false;
    const auto* b = o.GetComponent<Button>();
    const auto* s = o.GetComponent<Slider>();
    return (b && b->isActiveAndEnabled()) || (s && s->isActiveAndEnabled());
}

// Calls `op` on every active, enabled component of `target` that has it.
void Send(const ObjectRef& target, std::string_view op, const PointerEventData& data) {
    GameObject* o = target.get();
    if (!o || !o->activeInHierarchy()) return;
    // Receivers are gathered before the first call because a handler may add or remove components,
    // which would upset a loop over components().
    std::vector<Ref<Component>> receivers;
    for (const auto& c : o->components())
        if (c->isActiveAndEnabled() && c->type().FindOp(op)) receivers.emplace_back(c.get());
    for (const auto& r : receivers) {
        // Checked again here, since an earlier receiver may have destroyed or disabled this one.
        Component* c = r.get();
        if (c && c->isActiveAndEnabled()) c->type().Call(*c, op, data);
    }
}

GameObject* FirstHandling(const std::vector<GameObject*>& chain, std::string_view op) {
    for (GameObject* o : chain)
        if (PointerEvents::Handles(*o, op)) return o;
    return nullptr;
}

PointerEventData DataOf(int id, const PointerState& s, Vector2 at, Vector2 delta) {
    // Without a press there is no press position, so the current point stands in for it.
    return PointerEventData{id, at, delta, s.pressed ? s.pressPosition : at};
}

// Moves the hover of pointer `id` to the hit chain at `at`: exits what it left (innermost first),
// then enters what it came over (outermost first).
void Hover(int id, Vector2 at, bool over) {
    std::vector<ObjectRef> now;
    if (over)
        for (GameObject* o : PointerEvents::HitChain(at)) now.emplace_back(o);
    const PointerEventData data = DataOf(id, Pointers()[id], at, {0, 0});
    const std::vector<ObjectRef> before = Pointers()[id].hovered;
    // Stored before anything is sent, so a handler that moves this pointer again compares against
    // the new chain and repeats no enter or exit.
    Pointers()[id].hovered = now;
    auto contains = [](const std::vector<ObjectRef>& list, const ObjectRef& r) {
        return std::find(list.begin(), list.end(), r) != list.end();
    };
    // Objects on both chains hear nothing. Going from [label, button, canvas] to [button, canvas]
    // sends one exit, to the label.
    for (const ObjectRef& r : before)
        if (r.get() && !contains(now, r)) Send(r, "OnPointerExit", data);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (it->get() && !contains(before, *it)) Send(*it, "OnPointerEnter", data);
}

class PointerFrame : public Subsystem {
public:
    // The map is static and outlives any one subsystem, so building a new one clears presses left
    // from before.
    PointerFrame() { PointerEvents::Reset(); }
};
SubsystemRegistrar pointerKind{"pointers", -190, [](World&) { return std::make_unique<PointerFrame>(); }};

}  // namespace

bool PointerEvents::Handles(const GameObject& o, std::string_view op) {
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && c->type().FindOp(op)) return true;
    return false;
}

std::vector<GameObject*> PointerEvents::HitChain(Vector2 screen) {
    GameObject* top = nullptr;
    const Canvas* canvas = nullptr;
    // Drawing order, bottom first: the last catcher under the point is the topmost.
    UI::ForEachElement([&](const UIElement& e) {
        if (e.frame.Contains(screen) && CatchesPointers(*e.object)) {
            top = e.object;
            canvas = e.canvas;
        }
    });
    std::vector<GameObject*> chain;
    for (Transform* t = top ? &top->transform() : nullptr; t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        // The canvas's own object is the last link; objects above it never receive the event.
        if (&t->gameObject() == &canvas->gameObject()) break;
    }
    return chain;
}

GameObject* PointerEvents::HandlerAt(Vector2 screen, std::string_view op) { return FirstHandling(HitChain(screen), op); }

void PointerEvents::Down(int id, Vector2 at) {
    // Lifting at the last known point makes Up skip its closing Move, so the old press ends
    // without an extra drag.
    if (IsPressed(id)) Up(id, Pointers()[id].last);
    Hover(id, at, true);
    // Taken after Hover, because an enter handler may have changed what lies under the point.
    const std::vector<GameObject*> chain = HitChain(at);
    GameObject* press = FirstHandling(chain, "OnPointerDown");
    // An object chosen by this fallback has no OnPointerDown to receive; it is remembered so that
    // Up can match the click against it.
    if (!press) press = FirstHandling(chain, "OnPointerClick");
    GameObject* drag = FirstHandling(chain, "OnDrag");
    if (!drag) drag = FirstHandling(chain, "OnBeginDrag");
    PointerState& s = Pointers()[id];
    s.pressed = true;
    s.dragging = false;
    s.press = press;
    s.drag = drag;
    s.pressPosition = s.last = at;
    Send(s.press, "OnPointerDown", DataOf(id, s, at, {0, 0}));
}

void PointerEvents::Move(int id, Vector2 at) {
    PointerState& s = Pointers()[id];
    const Vector2 delta = at - s.last;
    s.last = at;
    if (id == kMouse || s.pressed) Hover(id, at, true);
    PointerState& state = Pointers()[id];  // handlers may have added pointers
    // There is no minimum distance: any change of position starts a drag, and a repeat of the same
    // point sends nothing.
    if (!state.pressed || (delta.x == 0 && delta.y == 0)) return;
    const PointerEventData data = DataOf(id, state, at, delta);
    // Copied, since OnBeginDrag may lift the pointer and so clear the stored handler. A press at
    // (100, 50) moved to (103, 50) sends OnBeginDrag and then OnDrag, both with delta (3, 0).
    const ObjectRef drag = state.drag;
    if (!state.dragging) {
        state.dragging = true;
        Send(drag, "OnBeginDrag", data);
    }
    Send(drag, "OnDrag", data);
}

void PointerEvents::Up(int id, Vector2 at) {
    if (!IsPressed(id)) return;
    // The last stretch is delivered as a move first, so drag handlers see the final position
    // before the lift.
    if (Pointers()[id].last.x != at.x || Pointers()[id].last.y != at.y) Move(id, at);
    // A copy, because the map entry is cleared below while the targets are still needed. The event
    // data is also built before the clearing, which keeps the press position in it.
    PointerState s = Pointers()[id];
    const PointerEventData data = DataOf(id, s, at, {0, 0});
    Pointers()[id].pressed = false;
    Pointers()[id].dragging = false;
    Pointers()[id].press = nullptr;
    Pointers()[id].drag = nullptr;
    Send(s.press, "OnPointerUp", data);
    // Tested afresh after OnPointerUp, whose handler may have hidden or moved things. If the press
    // went to a child with only OnPointerDown, the click handler found here is its parent, the two
    // differ and no click is sent.
    GameObject* clicked = HandlerAt(at, "OnPointerClick");
    if (clicked && s.press.get() == clicked) Send(s.press, "OnPointerClick", data);
    if (s.dragging) Send(s.drag, "OnEndDrag", data);
    // A finger lifted is over nothing any more; the mouse stays where it is.
    if (id != kMouse) Hover(id, at, false);
}

void PointerEvents::Tap(int id, Vector2 at) {
    Down(id, at);
    Up(id, at);
}

std::optional<std::string> PointerEvents::TapElement(const std::string& path, int pointer) {
    GameObject* o = World::Current().ObjectAtPath(path);
    if (!o) return "no object at '" + path + "' to tap";
    if (!o->activeInHierarchy()) return "'" + path + "' is not shown, so it cannot be tapped";
    std::optional<Rect> rect;
    UI::ForEachElement([&](const UIElement& e) {
        if (e.object == o) rect = e.screenRect;
    });
    if (!rect) return "'" + path + "' is on no shown canvas, so it cannot be tapped";
    const Vector2 at = rect->center();
    // The tap reaches `o` when `o` lies on the hit chain between the topmost catcher and the object
    // that handles the click (a button's own label may catch it for the button).
    const std::vector<GameObject*> chain = HitChain(at);
    GameObject* handler = nullptr;
    bool reached = false;
    for (GameObject* c : chain) {
        // Marked before the handler test, so the handler itself counts as reached. With chain
        // [label, button, panel] and the click handled by the button, label and button pass, while
        // panel gives an error naming the button.
        reached = reached || c == o;
        if (Handles(*c, "OnPointerClick") || Handles(*c, "OnPointerDown")) {
            handler = c;
            break;
        }
    }
    if (!reached) {
        GameObject* caught = handler ? handler : chain.empty() ? nullptr : chain.front();
        std::ostringstream where;
        where << "(" << at.x << ", " << at.y << ")";
        return "a tap on '" + path + "' at " + where.str() + " was caught by " +
               (caught ? "'" + caught->transform().Path() + "'" : std::string("nothing"));
    }
    Tap(pointer, at);
    return std::nullopt;
}

bool PointerEvents::IsPressed(int id) {
    // Uses find, as indexing would add an entry for an id merely asked about.
    auto it = Pointers().find(id);
    return it != Pointers().end() && it->second.pressed;
}

void PointerEvents::Reset() { Pointers().clear(); }

}  // namespace engine
