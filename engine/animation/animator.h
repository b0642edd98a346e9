#pragma once
// The animator: plays the states of its controller (animator_controller.h) on its object. Headless
// there is no pose, only the state machine: which state plays, how far through it is, the
// parameters, the events that call operations of the object's components, and the IK pass.
//
// Per frame, in the AfterUpdate phase (after Update, delayed calls and routines, before
// LateUpdate), in scaled time, every enabled animator on an active object:
//   1. advances its state by deltaTime × speed × the state's speed / the state's length
//      (normalized time keeps growing past 1; a looping state starts a new pass at each whole number);
//   2. fires the events whose time the advance reached or passed, in time order, exactly once per
//      pass of the state (a frame that jumps over an event still fires it; a looping state fires
//      it again on each pass). An event calls its operation on every component of the object that
//      has it (or on the named component type); an event without a receiver is logged. Events
//      stop when one of them changes the state, disables the animator or deactivates the object;
//   3. takes the first transition whose conditions hold (triggers it uses are reset); the new
//      state starts at normalized time 0, and its events at time 0 fire with the next advance;
//   4. with `ikPass` on: calls OnAnimatorIK(0) on the object's enabled components, then moves the
//      hand and foot bones (see `bones`) toward their IK goals by their weights.
// Play and the parameter setters act at once; a state changed by Play is seen by the next frame's
// transitions. Disabling keeps the state and the parameters: enabled again, it goes on from there.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

enum class HumanBodyBones {
    Hips, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot, Spine, Chest,
    Neck, Head, LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm, RightLowerArm,
    LeftHand, RightHand,
};

template <>
struct EnumNames<HumanBodyBones> {
    static constexpr std::array<std::pair<const char*, HumanBodyBones>, 19> values{{
        {"Hips", HumanBodyBones::Hips}, {"LeftUpperLeg", HumanBodyBones::LeftUpperLeg},
        {"RightUpperLeg", HumanBodyBones::RightUpperLeg}, {"LeftLowerLeg", HumanBodyBones::LeftLowerLeg},
        {"RightLowerLeg", HumanBodyBones::RightLowerLeg}, {"LeftFoot", HumanBodyBones::LeftFoot},
        {"RightFoot", HumanBodyBones::RightFoot}, {"Spine", HumanBodyBones::Spine}, {"Chest", HumanBodyBones::Chest},
        {"Neck", HumanBodyBones::Neck}, {"Head", HumanBodyBones::Head},
        {"LeftShoulder", HumanBodyBones::LeftShoulder}, {"RightShoulder", HumanBodyBones::RightShoulder},
        {"LeftUpperArm", HumanBodyBones::LeftUpperArm}, {"RightUpperArm", HumanBodyBones::RightUpperArm},
        {"LeftLowerArm", HumanBodyBones::LeftLowerArm}, {"RightLowerArm", HumanBodyBones::RightLowerArm},
        {"LeftHand", HumanBodyBones::LeftHand}, {"RightHand", HumanBodyBones::RightHand},
    }};
};

// A bone of the character: a descendant of the animator's object, by path of names ("Armature/Head").
struct AnimatorBoneDef {
    HumanBodyBones bone = HumanBodyBones::Head;
    std::string path;
    static void Describe(RecordFields<AnimatorBoneDef>& f) {
        f("bone", &AnimatorBoneDef::bone)("path", &AnimatorBoneDef::path);
    }
};

// The playing state of a layer. Only layer 0 exists.
struct AnimatorStateInfo {
    int shortNameHash = 0;  // StringToHash(state name)
    int fullPathHash = 0;   // StringToHash("Base Layer." + state name)
    float normalizedTime = 0;
    float length = 0;       // seconds, after overrides
    float speed = 1;
    bool loop = false;
    // True for the state's name or its full path ("Base Layer.walk").
    bool IsName(std::string_view name) const;
};

class Animator : public Component {
public:
    // --- settings (scene data) ----------------------------------------------------------------
    AnimatorController controller;
    AnimatorOverrideController overrideController;  // replaces state clips by clip name
    float speed = 1;     // playback speed of every state
    bool ikPass = false; // call OnAnimatorIK on the object's components each frame
    std::vector<AnimatorBoneDef> bones;

    // A stable id for a parameter or state name: equal names give equal ids, in every run.
    static int StringToHash(std::string_view name);

    // --- parameters (by name or by id); an unknown parameter or one of another type is logged once
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    // A trigger stays set until a transition uses it, or until reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    // --- states -------------------------------------------------------------------------------
    // Switches to the state at once, at `normalizedTime` (by default from the start, or not at all
    // when the state already plays); an unknown state is logged and ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, int stateHash) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Advances by `deltaTime` seconds now (the frame does this by itself for enabled animators).
    void Advance(float deltaTime);

    // --- inverse kinematics (meaningful inside OnAnimatorIK) ------------------------------------
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;

    // The bone's transform as named in `bones`; nullptr when the animator names no such bone or
    // its path leads nowhere.
    Transform* GetBoneTransform(HumanBodyBones bone) const;

    // Replaces the controller (and restarts from its default state with default parameters).
    void SetController(const AnimatorController& c);
    void SetOverrideController(const AnimatorOverrideController& o) { overrideController = o; }

    // Play's default time: start the state from 0 unless it already plays.
    static constexpr float kKeepTime = -1.0f;

    void OnEnable() override;

private:
    struct Param {
        int hash;
        AnimatorControllerParameterType type;
        float f;
        int i;
        bool b;  // bool and trigger
    };
    struct Condition {
        int param;  // index into params_
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
    };
    struct State {
        std::string name;
        int hash, fullHash;
        std::string clip;
        float baseLength;
        float speed;
        bool loop;
        std::vector<AnimationEventDef> events;  // sorted by time
    };

    void Build() const;
    void Ensure() const {
        if (!built_) Build();
    }
    Param* FindParam(int hash, AnimatorControllerParameterType type, std::string_view name) const;
    void Warn(int key, const std::string& what) const;  // once per key
    int FindState(int hash) const;
    void Enter(int state, float normalizedTime);
    float LengthOf(int state) const;
    void RefreshLengths() const {
        if (!(lengthsFor_ == overrideController) || overrideVersion_ != overrideController.version())
            RecomputeLengths();
    }
    void RecomputeLengths() const;
    void UpdateRate() const;
    void FireEvents(double from, double to, bool fresh);
    double NextEventAt(double t, bool inclusive) const;
    bool CallEvent(const AnimationEventDef& e);
    bool ConditionsHold(const Transition& t) const;
    void TakeTransitions();
    void RunIK();

    // Built from `controller` on first use.
    mutable bool built_ = false;
    mutable std::vector<Param> params_;
    mutable std::vector<State> states_;
    mutable std::vector<Transition> transitions_;
    mutable int current_ = -1;
    mutable double normalizedTime_ = 0;
    mutable bool fresh_ = true;  // the state has not advanced yet: events at time 0 are still due
    mutable double nextEvent_ = 0;  // normalized time of the next due event (infinity: none)
    mutable uint64_t stateSerial_ = 0;
    mutable std::vector<float> lengths_;  // per state, after overrides
    mutable double rate_ = 0;             // the current state's speed / its length
    mutable uint64_t overrideVersion_ = 0;
    mutable AnimatorOverrideController lengthsFor_;  // the override set `lengths_` was made with
    mutable std::vector<int> warned_;

    struct IKGoal {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0;
    };
    IKGoal ik_[4];

    friend class AnimationSystem;
    bool listed_ = false;  // in the World's list of animators
};

}  // namespace engine
