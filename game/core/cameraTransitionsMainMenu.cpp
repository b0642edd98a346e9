#include "game/core/cameraTransitionsMainMenu.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(cameraTransitionsMainMenu, "cameraTransitionsMainMenu") {
    type.Field("time", &cameraTransitionsMainMenu::time);
}

void cameraTransitionsMainMenu::Start() { StartCoroutine(Cycle()); }

void cameraTransitionsMainMenu::ShowNext() {
    const int count = transform().childCount();
    if (count == 0) return;
    // The index is shared by every cycle of the process; a menu with fewer views than the last
    // one starts again at its first view.
    if (index < 0 || index >= count) index = 0;
    for (int i = 0; i < count; ++i) transform().GetChild(i)->gameObject().SetActive(i == index);
    ++index;
    if (index >= count) index = 0;
}

engine::Routine cameraTransitionsMainMenu::Cycle() {
    while (true) {
        ShowNext();
        // A non-positive time would spin without ever yielding time; one frame is the shortest stay.
        if (time > 0) co_await engine::WaitForSeconds(time);
        else co_await engine::NextFrame{};
    }
}
