/*
 * Moves the object each frame from axis or key input, at a speed independent of frame rate, and
 * clamps it to a rectangle.
 */
#include "game/rounds/ArenaPlayer.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/input/input.h"

namespace RoundManager {

namespace {
// Opposite keys held together cancel to 0, and holding both keys of one direction still gives 1.
float KeyAxis(engine::KeyCode minus, engine::KeyCode minus2, engine::KeyCode plus, engine::KeyCode plus2) {
    using engine::Input;
    return (Input::GetKey(plus) || Input::GetKey(plus2) ? 1.0f : 0.0f) -
           (Input::GetKey(minus) || Input::GetKey(minus2) ? 1.0f : 0.0f);
}
}  // namespace

void ArenaPlayer::Update() {
    using engine::KeyCode;
    engine::Vector2 move{engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
    // Keys count when no axis is driven, so a window that also maps them to the axes is not doubled.
    if (move == engine::Vector2{0, 0})
        move = {KeyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D),
                KeyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W)};
    const float length = glm::length(move);
    // Written as a negation so that a NaN length also stops here instead of reaching the position.
    if (!(length > 0)) return;
    // Only longer vectors are scaled down: a diagonal (1, 1) becomes about (0.71, 0.71), while a
    // half-pushed stick at 0.5 keeps its half speed.
    if (length > 1) move /= length;
    engine::Vector3 p = transform().position();
    // std::clamp needs the minimum not above the maximum, so Area must keep x <= z and y <= w.
    p.x = std::clamp(p.x + move.x * Speed * engine::Time::deltaTime(), Area.x, Area.z);
    p.y = std::clamp(p.y + move.y * Speed * engine::Time::deltaTime(), Area.y, Area.w);
    transform().SetPosition(p);
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::ArenaPlayer, "ArenaPlayer") {
    type.Field("Speed", &RoundManager::ArenaPlayer::Speed).Field("Area", &RoundManager::ArenaPlayer::Area);
}
