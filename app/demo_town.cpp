/*
 * Loads the town scene into its own World and plays a fixed sequence in it: walk to the enemy,
 * fight, drink, open and close the map, then use a gamepad. Input is set between frames, and the
 * results are read from components looked up during the setup. The parts share one running scene,
 * so each goes on from where the last one left the player. A failed setup returns 1 at once, while
 * a later miss is told and the run goes on to the verdict in the last line.
 */
#include "app/demo_town.h"

#include <SDL.h>

#include <cstdio>

#include "app/steer.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/snapshot.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/pointer_events.h"
#include "engine/render/gamepad_events.h"
#include "packages/character/HealthController.h"
#include "packages/character/MeleeAI.h"
#include "packages/character/ThirdPersonCamera.h"
#include "packages/minimap/MiniMap.h"

namespace hallpass::app {

namespace {

// A fixed step ties game time to the number of frames, whatever the machine's speed: 30 frames are
// half a second, 60 * 20 are twenty seconds.
constexpr float kFrame = 1.0f / 60.0f;

// A controller's stick event, as SDL delivers it to the window.
SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = value;
    return e;
}

// The asterisk takes the precision from digits: 7.26 gives "7.3" by default and "7" with 0 digits.
std::string Fixed(float v, int digits = 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, double(v));
    return buf;
}

const char* StateName(character::AIState s) {
    switch (s) {
        case character::AIState::Idle: return "idle";
        case character::AIState::Patrol: return "patrolling";
        case character::AIState::Chase: return "chasing";
        case character::AIState::Attack: return "attacking";
        case character::AIState::Dead: return "dead";
    }
    // Reached only for a value outside the cases above; with no default there, a compiler can warn
    // about a newly added state.
    return "?";
}

// A tap at the middle of the element, through the UI hit test, as a finger would.
bool Tap(const std::string& path) {
    if (auto err = engine::PointerEvents::TapElement(path)) {
        // The reason goes to the log, and the loop at the end of RunTownShowcase prints it with
        // the other errors.
        engine::Log::Error("town: " + *err);
        return false;
    }
    return true;
}

// A finger held on the element's middle (`id` tells the fingers apart), or lifted.
void Hold(const std::string& path, int id, bool down) {
    engine::GameObject* o = engine::World::Current().ObjectAtPath(path);
    auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    // A missing element is passed over without a word; for the attack button it would show only in
    // how the fight ends.
    if (!rt) return;
    const auto at = rt->screenRect().center();
    if (down) engine::PointerEvents::Down(id, at);
    else engine::PointerEvents::Up(id, at);
}

}  // namespace

int RunTownShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line) {
    engine::World world;
    // The log and the input are shared beyond this World, so they are emptied first; the errors
    // listed at the end are then those logged since this point.
    engine::Log::Clear();
    engine::Input::Reset();
    engine::PointerEvents::Reset();
    if (!engine::SceneManager::LoadBuildList()) {
        line("town: the build list cannot be read");
        return 1;
    }
    int index = -1;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        if (engine::SceneManager::ScenePath(i) == "scenes/town.json") index = i;
    if (index < 0) {
        line("town: scenes/town.json is not in the build list");
        return 1;
    }
    if (auto err = engine::SceneManager::LoadSceneNow(index)) {
        line("town: " + *err);
        return 1;
    }
    line("scene " + std::to_string(index) + " (scenes/town.json): a patch of town with four buildings; the player in");
    line("front of the town hall, an enemy behind it. Only the stick and the on-screen buttons drive it.");

    engine::GameObject* player = engine::World::Current().ObjectAtPath("Player");
    engine::GameObject* enemy = engine::World::Current().ObjectAtPath("Enemy");
    auto* playerHealth = player ? player->GetComponent<character::HealthController>() : nullptr;
    auto* enemyHealth = enemy ? enemy->GetComponent<character::HealthController>() : nullptr;
    auto* ai = enemy ? enemy->GetComponent<character::MeleeAI>() : nullptr;
    engine::GameObject* hud = engine::World::Current().ObjectAtPath("HUD");
    auto* map = hud ? hud->GetComponent<minimap::MiniMap>() : nullptr;
    // One check covers what follows: a health component was found only if its object was, so
    // player and enemy are used below without another test.
    if (!playerHealth || !enemyHealth || !ai || !map) {
        line("town: the scene lacks the player, the enemy or the minimap");
        return 1;
    }
    int deaths = 0;
    // Counts the events instead of setting a flag, so a death raised twice shows up and fails the
    // run.
    enemyHealth->onDead.AddListener([&] { ++deaths; });

    auto at = [] { return Fixed(engine::Time::time(), 2) + " s  "; };
    auto snapshot = [&](const std::string& name) {
        // Without snapshot support the pictures are left out and the rest of the run stays the
        // same.
        if (!engine::Snapshot::Available()) return;
        const auto file = outDir / (name + ".png");
        if (auto err = engine::Snapshot::Write(file)) line("  snapshot: " + *err);
        else line("  snapshot: " + file.string());
    };
    auto where = [](const engine::GameObject* o) {
        const auto p = o->transform().position();
        return "(" + Fixed(p.x) + ", " + Fixed(p.z) + ")";
    };

    world.RunFrames(30, kFrame);
    snapshot("16-town-start");
    line("  " + at() + "player at " + where(player) + ", health " + Fixed(playerHealth->currentHealth(), 0) +
         "; enemy at " + where(enemy) + ", " + StateName(ai->state()));

    // The stick toward the enemy: into the hall's wall, along it, round the corner.
    character::AIState seen = ai->state();
    bool reached = false;
    for (int f = 0; f < 60 * 20 && !reached; ++f) {
        // The frame below still runs after the player has arrived, so the world has taken one more
        // step when the loop ends.
        reached = SteerStick(*player, *enemy, 2.0f);
        world.Frame(kFrame);
        if (ai->state() != seen) {
            seen = ai->state();
            line("  " + at() + "enemy " + StateName(seen) + " at " + where(enemy) + ", player at " + where(player));
        }
    }
    ReleaseStick();
    line("  " + at() + (reached ? "the stick brought the player to the enemy at " : "the player did not reach the enemy, at ") +
         where(player));
    const auto minimapCentre = map->MapPoint(player->transform().position());
    line("  minimap: following the player (its arrow at the map's centre: " + Fixed(minimapCentre.x, 0) + ", " +
         Fixed(minimapCentre.y, 0) + "), " + std::to_string(map->shownIcons()) + " icons shown");
    snapshot("17-town-fight");

    // Lock on, then a finger held on the attack button until the enemy is down.
    const bool locked = Tap("Controls/Lock");
    world.Frame(kFrame);
    line("  " + at() + (locked ? "tapped Lock: the player faces the enemy" : "the Lock button did not take the tap"));
    // Pressed once and held through the whole loop; the release after it must use the same id, 1.
    Hold("Controls/Attack", 1, true);
    float lowest = playerHealth->currentHealth();
    for (int f = 0; f < 60 * 30 && !enemyHealth->isDead(); ++f) {
        // Steering goes on during the fight, so the player follows an enemy that moves.
        SteerStick(*player, *enemy, 1.2f);
        world.Frame(kFrame);
        lowest = std::min(lowest, playerHealth->currentHealth());
    }
    Hold("Controls/Attack", 1, false);
    ReleaseStick();
    // A second and a half without input lets the fall play out before health and the event count
    // are read.
    world.RunFrames(90, kFrame);
    line("  " + at() + "enemy " + (enemyHealth->isDead() ? "dead" : "still standing") + " (death event raised " +
         std::to_string(deaths) + " time" + (deaths == 1 ? "" : "s") + "); player health " +
         Fixed(playerHealth->currentHealth(), 0) + " of " + Fixed(playerHealth->maxHealth, 0));
    snapshot("18-town-enemy-down");

    // A drink from the HUD.
    const float before = playerHealth->currentHealth();
    const bool drank = Tap("HUD/Drink");
    world.Frame(kFrame);
    line("  " + at() + (drank ? "tapped Drink: health " : "the Drink button did not take the tap: health ") + Fixed(before, 0) +
         " -> " + Fixed(playerHealth->currentHealth(), 0));

    // The full map, and back.
    Tap("HUD/Map");
    // The map gets two frames to switch before its state and icons are read.
    world.RunFrames(2, kFrame);
    line("  " + at() + "tapped Map: the " + (map->isFullScreen() ? "full map" : "small map") + " shows " +
         std::to_string(map->shownIcons()) + " icons");
    snapshot("19-town-full-map");
    // The line is left out when the map has no picture.
    if (const auto& picture = map->mapTexture())
        line("  the map's picture: the top-down camera's render texture, " + std::to_string(picture->width()) + " x " +
             std::to_string(picture->height()) + " pixels, shaped like the full map");
    Tap("HUD/Map");
    world.RunFrames(2, kFrame);
    line("  " + at() + "tapped Map again: the " + std::string(map->isFullScreen() ? "full map" : "small map") + " is back");
    // A gamepad, as the window hands its events on: the right stick looks round, the left one walks.
    engine::Input::SetGamepadConnected(true);
    auto* rig = engine::World::Current().ObjectAtPath("Main Camera");
    // The camera rig is optional here: without it the turn is reported as 0 and the walk still
    // takes place.
    auto* orbit = rig ? rig->GetComponent<character::ThirdPersonCamera>() : nullptr;
    const float yawBefore = orbit ? orbit->yaw() : 0;
    // 32767 is the top of the axis range, so the stick is pushed fully over. An axis keeps its
    // last value until another event comes, hence the event with 0 after the frames.
    engine::ApplyGamepadEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    world.RunFrames(30, kFrame);
    engine::ApplyGamepadEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0));
    const auto from = player->transform().position();
    // SDL's vertical axis is negative when the stick is pushed up, so this walks forward.
    engine::ApplyGamepadEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767));
    world.RunFrames(40, kFrame);
    engine::ApplyGamepadEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    world.RunFrames(10, kFrame);
    engine::Input::SetGamepadConnected(false);
    // The straight distance between start and end, which is shorter than the path if the player
    // had to turn.
    const float walked = glm::length(player->transform().position() - from);
    // Repeat wraps the difference into one turn: from 350 to 20 degrees the raw value is -330,
    // which reads as 30.
    line("  " + at() + "gamepad: the right stick turned the camera by " +
         Fixed(orbit ? engine::Repeat(orbit->yaw() - yawBefore, 360.0f) : 0, 0) + " degrees, the left stick walked the player " +
         Fixed(walked) + " m to " + where(player));
    snapshot("19-town-gamepad");
    for (const auto& l : engine::Log::Lines())
        if (l.level == engine::LogLevel::Error) line("  error: " + l.text);
    // Only the walk, the enemy's death and exactly one death event decide the result; the drink,
    // the map, the gamepad and the logged errors are just told.
    return reached && enemyHealth->isDead() && deaths == 1 ? 0 : 1;
}

}  // namespace hallpass::app
