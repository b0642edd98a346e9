#pragma once
// Inside the tween library: the record of one tween and the World subsystem that steps them.
// Not for callers; iTween.h is the surface.
#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/core/value.h"
#include "engine/core/world.h"
#include "engine/render/renderers.h"
#include "engine/ui/graphic.h"
#include "packages/tweens/Args.h"

namespace tweens::detail {

// What a tween changes, and how its value reaches the property.
enum class Prop : uint8_t { Position, Rotation, Scale, Color, Audio, Look, Value, Stab };
enum class Mode : uint8_t {
    To,     // from -> to, written as a whole
    Add,    // 0 -> amount, the change since the last step applied on top of whatever else moves it
    Path,   // along a curve through points
    Punch,  // an impulse about the start, applied as a change like Add
    Shake,  // random offsets about the start that shrink to nothing
};

struct CallbackBinding {
    std::string op;             // operation name sent as a message
    engine::ObjectRef target;   // receiver of the message
    bool targetGiven = false;   // an explicit "...target" that was destroyed sends nothing
    engine::Value params;
    Callback fn;
    bool set() const { return !op.empty() || fn; }
};

struct ColorTarget {
    engine::Ref<engine::Renderer> renderer;
    engine::Ref<engine::Graphic> graphic;
    engine::Color from, to;
};

// What a tween needs only when it begins, ends, calls back or changes more than a transform: kept
// apart so the stepping loop reads one short record per tween.
struct TweenDetail {
    const char* op = "";    // "moveTo"
    const char* kind = "";  // "move": a newer tween of the same kind on the object replaces it
    std::string name;
    uint64_t id = 0;
    float speed = 0;

    bool valuesReady = false;    // from/to already set when called ("from" operations, values)
    // The end as given: a whole vector or a transform, then axes over it.
    bool hasEnd = false;
    engine::Vector3 endVector{0};
    engine::Ref<engine::Transform> endTransform;
    bool axisGiven[3] = {false, false, false};
    engine::Vector3 axisValue{0};
    bool times = false;          // scaleBy: the amount multiplies

    // Path: the points as given, then the curve's control points.
    std::vector<engine::Vector3> path;
    bool moveToPath = true;

    // Turning while moving.
    bool orientToPath = false;
    bool hasLook = false;
    engine::Vector3 lookPoint{0};
    engine::Ref<engine::Transform> lookTransform;
    bool lookIsTransform = false;
    float lookTime = 0, lookAhead = 0.05f;
    int axis = -1;               // 0, 1, 2: turn about x, y or z alone

    // Colours, sound, value.
    std::vector<ColorTarget> colors;
    engine::Ref<engine::AudioSource> audio;
    engine::AudioClip clip;
    bool audioGiven[2] = {false, false};  // volume, pitch
    ArgKind valueKind = ArgKind::Float;

    CallbackBinding onStart, onUpdate, onComplete;
};

// One tween: what every step reads, then the rest.
struct Tween {
    engine::ObjectRef target;
    Prop prop = Prop::Position;
    Mode mode = Mode::To;
    EaseType ease = EaseType::easeOutExpo;
    LoopType loop = LoopType::none;
    bool dead = false;
    bool begun = false;          // the delay is over and the start values are taken
    bool reverse = false;        // the backward half of a pingPong
    bool realTime = false;
    bool isLocal = false;
    bool worldSpace = false;     // "space" World (Add, Punch, Shake)
    bool turns = false;          // orienttopath or looktarget: turn while moving
    bool updates = false;        // an onupdate to call each step
    float time = 1, delay = 0;
    float elapsed = 0;           // seconds into the current cycle
    engine::Vector4 from{0}, to{0}, applied{0};
    engine::Vector3 origin{0};   // start of a shake or a scale punch
    std::unique_ptr<TweenDetail> d = std::make_unique<TweenDetail>();
};

// The World's tweens. Stepped in AfterUpdate (after updates, delayed calls and routines).
class TweenSystem : public engine::Subsystem {
public:
    explicit TweenSystem(engine::World& world) : world_(world) {}
    static TweenSystem* Current();

    // Takes a checked tween: begins it (and, for time <= 0 without delay, completes it) now.
    void Add(Tween tween);
    void AfterUpdate() override;

    template <class Pred>
    void StopWhere(Pred pred) {
        for (auto& t : tweens_)
            if (!t.dead && pred(t)) t.dead = true;
        for (auto& t : incoming_)
            if (!t.dead && pred(t)) t.dead = true;
        for (Tween* t : beginning_)
            if (!t->dead && pred(*t)) t->dead = true;
        anyDead_ = true;
    }
    int CountWhere(const std::function<bool(const Tween&)>& pred) const;

private:
    // False once the tween is over (completed, stopped or its object gone).
    bool Step(Tween& t, float dt);
    bool Begin(Tween& t);
    void Apply(Tween& t, engine::GameObject& object, float p, float dt);
    void Turn(Tween& t, engine::GameObject& object, float e, float dt);
    void FireUpdate(Tween& t, float p);
    void CompleteCycle(Tween& t);
    bool Alive(const Tween& t) const;
    void Fire(Tween& t, CallbackBinding& cb, const TweenValue& value);
    void StopConflicts(const Tween& t);

    // The target through the world's handle table directly: the stepping loop's one lookup.
    engine::GameObject* TargetOf(const Tween& t) const;

    engine::World& world_;
    bool anyDead_ = false;  // some listed tween is over: compact after the step
    std::vector<Tween> tweens_;
    std::vector<Tween> incoming_;   // started while stepping; joined after the step
    std::vector<Tween*> beginning_;  // beginning inside Add, not listed yet: stops reach them too
    bool stepping_ = false;
    uint64_t nextId_ = 1;
};

// Shared by the operations and the stepping.
engine::Vector3 PathPoint(const std::vector<engine::Vector3>& controls, float t);
float PathLength(const std::vector<engine::Vector3>& controls);
std::vector<engine::Vector3> PathControls(const std::vector<engine::Vector3>& points);
// Each angle of `to` moved by whole turns to lie within 180 degrees of `from`.
engine::Vector3 ShortWay(const engine::Vector3& from, const engine::Vector3& to);

}  // namespace tweens::detail
