#pragma once
// The running level of the main scene's gameplay mode: it picks the selected player, puts it at
// the level's start point, and declares the outcome of a mission or a classic level (jingle,
// reward, next level opened, outcome panel; or the failure with its reason). The HUD's continue
// buttons come back here to offer the next mission, or the same one after a failure.
//
// It also switches the player between on foot and the selected character's vehicle. Getting in
// (a "DriveVehicle" stage trigger) and getting out (the vehicle at a "VehicleOut" volume) each
// play the player's door animation, whose two events turn the vehicle's door (child 7 → 0 → 0 → 1,
// its first child the place to stand) open and shut over 0.6 s each:
//
//   get in:   OpenDoorAnimation → DoorOpen (door opens, player parented to the vehicle)
//             → DoorClose (door shuts) → VehicleControlEnable
//   get out:  CloseDoorAnimation → DoorOpen (door opens, player let go) → ThirdPersonEnable
//             → DoorClose (door shuts)
//
// Each step runs once per get-in or get-out: a door event that comes twice, comes when no get-in
// or get-out is under way, or comes before its partner is kept from changing anything twice (an
// early DoorClose waits for the door to have opened). A vehicle without the door path is logged
// and cannot be entered. Once in, the player sits on the car's child "Seat", seen through the
// windows (a car without one carries it hidden beside the door); getting out puts it back at the
// place by the door it got in from.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/SingletonRef.h"

class LineDrawer;
namespace engine {
class Animator;
}
namespace minimap {
class MiniMap;
class MiniMapCompass;
}  // namespace minimap

class gameController : public engine::Component {
public:
    enum class failiures : int32_t {
        nothingJustFail = 0,
        timeFail = 1,
        healthFail = 2,
        crashFail = 3,
        drowned = 4,
    };

    static inline SingletonRef<gameController> instance;
    // True from a pass or a failure until all_static_zero.
    static inline bool GamePlayOver = false;
    // Set when an open-world mission ends; the first continue clears it.
    static inline bool pressOnlyOneTime = false;

    int32_t MODE_LEVELS = 1;
    int32_t currentLevel = 0;
    std::vector<engine::Ref<engine::GameObject>> players;
    std::vector<engine::Ref<engine::GameObject>> vehicle;
    int32_t currentPlayerIndex = 0;
    engine::Ref<engine::GameObject> currentPlayer;
    engine::Ref<engine::GameObject> currentVehicle;
    engine::Ref<engine::GameObject> thirdPersonCamera;
    engine::Ref<engine::GameObject> characterManagerObject;
    engine::Ref<engine::GameObject> vehicleCamera;
    engine::Ref<engine::GameObject> vehicleControls;
    engine::Ref<engine::GameObject> trafficSpawner;
    engine::Ref<minimap::MiniMap> minimap;
    engine::Ref<minimap::MiniMapCompass> minimapCompass;
    engine::Ref<engine::GameObject> miniMap;
    bool vehicleCheck = false;  // true while vehicle control is active
    std::vector<engine::Ref<engine::Transform>> playerDirectionPoint;
    std::vector<engine::Ref<engine::Transform>> vehicleDirectionPoint;
    engine::Ref<LineDrawer> lineDrawer;
    engine::Ref<engine::GameObject> lineRenderer;
    engine::Ref<engine::AudioSource> bgSound;
    engine::Ref<engine::AudioSource> finalSoundAS;
    std::vector<engine::AudioClip> soundsList;  // 0: failure, 1: success
    engine::Ref<engine::AudioSource> buttonSound;
    engine::Ref<engine::GameObject> failedPanel;
    engine::Ref<engine::GameObject> pauseBtn;
    engine::Ref<engine::GameObject> RateUS;
    engine::Ref<engine::Transform> levelsTransforms;  // child i - 1: start point of level i
    engine::Vector3 targetRotation1{0, 0, 0};    // the door's local rotation shut (Euler degrees)
    engine::Vector3 targetRotation2{0, -70, 0};  // ...and open

    // Where the player is between on foot and driving.
    enum class VehicleStage { OnFoot, GettingIn, InVehicle, GettingOut };
    static constexpr float kDoorSwingTime = 0.6f;

    void Awake() override;
    void Start() override;
    // Activates the character stored as selected ("SelectedPlayer") and takes its vehicle: at
    // creation, and again when gameplay mode begins, as the menu may have changed the choice.
    void SelectPlayer();

    // --- outcomes -----------------------------------------------------------------------------
    void LevelPassed();
    void delayLevelComplete(float time1);
    void LevelPassed_openWorld();
    void LevelFailed(failiures condition);
    engine::Routine delayGameOver(float time1, failiures conditon);
    void LevelFailed_openWorld();
    void resumeGameAfterMission();
    void resumeGameAfterMissionFailed();
    static void all_static_zero();
    void CallAllStaticZero() { all_static_zero(); }  // for scene bindings

    // --- the direction line, sounds, items ----------------------------------------------------
    // From the player's direction point to the current chunk's trigger.
    void RefforDirectionLine();
    // From the player's direction point to `end`.
    void AimDirectionLine(engine::Transform* end);
    void ShowDirectionLine(bool shown);
    void EnergyDrinks(int id);

    // --- the vehicle ----------------------------------------------------------------------------
    // Starts getting into `currentVehicle` (the stages' vehicle trigger); only from on foot.
    void OpenDoorAnimation();
    // Starts getting out (the vehicle reached a "VehicleOut" volume); only while driving.
    void CloseDoorAnimation();
    // The door events of the player's get-in and get-out animations.
    void DoorOpen();
    void DoorClose();
    void VehicleControlEnable();
    void ThirdPersonEnable();

    VehicleStage vehicleStage() const { return vehicleStage_; }
    bool playerInCar() const { return isPlayerIncar; }
    // True when `car` is one the player can get into: it holds the door path and the stand marker.
    static bool Enterable(const engine::GameObject& car);
    void soundLow();
    void recoverSound();
    void playButtonSound();
    void playFSound(int x);

private:
    friend struct gameControllerFields;
    engine::Routine StartRoutine();
    void StopCountdown();
    engine::Transform* PlayerDirectionPoint() const;
    engine::Transform* VehicleDirectionPoint() const;
    void AimDirectionLineFrom(engine::Transform* from);
    engine::Routine SwingDoor(bool open);
    engine::Routine BlinkVehicleControls();
    void DoorOpened();
    void DoorClosed();
    void TakeSeat(engine::GameObject& player, engine::GameObject& car);
    void SetVehicleCollisions(bool on);
    void ShowOnFootControls(bool shown);
    void ShowPauseButton(bool shown);

    engine::Ref<engine::Transform> door;
    engine::Ref<engine::Transform> doorPosition;
    engine::Ref<engine::Animator> playerAnimator;
    engine::Ref<engine::Transform> playerParent_;  // where the player belonged before it got in
    engine::Vector3 standInCar_{0, 0, 0};             // the place at the shut door, in the car's axes
    engine::Quaternion standTurnInCar_ = engine::kIdentity;
    bool isPlayerIncar = false;
    VehicleStage vehicleStage_ = VehicleStage::OnFoot;
    // This get-in's or get-out's door events so far: each is taken once.
    bool doorOpenTaken_ = false, doorCloseTaken_ = false;
    bool doorIsOpen_ = false;

    float soundVol = 1;
    int32_t selectionRead_ = 0;  // the stored selection the current player was picked by
    // A failure is on screen: the later reports of the same fall (the player's water trigger, the
    // portal's, the water volume's) find it and stop.
    static inline bool failureShown_ = false;
};

template <>
struct engine::EnumNames<gameController::failiures> {
    static constexpr std::array<std::pair<const char*, gameController::failiures>, 5> values{{
        {"nothingJustFail", gameController::failiures::nothingJustFail},
        {"timeFail", gameController::failiures::timeFail},
        {"healthFail", gameController::failiures::healthFail},
        {"crashFail", gameController::failiures::crashFail},
        {"drowned", gameController::failiures::drowned},
    }};
};
