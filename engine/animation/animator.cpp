/*
 * Steps each listed animator once per frame: time moves forward, due events call component
 * operations, one transition may be taken, and bones may be pulled toward IK goals. The controller
 * definition is turned lazily into index-based tables by Build, which public entry points reach
 * through Ensure, so even const getters may build. Clip lengths and the playback rate are cached
 * and refreshed when the override set or its version differs. Event callbacks can re-enter the
 * animator, switch its state or disable it; stateSerial_ changes on Enter and Build so that
 * running loops notice and stop.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/log.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {

HALLPASS_COMPONENT(Animator, "Animator") {
    // SetTrigger and ResetTrigger are overloaded by name and by id, so the casts are needed to
    // pick the name versions for the operations.
    type.Field("controller", &Animator::controller)
        .Field("overrideController", &Animator::overrideController)
        .Field("speed", &Animator::speed)
        .Field("ikPass", &Animator::ikPass)
        .Field("bones", &Animator::bones)
        .Op("SetTrigger", static_cast<void (Animator::*)(std::string_view)>(&Animator::SetTrigger))
        .Op("ResetTrigger", static_cast<void (Animator::*)(std::string_view)>(&Animator::ResetTrigger));
}

// --- the frame's animation pass --------------------------------------------------------------------

// Every enabled animator of the World, advanced once per frame after the routines. The list holds
// weak refs: animators destroyed, disabled or deactivated drop out as the pass meets them, and
// animators enabled during the pass (by an event that copies a template, say) join the next one.
class AnimationSystem final : public Subsystem {
public:
    void AfterUpdate() override { Step(Time::deltaTime()); }

    void Add(Animator& a) {
        // An animator disabled and enabled again before the next pass is still in the list;
        // without this check it would be added twice and advance twice per frame.
        if (a.listed_) return;
        a.listed_ = true;
        list_.emplace_back(a);
    }

    void Step(float dt) {
        // The count is taken before any callback runs, so animators appended during the pass land
        // at index n or later and wait for the next one.
        const size_t n = list_.size();
        size_t kept = 0;
        for (size_t i = 0; i < n; ++i) {
            // A copy of the ref, not a reference into list_: Advance can enable other animators,
            // which appends to the vector and may move its storage.
            Ref<Animator> ref = list_[i];
            Animator* a = ref.get();
            if (!a) continue;
            if (!a->isActiveAndEnabled()) {
                // Clearing the flag lets the next OnEnable add the animator again; left set, it
                // would stay out of the list for good.
                a->listed_ = false;
                continue;
            }
            a->Advance(dt);
            // Compacts in place, with kept never above i. With A, B, C listed, B destroyed and D
            // joining during the pass, C moves to slot 1, D to slot 2, and the list shrinks to A,
            // C, D.
            list_[kept++] = ref;
        }
        // Keep the ones that joined during the pass.
        for (size_t i = n; i < list_.size(); ++i) list_[kept++] = list_[i];
        list_.resize(kept);
    }

private:
    std::vector<Ref<Animator>> list_;
};

namespace {
SubsystemRegistrar animationRegistrar{"animation", 20, [](World&) { return std::make_unique<AnimationSystem>(); }};
constexpr int kMaxPassesPerFrame = 64;  // a looping state shorter than a frame fires at most this many passes
}  // namespace

// --- ids -------------------------------------------------------------------------------------------

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a: stable across runs and builds, unlike std::hash
    // Reading bytes as unsigned keeps the result the same where plain char is signed. The product
    // wraps modulo 2^32, which the algorithm relies on.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // About half of the ids come out negative, so a negative id is valid and cannot serve as a
    // "none" marker.
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

// --- building from the controller ------------------------------------------------------------------

void Animator::SetController(const AnimatorController& c) {
    // A refused controller changes nothing: the old one goes on playing with its state and
    // parameters.
    if (auto error = AnimatorController::Check(c.def)) {
        Log::Error("Animator on '" + transform().Path() + "': controller refused: " + *error);
        return;
    }
    controller = c;
    // The rebuild waits for the next Ensure. Nothing else clears the flag, so assigning the
    // controller field directly after the first build leaves the built tables as they were.
    built_ = false;
}

// Discards parameter values, the playing state and the record of warnings given, and makes all
// tables anew. Indices and pointers into the old tables are invalid afterwards.
void Animator::Build() const {
    built_ = true;
    params_.clear();
    states_.clear();
    transitions_.clear();
    warned_.clear();
    const AnimatorControllerDef& def = controller.def;
    std::map<std::string, int, std::less<>> paramIndex, stateIndex;
    for (const auto& p : def.parameters) {
        paramIndex[p.name] = static_cast<int>(params_.size());
        params_.push_back({StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    for (const auto& s : def.states) {
        stateIndex[s.name] = static_cast<int>(states_.size());
        // A state without a clip name uses its own name as the clip, which is the key later looked
        // up in the override set.
        State st{s.name, StringToHash(s.name), StringToHash("Base Layer." + s.name), s.clip.empty() ? s.name : s.clip,
                 s.length, s.speed, s.loop, s.events};
        // NextEventAt takes the front event as the earliest of a pass, and FireEvents fires in
        // list order, so both need the sort. Being stable, it keeps events with equal times in the
        // order they were defined.
        std::stable_sort(st.events.begin(), st.events.end(),
                         [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
        states_.push_back(std::move(st));
    }
    // The definition was checked when it was read; anything that still does not resolve is left out.
    for (const auto& t : def.transitions) {
        auto to = stateIndex.find(t.to);
        auto from = stateIndex.find(t.from);
        if (to == stateIndex.end() || (!t.anyState && from == stateIndex.end())) continue;
        Transition tr{t.anyState ? -1 : from->second, to->second, {}, t.hasExitTime, t.exitTime};
        bool ok = true;
        for (const auto& c : t.conditions) {
            auto p = paramIndex.find(c.parameter);
            // One unresolved condition drops the whole transition. Keeping it with the remaining
            // conditions would let it be taken more easily than defined.
            if (p == paramIndex.end()) ok = false;
            else tr.conditions.push_back({p->second, c.mode, c.threshold});
        }
        if (ok) transitions_.push_back(std::move(tr));
    }
    current_ = -1;
    normalizedTime_ = 0;
    fresh_ = true;
    if (!states_.empty()) {
        auto d = stateIndex.find(def.defaultState);
        // An unknown default state falls back to the first one. With no states current_ stays -1,
        // which the advance and the state query treat as nothing playing.
        current_ = d == stateIndex.end() ? 0 : d->second;
    }
    nextEvent_ = NextEventAt(0, true);
    ++stateSerial_;
    lengths_.assign(states_.size(), 0);
    lengthsFor_ = {};
    // Forces the next RefreshLengths to recompute. The version is needed for this because an empty
    // lengthsFor_ equals an animator's unset override controller, whose version is 0.
    overrideVersion_ = ~uint64_t{0};
}

// Records the set and version first, then takes each state's length from its replacement clip, or
// from the controller when there is none. Normalized time is untouched: halfway through a 2 s clip
// replaced by a 3.5 s one stays halfway, at 1.75 s instead of 1 s.
void Animator::RecomputeLengths() const {
    lengthsFor_ = overrideController;
    overrideVersion_ = overrideController.version();
    for (size_t i = 0; i < states_.size(); ++i) {
        const AnimationClip replacement = overrideController.Get(states_[i].clip);
        lengths_[i] = replacement ? replacement.length() : states_[i].baseLength;
    }
    UpdateRate();
}

void Animator::UpdateRate() const {
    // Passes per second, before the animator's own speed: state speed 1 over a length of 2 s gives
    // 0.5. Needs lengths_ to be up to date for the current state.
    rate_ = current_ < 0 ? 0.0 : double(states_[current_].speed) / lengths_[current_];
}

float Animator::LengthOf(int state) const {
    RefreshLengths();
    return lengths_[state];
}

// --- parameters --------------------------------------------------------------------------------------

void Animator::Warn(int key, const std::string& what) const {
    // The key alone decides, so a parameter first reported as missing or of the wrong type is not
    // reported again until Build clears the list.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning("Animator on '" + transform().Path() + "': " + what);
}

// Finds by hash, then requires the type to match. The pointer leads into params_ and holds until
// the next Build; on null, setters do nothing and getters return false or 0.
Animator::Param* Animator::FindParam(int hash, AnimatorControllerParameterType type, std::string_view name) const {
    Ensure();
    auto label = [&] { return name.empty() ? "with id " + std::to_string(hash) : "'" + std::string(name) + "'"; };
    for (Param& p : params_) {
        if (p.hash != hash) continue;
        if (p.type == type) return &p;
        Warn(hash, "parameter " + label() + " is not a " +
                       std::string(EnumNames<AnimatorControllerParameterType>::values[int(type)].first));
        return nullptr;
    }
    Warn(hash, "parameter " + label() + " does not exist");
    return nullptr;
}

using PT = AnimatorControllerParameterType;

void Animator::SetBool(int id, bool v) {
    // The id versions pass an empty name, which makes a warning show the number instead.
    if (Param* p = FindParam(id, PT::Bool, {})) p->b = v;
}
void Animator::SetBool(std::string_view name, bool v) {
    if (Param* p = FindParam(StringToHash(name), PT::Bool, name)) p->b = v;
}
bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id, PT::Bool, {});
    return p && p->b;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(StringToHash(name), PT::Bool, name);
    return p && p->b;
}
void Animator::SetFloat(int id, float v) {
    if (Param* p = FindParam(id, PT::Float, {})) p->f = v;
}
void Animator::SetFloat(std::string_view name, float v) {
    if (Param* p = FindParam(StringToHash(name), PT::Float, name)) p->f = v;
}
float Animator::GetFloat(int id) const {
    const Param* p = FindParam(id, PT::Float, {});
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(StringToHash(name), PT::Float, name);
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(int id, int v) {
    if (Param* p = FindParam(id, PT::Int, {})) p->i = v;
}
void Animator::SetInteger(std::string_view name, int v) {
    if (Param* p = FindParam(StringToHash(name), PT::Int, name)) p->i = v;
}
int Animator::GetInteger(int id) const {
    const Param* p = FindParam(id, PT::Int, {});
    return p ? p->i : 0;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(StringToHash(name), PT::Int, name);
    return p ? p->i : 0;
}
void Animator::SetTrigger(int id) {
    // Triggers share the b field with bools; the type check keeps SetBool and GetBool from
    // reaching a trigger.
    if (Param* p = FindParam(id, PT::Trigger, {})) p->b = true;
}
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(StringToHash(name), PT::Trigger, name)) p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, PT::Trigger, {})) p->b = false;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(StringToHash(name), PT::Trigger, name)) p->b = false;
}

// --- states ------------------------------------------------------------------------------------------

int Animator::FindState(int hash) const {
    Ensure();
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].hash == hash || states_[i].fullHash == hash) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const { return layer == 0 && FindState(stateHash) >= 0; }

void Animator::Enter(int state, float normalizedTime) {
    current_ = state;
    normalizedTime_ = normalizedTime;
    fresh_ = true;
    ++stateSerial_;
    // Needs the state and time set above. Inclusive, so an event lying exactly at the start time
    // is still due.
    nextEvent_ = NextEventAt(normalizedTime_, true);
    RefreshLengths();
    // The refresh does nothing when the lengths are current, yet the rate still has to follow the
    // new state.
    UpdateRate();
}

// The normalized time of the first event of the current state at or after `t` (after it, unless
// `inclusive`), so that a frame without a due event costs one comparison.
double Animator::NextEventAt(double t, bool inclusive) const {
    double next = std::numeric_limits<double>::infinity();
    if (current_ < 0) return next;
    const State& s = states_[current_];
    if (s.events.empty()) return next;
    // Events repeat at pass + time in a looping state. With events at 0.25 and 0.75, t = 2.5 lies
    // in pass 2 and gives 2.75.
    const double pass = s.loop ? std::max(0.0, std::floor(t)) : 0.0;
    for (const AnimationEventDef& e : s.events) {
        const double at = pass + e.time;
        if (inclusive ? at >= t : at > t) next = std::min(next, at);
    }
    // Covers a pass whose events are all behind t: after 2.75 in that example, the next one is 2 +
    // 1 + 0.25 = 3.25. A state that does not loop gives infinity instead.
    if (s.loop) next = std::min(next, pass + 1 + s.events.front().time);
    return next;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (layer != -1 && layer != 0) {
        Log::Warning("Animator on '" + transform().Path() + "': there is no layer " + std::to_string(layer));
        return;
    }
    const int state = FindState(stateHash);
    if (state < 0) {
        Log::Warning("Animator on '" + transform().Path() + "': state with id " + std::to_string(stateHash) +
                     " could not be found");
        return;
    }
    // Any negative time means keep playing if this is already the state. An explicit 0 restarts
    // it, which also makes its events due again.
    if (normalizedTime < 0) {
        if (state == current_) return;
        normalizedTime = 0;
    }
    Enter(state, normalizedTime);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // Looked up here first so that the warning can show the name; the id version would know just
    // the number.
    if (FindState(StringToHash(stateName)) < 0) {
        Log::Warning("Animator on '" + transform().Path() + "': state '" + std::string(stateName) +
                     "' could not be found");
        return;
    }
    Play(StringToHash(stateName), layer, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    Ensure();
    AnimatorStateInfo info;
    if (layer != 0) {
        Log::Warning("Animator on '" + transform().Path() + "': there is no layer " + std::to_string(layer));
        return info;
    }
    if (current_ < 0) return info;
    const State& s = states_[current_];
    info.shortNameHash = s.hash;
    info.fullPathHash = s.fullHash;
    info.normalizedTime = static_cast<float>(normalizedTime_);
    info.length = LengthOf(current_);
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

// --- the advance ---------------------------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
    Ensure();
    if (current_ < 0) return;
    RefreshLengths();
    // Change in normalized time: 0.5 s at animator speed 1 and rate 0.5 gives 0.25. A negative
    // speed makes it run backwards.
    const double step = double(deltaTime) * speed * rate_;
    const uint64_t serial = stateSerial_;
    if (step > 0) {
        const double from = normalizedTime_;
        const bool fresh = fresh_;
        // Stored before events fire, so a callback reads the advanced time, and a Play made by the
        // callback is not overwritten afterwards.
        normalizedTime_ += step;
        fresh_ = false;
        if (nextEvent_ <= normalizedTime_) {
            FireEvents(from, normalizedTime_, fresh);
            // nextEvent_ may stay behind the current time here. The next advance then enters
            // FireEvents, which begins from that time, and nextEvent_ is recomputed after it.
            if (!isActiveAndEnabled()) return;
            // After a state change Enter has already set nextEvent_; an exclusive search here
            // would skip an event at the new state's start.
            if (serial == stateSerial_) nextEvent_ = NextEventAt(normalizedTime_, false);
        }
    } else if (step < 0) {
        normalizedTime_ = std::max(0.0, normalizedTime_ + step);  // backwards: no events
        nextEvent_ = NextEventAt(normalizedTime_, false);
    }
    // A state entered by an event callback is not left in the same advance. A zero step still gets
    // here, so transitions can be taken while time stands still.
    if (serial == stateSerial_) TakeTransitions();
    if (ikPass && isActiveAndEnabled()) RunIK();
}

// Covers the range after from up to and including to; a fresh state includes from as well. Looping
// with an event at 0.25, going from 0.9 to 2.3 visits passes 0 to 2 and fires at 1.25 and 2.25.
void Animator::FireEvents(double from, double to, bool fresh) {
    const int state = current_;
    if (states_[state].events.empty()) return;
    const uint64_t serial = stateSerial_;
    const bool loop = states_[state].loop;
    const double firstPass = loop ? std::max(0.0, std::floor(from)) : 0.0;
    // Bounds the work of one huge step: from pass 0 to time 100, the last pass visited is 63, and
    // events of later passes are dropped.
    const double lastPass = loop ? std::min(std::floor(to), firstPass + kMaxPassesPerFrame - 1) : 0.0;
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (size_t i = 0; i < states_[state].events.size(); ++i) {
            const double at = pass + states_[state].events[i].time;
            const bool reached = fresh ? at >= from : at > from;
            if (!reached || at > to) continue;
            const AnimationEventDef e = states_[state].events[i];  // the call may rebuild the list
            CallEvent(e);
            // Must come before the loop touches states_[state] again, since a rebuild during the
            // call can make that index invalid.
            if (serial != stateSerial_ || !isActiveAndEnabled()) return;
        }
    }
}

bool Animator::CallEvent(const AnimationEventDef& e) {
    GameObject& object = gameObject();
    const uint64_t serial = stateSerial_;
    bool received = false;
    // The size and element are read anew each time round because a called operation may add or
    // remove components.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (!e.component.empty() && c.type().name != e.component) continue;
        if (!c.type().FindOp(e.op)) continue;
        received = true;
        c.type().Call(c, e.op, e.arg);
        if (serial != stateSerial_ || !isActiveAndEnabled()) break;
    }
    // Reached with nothing received only when no operation was called, so current_ is still the
    // state that owns the event.
    if (!received)
        Log::Error("AnimationEvent '" + e.op + "' of state '" + states_[current_].name + "' on '" +
                   transform().Path() + "' has no receiver" +
                   (e.component.empty() ? std::string() : " (" + e.component + ")"));
    return received;
}

bool Animator::ConditionsHold(const Transition& t) const {
    // Compares the total normalized time, not the part within a pass: a looping state at 1.2 meets
    // an exit time of 0.9.
    if (t.hasExitTime && normalizedTime_ < t.exitTime) return false;
    for (const Condition& c : t.conditions) {
        const Param& p = params_[c.param];
        const float value = p.type == PT::Int ? static_cast<float>(p.i) : p.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = p.b; break;
            case AnimatorConditionMode::IfNot: holds = !p.b; break;
            case AnimatorConditionMode::Greater: holds = value > c.threshold; break;
            case AnimatorConditionMode::Less: holds = value < c.threshold; break;
            // Integers are compared as integers, with the threshold rounded to the nearest one, so
            // 2.0 matches 2.
            case AnimatorConditionMode::Equals: holds = p.i == static_cast<int>(std::lround(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: holds = p.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TakeTransitions() {
    const Transition* taken = nullptr;
    for (const Transition& t : transitions_) {
        // Any-state transitions go before the state's own, in definition order. Skipping those
        // into the current state keeps a condition that stays true from restarting it on each
        // advance.
        if (t.from == -1 && t.to != current_ && ConditionsHold(t)) {
            taken = &t;
            break;
        }
    }
    if (!taken) {
        for (const Transition& t : transitions_) {
            if (t.from == current_ && ConditionsHold(t)) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken) return;
    // Consumes the triggers of the taken transition alone; others remain set for later advances.
    for (const Condition& c : taken->conditions)
        if (params_[c.param].type == PT::Trigger) params_[c.param].b = false;
    // Time past the exit point is not carried over: leaving at 1.1 still starts the next state at
    // 0.
    Enter(taken->to, 0);
}

// --- inverse kinematics ----------------------------------------------------------------------------------

void Animator::RunIK() {
    // Callbacks run first so that the goals they set are applied in the same frame. Goals and
    // weights are not cleared afterwards and hold until set again.
    GameObject& object = gameObject();
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (!c.isActiveAndEnabled()) continue;
        c.OnAnimatorIK(0);
        if (!isActiveAndEnabled()) return;
    }
    // Must keep the order of AvatarIKGoal, whose values index ik_.
    static constexpr HumanBodyBones kGoalBones[4] = {HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot,
                                                     HumanBodyBones::LeftHand, HumanBodyBones::RightHand};
    for (int g = 0; g < 4; ++g) {
        const IKGoal& goal = ik_[g];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        Transform* bone = GetBoneTransform(kGoalBones[g]);
        if (!bone) continue;
        // Blends from the bone's present position: at x = 0 with the goal at 4 and weight 0.25, it
        // moves to 1.
        if (goal.positionWeight > 0)
            bone->SetPosition(glm::mix(bone->position(), goal.position, std::min(goal.positionWeight, 1.0f)));
        if (goal.rotationWeight > 0)
            bone->SetRotation(glm::slerp(bone->rotation(), goal.rotation, std::min(goal.rotationWeight, 1.0f)));
    }
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) { ik_[int(goal)].position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { ik_[int(goal)].rotation = rotation; }
// Clamped to 0..1 so that the blend cannot pass the goal or move away from it.
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w) { ik_[int(goal)].positionWeight = Clamp01(w); }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float w) { ik_[int(goal)].rotationWeight = Clamp01(w); }
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const { return ik_[int(goal)].position; }
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const { return ik_[int(goal)].rotation; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[int(goal)].positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[int(goal)].rotationWeight; }

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    // The first entry for the bone decides, even when its path leads nowhere. A bone that is not
    // listed returns null without a warning.
    for (const AnimatorBoneDef& b : bones) {
        if (b.bone != bone) continue;
        Transform* t = transform().Find(b.path);
        // The prefix gives the warning a different key text from a parameter with the same name as
        // the path.
        if (!t) Warn(StringToHash("bone:" + b.path), "bone path '" + b.path + "' leads to no child");
        return t;
    }
    return nullptr;
}

void Animator::OnEnable() {
    // There is no matching removal on disable: the pass drops the animator when it meets it.
    // Without the system, time moves only through direct Advance calls.
    if (auto* system = World::Current().GetSubsystem<AnimationSystem>()) system->Add(*this);
}

}  // namespace engine
