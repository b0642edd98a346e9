#include "engine/ui/back_button.h"

#include <memory>

#include "engine/core/subsystem.h"
#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace engine {

Button* BackButton::Topmost() {
    Button* top = nullptr;
    UI::ForEachElement([&](const UIElement& e) {
        const auto* mark = e.object->GetComponent<BackButton>();
        auto* button = e.object->GetComponent<Button>();
        if (mark && mark->isActiveAndEnabled() && button && button->isActiveAndEnabled()) top = button;
    });
    return top;
}

bool BackButton::Press() {
    Button* b = Topmost();
    return b && b->OnPointerClick();
}

HALLPASS_COMPONENT(BackButton, "BackButton") {}

namespace {
// After the input edges of the frame (order -200), before any component runs.
class BackKey : public Subsystem {
public:
    void BeginFrame() override {
        // The back key is the UI's own: it reaches a full-screen ad's button while the ad holds
        // the game's input.
        if (Input::GetKeyDownUnheld(KeyCode::Escape)) BackButton::Press();
    }
};
SubsystemRegistrar backKeyKind{"back key", -180, [](World&) { return std::make_unique<BackKey>(); }};
}  // namespace

}  // namespace engine
