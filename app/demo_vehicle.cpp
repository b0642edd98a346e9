/*
 * Runs a scripted drive in a World of its own, stepped in fixed frames, and reports it through the
 * line callback. Setup loads the track and looks up the player's car, the two AI cars and the
 * door; a failure there ends the run with 1. From then on the script acts on the car through
 * fingers and keys alone and takes its readings between batches of frames. Log, input and pointer
 * state is reached through static calls, so it is reset before the scene loads, and the errors
 * logged since then decide the exit code.
 */
#include "app/demo_vehicle.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/snapshot.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "packages/vehicle/CarAIDriver.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CarDoor.h"
#include "packages/vehicle/VehicleSettings.h"

namespace hallpass::app {

namespace {

// Sixty of these make one second of world time, so RunFrames(90, kFrame) advances 1.5 s however
// long it really takes.
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kScene = "scenes/test_track.json";

// The precision is passed as the argument for the star in the format: 3.14159 gives "3.1" by
// default and "3" with digits 0. Text longer than 31 characters is cut to fit the buffer.
std::string Fixed(float v, int digits = 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, double(v));
    return buf;
}

engine::GameObject* At(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }

// A finger on the middle of an on-screen control (`id` tells the fingers apart), or lifted.
bool Finger(const std::string& control, int id, bool down) {
    // The control is looked up and its centre worked out on each call, so a lift lands where the
    // control is now, not where the finger went down. False means nothing was sent, because the
    // object or its RectTransform is absent.
    engine::GameObject* o = At("Vehicle Controls/Panel/" + control);
    auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return false;
    const auto at = rt->screenRect().center();
    if (down) engine::PointerEvents::Down(id, at);
    else engine::PointerEvents::Up(id, at);
    return true;
}

}  // namespace

int RunVehicleShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line) {
    line("");
    line("== Vehicles: the test track ==");
    engine::World world;
    engine::Log::Clear();
    engine::Input::Reset();
    engine::PointerEvents::Reset();
    if (!engine::SceneManager::LoadBuildList()) {
        line("test track: the build list cannot be read");
        return 1;
    }
    // The build index is found by comparing paths, so the scene may move within the build list; -1
    // stays as the mark for not found.
    int index = -1;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        if (engine::SceneManager::ScenePath(i) == kScene) index = i;
    if (index < 0) {
        line(std::string("test track: ") + kScene + " is not in the build list");
        return 1;
    }
    if (auto err = engine::SceneManager::LoadSceneNow(index)) {
        line("test track: " + *err);
        return 1;
    }
    engine::GameObject* player = At("PlayerCar");
    engine::GameObject* slow = At("Traffic/Slow");
    engine::GameObject* fast = At("Traffic/Fast");
    auto* car = player ? player->GetComponent<vehicle::CarController>() : nullptr;
    auto* slowCar = slow ? slow->GetComponent<vehicle::CarController>() : nullptr;
    auto* fastCar = fast ? fast->GetComponent<vehicle::CarController>() : nullptr;
    // Walks the child indices 7, 0, 0, 1 from the car's root. Each count is checked before
    // GetChild, and a missing level turns doorPath null, which ends the loop. Reordering the
    // children in the scene breaks this lookup.
    engine::Transform* doorPath = player && player->transform().childCount() > 7 ? player->transform().GetChild(7) : nullptr;
    for (int step = 0; doorPath && step < 3; ++step)
        doorPath = doorPath->childCount() > (step == 2 ? 1 : 0) ? doorPath->GetChild(step == 2 ? 1 : 0) : nullptr;
    auto* door = doorPath ? doorPath->gameObject().GetComponent<vehicle::CarDoor>() : nullptr;
    // A found component implies its object was found too, so this one test also covers player,
    // slow and fast, which the lambdas below dereference unchecked.
    if (!car || !slowCar || !fastCar || !door) {
        line("test track: the scene lacks the player's car, its door or the two AI cars");
        return 1;
    }
    line("scene " + std::to_string(index) + " (" + kScene + "): a 120 x 80 m loop road round a hall; the player's car");
    line("beside the loop, two AI cars on it (a slow one at 28 km/h ahead, a fast one at 55 km/h behind).");
    line(std::string("input mode: ") +
         (vehicle::VehicleSettings::inputMode() == vehicle::InputMode::Mobile ? "Mobile (the on-screen controls show)" : "not Mobile"));

    auto at = [] { return Fixed(engine::Time::time(), 2) + " s  "; };
    // Numbers start at 50, giving 50-vehicle-start.png, then 51-vehicle-gas.png. Without snapshot
    // support the lambda returns before counting, while a failed write still uses up its number.
    int snap = 50;
    auto snapshot = [&](const std::string& name) {
        if (!engine::Snapshot::Available()) return;
        const auto file = outDir / (std::to_string(snap++) + "-vehicle-" + name + ".png");
        if (auto err = engine::Snapshot::Write(file)) line("  snapshot: " + *err);
        else line("  snapshot: " + file.string());
    };
    auto dash = [&](const char* what) {
        const auto p = player->transform().position();
        line("  " + at() + what + ": " + Fixed(car->speed()) + " km/h, gear " + std::to_string(car->currentGear()) + ", " +
             Fixed(car->engineRpm(), 0) + " rpm, steering " + Fixed(car->currentSteerAngle()) + " deg, at (" + Fixed(p.x) +
             ", " + Fixed(p.z) + ")");
    };
    auto traffic = [&] {
        // Distance between the two cars' positions less a fixed 4.2, so positions 20 m apart are
        // reported as 15.8 m.
        const float gap = glm::length(slow->transform().position() - fast->transform().position()) - 4.2f;
        line("  " + at() + "traffic: slow car " + Fixed(slowCar->speed()) + " km/h, fast car " + Fixed(fastCar->speed()) +
             " km/h, " + Fixed(gap) + " m between them");
    };

    // One second without input comes first, so the parked reading is taken from a world that has
    // already been stepped.
    world.RunFrames(60, kFrame);
    dash("parked");
    snapshot("start");

    line("  a finger on Gas for 4 s:");
    // Finger 1 stays down until it is lifted by the same id; the frames in between need no further
    // calls.
    Finger("Gas", 1, true);
    for (int s = 0; s < 4; ++s) {
        world.RunFrames(60, kFrame);
        dash("gas");
    }
    snapshot("gas");
    line("  a second finger on Right for 1 s, the first on Gas:");
    // A different id is needed here, since finger 1 is still holding Gas.
    Finger("Right", 2, true);
    world.RunFrames(60, kFrame);
    dash("turning");
    line("  (the widest steering at this speed is " + Fixed(car->SteerLimitAt(car->speed())) + " deg; at a standstill " +
         Fixed(car->SteerLimitAt(0)) + " deg)");
    Finger("Right", 2, false);
    world.RunFrames(90, kFrame);
    dash("straight again");
    Finger("Gas", 1, false);
    // Wheel spin is a running angle, so it is noted before the handbrake and subtracted
    // afterwards; the two differences show how far the rear and front wheels turned in that half
    // second.
    const float rear = car->wheels().wheel(vehicle::CarController::kRearLeft).spin;
    const float front = car->wheels().wheel(vehicle::CarController::kFrontLeft).spin;
    Finger("Handbrake", 3, true);
    world.RunFrames(30, kFrame);
    dash("handbrake");
    line("  rear wheels turned " + Fixed(car->wheels().wheel(vehicle::CarController::kRearLeft).spin - rear, 2) +
         " rad under the handbrake, the front ones " +
         Fixed(car->wheels().wheel(vehicle::CarController::kFrontLeft).spin - front, 2) + " rad");
    Finger("Handbrake", 3, false);
    // Finger 1 was lifted from Gas above, so its id is free for Brake.
    Finger("Brake", 1, true);
    int frames = 0;
    // Steps frame by frame to catch the moment the speed drops to 0.5 km/h or less, in either
    // direction. The cap of 360 frames, 6 s, ends the wait if the car does not stop.
    while (std::abs(car->speed()) > 0.5f && frames < 6 * 60) {
        world.Frame(kFrame);
        ++frames;
    }
    Finger("Brake", 1, false);
    dash("braked to a stop");
    snapshot("stopped");

    line("  the W key for 1 s (the window's keys press the same buttons):");
    engine::Input::SetKey(engine::KeyCode::W, true);
    world.RunFrames(60, kFrame);
    engine::Input::SetKey(engine::KeyCode::W, false);
    dash("key W");
    // S is held only until the car is nearly still, for at most 240 frames or 4 s, and then
    // released.
    engine::Input::SetKey(engine::KeyCode::S, true);
    frames = 0;
    while (std::abs(car->speed()) > 0.5f && frames < 4 * 60) {
        world.Frame(kFrame);
        ++frames;
    }
    engine::Input::SetKey(engine::KeyCode::S, false);
    world.RunFrames(30, kFrame);
    dash("stopped");

    line("  a finger on Exit: the car's exit call opens the driver's door (child 7 -> 0 -> 0 -> 1)");
    Finger("Exit", 4, true);
    // The press is held over 3 frames before the lift, then 45 frames, 0.75 s, pass before the
    // door is read.
    world.RunFrames(3, kFrame);
    Finger("Exit", 4, false);
    world.RunFrames(45, kFrame);
    // The angle is measured from the identity rotation, so it equals the opening angle only while
    // the shut door's local rotation is identity.
    line("  " + at() + std::string("door ") + (door->isOpen() ? "open" : "closed") + ", " +
         Fixed(engine::Angle(door->transform().localRotation(), engine::kIdentity), 0) + " deg from shut");
    snapshot("door");

    line("  the AI cars go on round the loop for 40 s:");
    for (int s = 0; s < 4; ++s) {
        // 600 frames are 10 s, so the four rounds make up the 40 s announced above.
        world.RunFrames(600, kFrame);
        traffic();
    }
    line("  laps: slow car " + std::to_string(slow->GetComponent<vehicle::CarAIDriver>()->lapsCompleted()) + ", fast car " +
         std::to_string(fast->GetComponent<vehicle::CarAIDriver>()->lapsCompleted()));
    snapshot("traffic");
    size_t errors = 0;
    for (const auto& l : engine::Log::Lines())
        if (l.level == engine::LogLevel::Error) {
            line("  error: " + l.text);
            ++errors;
        }
    // These settings are not members of the local world, so they are put back by hand for whatever
    // runs next in the process; the input mode is left at Keyboard.
    engine::PointerEvents::Reset();
    engine::Input::Reset();
    vehicle::VehicleSettings::SetInputMode(vehicle::InputMode::Keyboard);
    line(errors ? "  the test track logged errors" : "  the test track ran without an error");
    return errors ? 1 : 0;
}

}  // namespace hallpass::app
