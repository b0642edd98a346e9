/*
 * Plays the driving mission from the menu to the win panel and tells each stage as a transcript
 * line. Run is one straight script: it writes the saved progress, launches, then alternates
 * between an action (a tap, a walk, a drive) and a wait for the game state that should follow, and
 * the first wait that times out ends it with code 1. The game is only read through gc_ and object
 * paths; input goes through the stick, taps and the fingers of CarThumbs. The helpers below Run
 * read gc_, so they are of use only once gameplay has loaded.
 */
#include "app/demo_drive.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "app/demo_hands.h"
#include "app/drive.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/scratch_data_folder.h"
#include "engine/ui/pointer_events.h"
#include "game/core/playerPrefz.h"
#include "game/missions/gameController.h"
#include "game/missions/level_completer_multi.h"
#include "packages/character/CharacterLooks.h"
#include "packages/minimap/MiniMap.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/vehicle/CarController.h"

namespace hallpass::app {

namespace {

namespace fs = std::filesystem;
using engine::Vector3;
// Used both as the saved progress (missions 1 to 5 done, 6 open) and as the marker's number, so
// the path becomes Gameplay/Missions/Offer/Marker6.
constexpr int kMission = 6;

const std::string kHud = "Gameplay/GameplayHUD/";
const std::string kGoals = "Gameplay/Missions/Goals/";
const std::string kOffer = "Gameplay/Missions/Offer/";
const std::string kCanvas = "Gameplay/MissionCanvas/";
const std::string kControls = "Gameplay/VehicleControls";
const std::string kCarCamera = "Gameplay/VehicleCamera";
const std::string kPlayerCamera = "Gameplay/PlayerCamera";
// What the driver brakes for: people (8), cars (9) and the traffic's cars and walkers (13).
constexpr unsigned kObstacles = (1u << 8) | (1u << 9) | (1u << 13);

// A place on the ground as (x, z); the height is left out.
std::string At2(const Vector3& p) { return "(" + Fixed(p.x) + ", " + Fixed(p.z) + ")"; }

class Chapter : public DemoHands {
public:
    Chapter(const fs::path& outDir, const std::function<void(const std::string&)>& line) : DemoHands(outDir, line, "driving") {}

    int Run() {
        if (!install_.error().empty()) return Fail("no data folder: " + install_.error());
        // A device that has played the first five missions.
        engine::PlayerPrefs::SetInt("initOnce", 100);
        // The progress must be stored before LaunchToMenu, so that the launched game starts with
        // it.
        engine::PlayerPrefs::SetInt("OPENLEVELS", kMission);
        engine::PlayerPrefs::SetInt("CURRENTLEVEL1", kMission);
        engine::PlayerPrefs::SetInt("CASH", 2000);
        if (int code = LaunchToMenu()) return code;
        if (Active("MenuCanvas/MainMenu/DailyBonusScreen")) Tap("MenuCanvas/MainMenu/DailyBonusScreen/Back");
        Say("a device with missions 1 to 5 behind it: " + Progress());

        // 1. Play, and the driving mission's marker.
        Tap("MenuCanvas/MainMenu/Play");
        RunSeconds(3.1f);  // the menu's hand-over to gameplay
        // A loading panel that is gone is not enough by itself: the rest of the chapter works
        // through the gameController, so that must exist too.
        if (!RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3) || !gameController::instance)
            return Fail("gameplay never became ready");
        CloseAds();
        // Set before the first walk, because WalkTo takes the walker from gc_ and, while it is
        // null, passes a null walker and returns false.
        gc_ = gameController::instance.get();
        const std::string marker = kOffer + "Marker" + std::to_string(kMission);
        if (!WalkTo(marker, 0.5f)) return Fail("the player never reached the mission's marker");
        // Two frames let the game respond to the player standing on the marker before the offer's
        // texts are read.
        Frames(2);
        Say("at marker 6: the offer \"" + TextOf(kCanvas + "Offer/Title") + "\", reward " + TextOf(kCanvas + "Offer/Reward"));
        Tap(kCanvas + "Offer/Yes");
        Frames(1);
        CloseAds();
        engine::GameObject* car = gc_->currentVehicle.get();
        if (!car) return Fail("the selected character has no car");
        Say("the mission brings the selected character's car " + car->name() + " to the car park at " +
            At2(car->transform().position()) + " (shown: " + YesNo(car->activeInHierarchy()) + "; parked, its body " +
            (car->GetComponent<engine::Rigidbody>()->isKinematic ? "kinematic" : "free") + ")");
        Snap("70-drive-car-waiting");

        // 2. To the car, and in.
        if (!WalkTo(kGoals + "zeeCar", 0.3f)) return Fail("the player never reached the car");
        Say("at the driver's door: getting in (on-foot controls shown: " + YesNo(Active(kHud + "OnFoot")) +
            ", pause button: " + YesNo(Active(kHud + "PauseBtn")) + ")");
        // The angle is measured from the identity rotation, which stands for the shut door, and
        // the wait is over once it passes 60 degrees. If DoorOf finds nothing the condition stays
        // false, the wait times out and Run ends before the pointer is used below.
        engine::Transform* door = DoorOf(*car);
        if (!RunUntil([&] { return door && engine::Angle(door->localRotation(), engine::kIdentity) > 60; }, 3))
            return Fail("the door never opened");
        Say("the get-in animation's first event: the door swings open over 0.6 s (now " +
            Fixed(engine::Angle(door->localRotation(), engine::kIdentity), 0) + " deg)");
        Snap("71-drive-door-open");
        // vehicleCheck is true while the player is in the car. The same flag going false marks the
        // get-out in step 4.
        if (!RunUntil([&] { return gc_->vehicleCheck; }, 4)) return Fail("the player never got into the car");
        Say("the second event shut the door: the player rides in the car (its child: " +
            YesNo(Rider()->transform().parent() == &car->transform()) + "); the car's camera: " + YesNo(Active(kCarCamera)) +
            ", the on-foot camera: " + YesNo(Active(kPlayerCamera)) + "; the car's controls: " +
            YesNo(Active(kControls + "/Panel")) + ", the on-foot ones: " + YesNo(Active(kHud + "OnFoot")));
        Say("the minimap follows the car's camera (" + YesNo(MapTarget() == &At(kCarCamera + "/Pivot/Camera")->transform()) +
            "), the traffic spawner rides with the car (" + YesNo(SpawnerParent() == &car->transform()) + ")");
        // Seated means within a thousandth of a unit of the Seat transform, so a rider who merely
        // hangs near the seat is reported as "no".
        const engine::Transform* seat = car->transform().Find("Seat");
        Say("the player sits in the driver's seat (" +
            YesNo(seat && glm::length(Rider()->transform().position() - seat->position()) < 1e-3f) + "), pose " +
            Looks()->pose() + ", seen through the car's windows");
        Frames(45);  // the car's camera swings round behind it
        Snap("72-drive-in-car");

        // 3. Through the town to the east road.
        CarThumbs thumbs(kControls + "/Panel", 28, kObstacles);
        // Points on the ground plane, taken in order. The route ends when the mission's chunk
        // becomes 2, not at the last point, which just keeps the car heading the right way until
        // then.
        const std::vector<Vector3> toEastRoad = {{-10, 0, -44}, {-6, 0, -32}, {8, 0, -28},   {22, 0, -24}, {22, 0, -7},
                                                 {22.5f, 0, 8}, {25, 0, 16.5f}, {33, 0, 17}, {38.5f, 0, 13}, {38.5f, 0, 4}};
        Say("fingers on Gas, Left, Right and Brake: out of the car park, over the south road and the main street");
        // The snapshot is tied to report 3, and reports come every 240 frames, so it is taken
        // after 720 frames, 12 s into the drive.
        if (!Drive(thumbs, toEastRoad, 4, 70, [] { return Chunk() == 2; }, {{3, "73-drive-across-town"}}))
            return Fail("the car never reached the east road");
        Say("the player in the car reached the east road's trigger: the last stage, the parking place by the quay");
        Snap("74-drive-east-road");

        // 4. Backed into the parking place, and out.
        if (!Drive(thumbs, {{31, 0, 17.5f}}, 3, 25,
                   [&] { return gc_->vehicleStage() == gameController::VehicleStage::GettingOut; }, {}))
            return Fail("the car never reached the parking place");
        Say("backed into the parking place: its volume (tagged VehicleOut) starts the get-out");
        // Up to 300 frames, 5 s. Stop is called anew before each frame so the car is held still
        // while the player climbs out, and the fingers are lifted only after the loop.
        for (int i = 0; i < 5 * 60 && gc_->vehicleCheck; ++i) {
            thumbs.Stop(*car);
            Frames(1);
        }
        thumbs.Lift();
        if (gc_->vehicleCheck) return Fail("the player never got out");
        Frames(6);  // the car's controls blink on and off as they let go of every finger
        Say("the door opened and the player is back on foot: the on-foot camera: " + YesNo(Active(kPlayerCamera)) +
            ", the car's camera: " + YesNo(Active(kCarCamera)) + "; the on-foot controls: " + YesNo(Active(kHud + "OnFoot")) +
            ", the car's: " + YesNo(Active(kControls)) + "; the car's body " +
            (car->GetComponent<engine::Rigidbody>()->isKinematic ? "kinematic" : "free"));
        // The player is out before the door has shut, so the stage is waited for separately from
        // vehicleCheck above.
        if (!RunUntil([&] { return gc_->vehicleStage() == gameController::VehicleStage::OnFoot; }, 3))
            return Fail("the door never shut");
        Say("door shut; the player stands at " + At2(Rider()->transform().position()) + " by the driver's door, " +
            (std::string_view(Looks()->pose()) == "Sit" ? "still sitting" : "standing") + "; the minimap follows the on-foot camera (" +
            YesNo(MapTarget() == &At(kPlayerCamera)->transform()) + ")");
        Snap("75-drive-got-out");

        // 5. The pass.
        if (!RunUntil([] { return Active(kHud + "Panels/WinPanel"); }, 4)) return Fail("no win panel");
        // An ad may cover the win panel; it is closed before the panel is read and photographed.
        CloseAds();
        Say("passed: \"" + TextOf(kHud + "Panels/WinPanel/MissionEnd") + "\", reward " + TextOf(kHud + "Panels/WinPanel/Reward") +
            "; " + Progress());
        Snap("76-drive-passed");
        // LaunchToMenu cleared the log, so these errors belong to this run. They are told but do
        // not change the result; a tap that failed does, through failed().
        for (const auto& l : engine::Log::Lines())
            if (l.level == engine::LogLevel::Error) Say("error: " + l.text);
        return failed() ? 1 : 0;
    }

private:
    // The stage the current mission has reached, or -1 when there is no completer or no mission,
    // which can never equal the 2 that Run waits for.
    static int Chunk() {
        const level_completer_multi* completer = level_completer_multi::instance.get();
        const levelTransitions* mission = completer ? completer->currentMissionObject.get() : nullptr;
        return mission ? mission->currentLevelChunk : -1;
    }
    static std::string Progress() {
        return "CASH " + std::to_string(playerPrefz::getCash()) + ", OPENLEVELS " + std::to_string(playerPrefz::getOpenLevels()) +
               ", CURRENTLEVEL1 " + std::to_string(playerPrefz::getCurrentLevel(1));
    }
    // Finds the driver's door by child index: the car's child 7, then 0, 0 and 1 below it. It
    // depends on the order of the children in the car's hierarchy, so reordering them makes it
    // return another part. A level with too few children gives null, which the remaining steps
    // keep: a car with 7 children has indices 0 to 6, so the first step already ends in null.
    static engine::Transform* DoorOf(engine::GameObject& car) {
        engine::Transform* t = &car.transform();
        for (int i : {7, 0, 0, 1}) t = t && i < t->childCount() ? t->GetChild(i) : nullptr;
        return t;
    }
    engine::GameObject* Rider() const { return gc_->currentPlayer.get(); }
    character::CharacterLooks* Looks() const { return Rider()->GetComponent<character::CharacterLooks>(); }
    // What the minimap follows now, compared by address with a camera's transform to tell which
    // view it has switched to.
    engine::Transform* MapTarget() const {
        auto* map = gc_->minimap.get();
        return map ? map->target.get() : nullptr;
    }
    engine::Transform* SpawnerParent() const {
        engine::GameObject* spawner = gc_->trafficSpawner.get();
        return spawner ? spawner->transform().parent() : nullptr;
    }
    // Through `points` in turn (each passed within `reach`) until `done`; a line every 4 s with the
    // car's speed and the traffic around it, and the snapshots named at those lines.
    template <class F>
    bool Drive(CarThumbs& thumbs, const std::vector<Vector3>& points, float reach, float seconds, F&& done,
               const std::vector<std::pair<int, std::string>>& snaps) {
        engine::GameObject* car = gc_->currentVehicle.get();
        auto* controller = car->GetComponent<vehicle::CarController>();
        size_t next = 0;
        int report = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Vector3 to = points[next] - car->transform().position();
            // Distance is taken on the ground only. With reach 4, a car at (-8, 1, -41) is sqrt(4
            // + 9) = 3.6 from the first point (-10, 0, -44), so it moves on and steers for the
            // second point in the same frame. The last point is never passed.
            to.y = 0;
            if (glm::length(to) < reach && next + 1 < points.size()) ++next;
            thumbs.Through(*car, points[next]);
            Frames(1);
            // True on the 240th frame and every 240 after it: i = 239 gives report 1, i = 479
            // report 2.
            if (i % 240 == 239) {
                ++report;
                auto* spawner = gc_->trafficSpawner ? gc_->trafficSpawner->GetComponent<traffic::TrafficSpawner>() : nullptr;
                Say("driving at " + At2(car->transform().position()) + ", " + Fixed(controller->speed(), 0) + " km/h, gear " +
                    std::to_string(controller->currentGear()) + "; traffic around: " +
                    (spawner ? std::to_string(spawner->carCount()) + " cars, " + std::to_string(spawner->pedestrianCount()) +
                                   " walkers"
                             : std::string("none")));
                for (const auto& [at, name] : snaps)
                    if (at == report) Snap(name);
            }
        }
        // The loop tests done before each frame, so the outcome of the last frame is still to be
        // asked for.
        return done();
    }
    // Hides the base version so that the walker is whoever the controller has as its current
    // player at the time of the call.
    bool WalkTo(const std::string& path, float radius, float seconds = 40) {
        return DemoHands::WalkTo(gc_ ? gc_->currentPlayer.get() : nullptr, path, radius, seconds);
    }

    engine::ScratchDataFolder install_{"drive"};
    gameController* gc_ = nullptr;
};

}  // namespace

// Returns 0 when the mission was passed and every tap landed, 1 otherwise.
int RunDriveShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line) {
    line("");
    line("== Driving: the harbour drive ==");
    line("the main scene's driving mission; only the stick, the car's on-screen buttons and taps drive it.");
    Chapter chapter(outDir, line);
    return chapter.Run();
}

}  // namespace hallpass::app
