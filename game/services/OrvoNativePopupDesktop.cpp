/*
 * Draws alert boxes with the engine's own UI and offers them under the plugin's class name. Static
 * initialisation registers the class; a later bridge call then reaches the showAlertBox operation,
 * which checks its arguments, logs the message and builds the panel. No pointer to the panel is
 * stored: replacing it and reading its message both find it again by its root name.
 */
#include "game/services/OrvoNativePopupDesktop.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/native_bridge.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/OrvoNativeAlertAndroid.h"

namespace {

engine::RectTransform* Rect(engine::GameObject* o, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 size, engine::Vector2 position = {0, 0}) {
    auto* r = o->AddComponent<engine::RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return r;
}

engine::GameObject* FindPanel(engine::World& world) {
    engine::GameObject* found = nullptr;
    // The active scene is searched first and the first match wins. Roots already being destroyed
    // are passed over, so after a replacement the old panel, if still listed, cannot hide the new
    // message.
    for (engine::Scene* s : {&world.activeScene(), &world.persistentScene()})
        for (engine::GameObject* r : s->roots)
            if (!found && r->name() == OrvoNativePopupDesktop::kPanelName && !r->destroying()) found = r;
    return found;
}

void ShowPanel(const std::string& message) {
    engine::World* world = engine::World::TryCurrent();
    if (!world) return;
    // One message box at a time, as the platform's alert dialog: the newest replaces the last.
    if (engine::GameObject* old = FindPanel(*world)) world->Destroy(old);

    engine::GameObject* root = world->CreateObject(OrvoNativePopupDesktop::kPanelName);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 1000;  // above every game canvas

    engine::GameObject* shade = world->CreateObject("Shade", &root->transform());
    Rect(shade, {0, 0}, {1, 1}, {0, 0});
    shade->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.6f};  // blocks clicks below

    engine::GameObject* box = world->CreateObject("Box", &root->transform());
    Rect(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {560, 240});
    box->AddComponent<engine::Image>()->color = engine::Color{0.93f, 0.93f, 0.93f, 1};

    engine::GameObject* text = world->CreateObject("Message", &box->transform());
    // With anchors as fractions of the parent and centred pivots, the label in the 560 by 240 box
    // is 520 by 140 and spans heights 80 to 220; the OK button spans 20 to 76, so the two do not
    // overlap.
    Rect(text, {0, 0}, {1, 1}, {-40, -100}, {0, 30});
    auto* label = text->AddComponent<engine::Text>();
    label->text = message;
    label->fontSize = 24;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;

    engine::GameObject* ok = world->CreateObject("OK", &box->transform());
    Rect(ok, {0.5f, 0}, {0.5f, 0}, {160, 56}, {0, 48});
    ok->AddComponent<engine::Image>()->color = engine::Color{0.2f, 0.45f, 0.85f, 1};
    auto* button = ok->AddComponent<engine::Button>();
    // The listener captures a Ref, not the raw pointer, because the panel may already be gone when
    // the click arrives; get then gives null and the click does nothing.
    const engine::Ref<engine::GameObject> panel = root;
    button->onClick.AddListener([panel] {
        if (auto* p = panel.get()) engine::Destroy(p);
    });
    engine::GameObject* okText = world->CreateObject("Text", &ok->transform());
    Rect(okText, {0, 0}, {1, 1}, {0, 0});
    auto* okLabel = okText->AddComponent<engine::Text>();
    okLabel->text = "OK";
    okLabel->fontSize = 24;
    okLabel->alignment = engine::TextAnchor::MiddleCenter;
    okLabel->color = engine::Colors::white;
    okLabel->raycastTarget = false;
}

// The initialiser matters here, not the value: it runs Register during static initialisation, so
// the bridge must accept classes that early.
const bool registered = [] {
    OrvoNativePopupDesktop::Register();
    return true;
}();

}  // namespace

void OrvoNativePopupDesktop::Register() {
    engine::NativeClass popup;
    popup.name = OrvoNativeAlertAndroid::kPopupClass;
    // The popup object carries no state of its own; what is shown lives in the world's panel.
    popup.construct = [](const engine::NativeArgs&) { return std::any{}; };
    popup.operations["showAlertBox"] = [](engine::NativeObject&, const engine::NativeArgs& args) -> engine::NativeValue {
        // The size test comes first so that args[0] and args[1] exist, and the type tests let
        // std::get below succeed without throwing. The context is checked but not used.
        if (args.size() != 2 || !std::holds_alternative<engine::NativeObjectPtr>(args[0]) ||
            !std::holds_alternative<std::string>(args[1])) {
            engine::Log::Error("OrvoNativePopup: showAlertBox takes a context and a message");
            return {};
        }
        const std::string& message = std::get<std::string>(args[1]);
        engine::Log::Info("OrvoNativePopup: alert \"" + message + "\"");
        ShowPanel(message);
        return {};
    };
    engine::NativeBridge::Register(std::move(popup));
}

std::string OrvoNativePopupDesktop::ShownMessage() {
    engine::World* world = engine::World::TryCurrent();
    if (!world) return {};
    engine::GameObject* panel = FindPanel(*world);
    if (!panel) return {};
    // Relies on the message label being the first Text found under the root; ShowPanel creates it
    // before the OK caption, and swapping them could make this return "OK".
    auto* label = panel->GetComponentInChildren<engine::Text>(true);
    return label ? label->text : std::string();
}
