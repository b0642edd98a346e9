/*
 * Smooths the frame time in Update and draws it in OnGUI, with `deltaTime` as the only state
 * between the two.
 */
#include "game/ui/FPSCounterDisplay.h"

#include <cstdio>

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/ui/gui.h"
#include "engine/ui/rect.h"

HALLPASS_COMPONENT(FPSCounterDisplay, "FPSCounterDisplay") {}

// Moves a tenth of the way to the newest frame time. It starts at 0, so with steady 20 ms frames
// it reads 2 ms, then 3.8 ms, and climbs towards 20.
void FPSCounterDisplay::Update() { deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

std::string FPSCounterDisplay::Text(float seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(seconds) * 1000.0,
                  1.0 / static_cast<double>(seconds));
    return text;
}

void FPSCounterDisplay::OnGUI() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    engine::GUIStyle style;
    style.alignment = engine::TextAnchor::UpperCenter;
    // Integer arithmetic on the screen height: 1080 gives a font size of 43.
    style.fontSize = h * 2 / 50;
    style.textColor = engine::Color{0, 0, 0.5f, 1};
    engine::GUI::Label(engine::Rect{0, 300, static_cast<float>(w), static_cast<float>(h * 2 / 100)}, Text(deltaTime), style);
}
