#pragma once
// Pointers as touches: the mouse and every finger go through one UI hit test and reach components
// as operations by name. The window, scripted input and tests all drive pointers through Down, Move
// and Up below, so what a test can press is what a player can press.
//
// The hit test: the topmost shown element under the point that catches pointers (a Graphic with
// raycastTarget, or a Button or Slider with nothing drawn), in drawing order (ui.h). From there the
// event climbs towards its root canvas to the first object with an active, enabled component that
// has the operation.
//
// Operations a component registers to hear pointers, each taking `const PointerEventData&`
// (engine/core/pointer_event_data.h: pointerId, position, delta, pressPosition):
//   OnPointerEnter   the pointer came over the object (or a child of it). A finger enters where it
//   OnPointerExit    goes down and exits where it is lifted; the mouse enters and exits as it moves.
//   OnPointerDown    pressed on it. The pressed object is the nearest with OnPointerDown, or with
//                    OnPointerClick when none has OnPointerDown.
//   OnBeginDrag      the first move of a pressed pointer, to the nearest object with OnDrag (or
//   OnDrag           OnBeginDrag) above where it went down; OnDrag on every move after it, wherever
//   OnEndDrag        the pointer is, and OnEndDrag when it is lifted.
//   OnPointerUp      lifted: to the pressed object, wherever the pointer is.
//   OnPointerClick   lifted over the object it was pressed on (the same click handler).
// Each pointer id is tracked on its own, so two thumbs press, drag and lift independently.
// Handlers may deactivate or destroy anything: the router holds only weak references.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/pointer_event_data.h"

namespace engine {

class PointerEvents {
public:
    static constexpr int kMouse = -1;

    // Drivers. Screen pixels, origin bottom-left. A Down of a pointer already down lifts it first.
    static void Down(int pointerId, Vector2 screen);
    // Drags a pressed pointer; for the mouse (pressed or not) also moves the hover.
    static void Move(int pointerId, Vector2 screen);
    static void Up(int pointerId, Vector2 screen);
    // Down and Up at one point: a tap.
    static void Tap(int pointerId, Vector2 screen);

    // A tap at the centre of the UI element at `path` (scripts, the demo and flow tests tap
    // buttons by name this way). It must reach that element: an error naming the element and what
    // caught the tap instead (or why nothing could be tapped), and then no tap is made.
    static std::optional<std::string> TapElement(const std::string& path, int pointerId = 0);

    // The hit test: the topmost element catching pointers at `screen`, then its ancestors up to its
    // root canvas; empty when nothing there catches pointers.
    static std::vector<GameObject*> HitChain(Vector2 screen);
    // The object that would receive `op` at `screen`: the first in the hit chain with it; nullptr
    // when none.
    static GameObject* HandlerAt(Vector2 screen, std::string_view op);
    // True when `o` has an active, enabled component with the operation `op`.
    static bool Handles(const GameObject& o, std::string_view op);

    static bool IsPressed(int pointerId);
    // Forgets every pointer without telling anyone (a new World starts with none down).
    static void Reset();
};

}  // namespace engine
