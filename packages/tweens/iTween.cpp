/*
 * Turns a table of named arguments into a tween and hands it to the running system, or refuses it
 * with one logged message. Each operation builds a Reader, calls CheckKeys first because the later
 * reads rely on the kinds it has verified, fills a Tween, and passes it to Launch. "From"
 * operations also move the property to its given start at once. The Update operations launch
 * nothing: they take one step towards the goal on each call and are meant to be called every
 * frame. Run reaches the same public functions through a table of names, and Stop and Count work
 * on the system's tweens.
 */
#include "packages/tweens/iTween.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "packages/tweens/TweenSystem.h"

namespace tweens {

namespace {

using detail::Mode;
using detail::Prop;
using detail::Tween;
using detail::TweenSystem;
using engine::GameObject;
using engine::Vector3;
using engine::Vector4;

// One bit per kind, so a set of kinds fits in a uint32_t; this holds as long as the enum has no
// value above 31.
constexpr uint32_t Bit(ArgKind k) { return 1u << static_cast<int>(k); }
// The three kinds that Reader::Number converts to float.
constexpr uint32_t kNumber = Bit(ArgKind::Int) | Bit(ArgKind::Float) | Bit(ArgKind::Double);
// Must match the chain of tests in ReadCallback: a kind allowed here without a branch there would
// end in its last std::get, which throws on a mismatch. Double is not accepted.
constexpr uint32_t kParams = Bit(ArgKind::Int) | Bit(ArgKind::Float) | Bit(ArgKind::String) | Bit(ArgKind::Bool) |
                             Bit(ArgKind::GameObject) | Bit(ArgKind::Object);
// Code that reads a place tests for Vector3 and takes anything else to be a Transform, so widening
// this set means changing End and Look.
constexpr uint32_t kPlace = Bit(ArgKind::Vector3) | Bit(ArgKind::Transform);
// The kinds that `pack` in ValueTo can store. Int is not one of them, so a whole number passed as
// "from" or "to" is refused.
constexpr uint32_t kValue = Bit(ArgKind::Float) | Bit(ArgKind::Double) | Bit(ArgKind::Vector3) | Bit(ArgKind::Vector2) |
                            Bit(ArgKind::Color) | Bit(ArgKind::Rect);
// A name is sent as a message; a Callback is called directly.
constexpr uint32_t kCallback = Bit(ArgKind::String) | Bit(ArgKind::Callback);

// Every key the library knows and the kinds it takes. "amount" is a number for fades and a vector
// elsewhere; the operation checks which.
struct KeyKinds {
    std::string_view key;
    uint32_t kinds;
};
// A key must appear both here and in the operation's own list; missing from either, it is reported
// as unknown. Keys are compared exactly, case included.
constexpr KeyKinds kKeys[] = {
    {"name", Bit(ArgKind::String)}, {"time", kNumber}, {"speed", kNumber}, {"delay", kNumber},
    {"easetype", Bit(ArgKind::EaseType) | Bit(ArgKind::String)}, {"looptype", Bit(ArgKind::LoopType) | Bit(ArgKind::String)},
    {"onstart", kCallback}, {"onstarttarget", Bit(ArgKind::GameObject)}, {"onstartparams", kParams},
    {"onupdate", kCallback}, {"onupdatetarget", Bit(ArgKind::GameObject)}, {"onupdateparams", kParams},
    {"oncomplete", kCallback}, {"oncompletetarget", Bit(ArgKind::GameObject)}, {"oncompleteparams", kParams},
    {"ignoretimescale", Bit(ArgKind::Bool)},
    {"audiosource", Bit(ArgKind::AudioSource)}, {"audioclip", Bit(ArgKind::AudioClip)}, {"volume", kNumber}, {"pitch", kNumber},
    {"color", Bit(ArgKind::Color)}, {"r", kNumber}, {"g", kNumber}, {"b", kNumber}, {"a", kNumber}, {"alpha", kNumber},
    {"namedcolorvalue", Bit(ArgKind::NamedValueColor) | Bit(ArgKind::String)}, {"includechildren", Bit(ArgKind::Bool)},
    {"looktarget", kPlace}, {"axis", Bit(ArgKind::String)}, {"looktime", kNumber}, {"lookahead", kNumber},
    {"position", kPlace}, {"rotation", kPlace}, {"scale", kPlace}, {"x", kNumber}, {"y", kNumber}, {"z", kNumber},
    {"amount", kNumber | Bit(ArgKind::Vector3)}, {"path", Bit(ArgKind::Vector3Array) | Bit(ArgKind::TransformArray)},
    {"movetopath", Bit(ArgKind::Bool)}, {"orienttopath", Bit(ArgKind::Bool)}, {"islocal", Bit(ArgKind::Bool)},
    {"space", Bit(ArgKind::Space)}, {"from", kValue}, {"to", kValue},
};

// Split at single spaces by InList. Stab does not use this list, as it has no duration, easing or
// loop.
constexpr const char* kTimed =
    "name time speed delay easetype looptype ignoretimescale onstart onstarttarget onstartparams onupdate "
    "onupdatetarget onupdateparams oncomplete oncompletetarget oncompleteparams";

// Writes the kinds as a phrase for error messages, in the form "A, B or C". The loop stops at
// Callback, so it counts on that being the last kind in the enum.
std::string KindsText(uint32_t kinds) {
    std::vector<std::string> names;
    for (int k = 0; k <= static_cast<int>(ArgKind::Callback); ++k)
        if (kinds & (1u << k)) names.emplace_back(ArgKindName(static_cast<ArgKind>(k)));
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += i + 1 == names.size() ? " or " : ", ";
        out += names[i];
    }
    return out;
}

// Compares whole words, so "x" is not found inside "axis". A plain substring search would let
// wrong keys through.
bool InList(std::string_view key, std::string_view list) {
    size_t pos = 0;
    while (pos < list.size()) {
        size_t end = list.find(' ', pos);
        if (end == std::string_view::npos) end = list.size();
        if (list.substr(pos, end - pos) == key) return true;
        // Steps over the space; after the last word this goes past the end and stops the loop.
        pos = end + 1;
    }
    return false;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Reads one operation's table, checking every key as it goes; the first fault is logged and
// refuses the tween.
class Reader {
public:
    // The name is picked up before any check so that even the first error can show it. A "name" of
    // the wrong kind is passed over here and refused by CheckKeys.
    Reader(const char* op, GameObject* target, const Args& args) : op_(op), target_(target), args_(args) {
        if (const auto* n = args.Find("name"); n && std::holds_alternative<std::string>(*n)) name_ = std::get<std::string>(*n);
    }

    bool ok() const { return ok_; }
    const std::string& name() const { return name_; }

    // Logs only the first fault and returns false each time, so callers can write `return
    // Fail(...)`. A fault reads like: iTween: moveTo "open" on 'Door': "speed" must be above 0;
    // the tween does not start.
    bool Fail(const std::string& message) {
        if (ok_) {
            std::string who = std::string("iTween: ") + op_;
            if (!name_.empty()) who += " \"" + name_ + "\"";
            who += target_ ? " on '" + target_->name() + "'" : std::string(" with no target object");
            engine::Log::Error(who + ": " + message + "; the tween does not start");
        }
        ok_ = false;
        return false;
    }

    // Every key must be one this operation takes, of a kind it takes, and finite.
    bool CheckKeys(const std::string& allowed) {
        // Tested first because the operations use the target without checking it again.
        if (!target_) return Fail("the target object is missing or destroyed");
        // After this loop a present key is known to hold one of its listed kinds, which the
        // unguarded std::get calls further down depend on.
        for (const auto& [key, value] : args_.entries()) {
            const KeyKinds* known = nullptr;
            for (const auto& k : kKeys) {
                if (key == k.key) {
                    known = &k;
                    break;
                }
            }
            if (!known || !InList(key, allowed)) return Fail("unknown argument \"" + key + "\"");
            if (!(known->kinds & Bit(KindOf(value))))
                return Fail("\"" + key + "\" takes " + KindsText(known->kinds) + ", not " + ArgKindName(KindOf(value)));
            // Stops NaN and infinity here, before arithmetic can spread them into the object's
            // transform or colour.
            if (!FiniteValue(value)) return Fail("\"" + key + "\" is not a finite number");
        }
        return true;
    }

    bool Has(const char* key) const { return args_.Has(key); }
    const ArgValue* Find(const char* key) const { return args_.Find(key); }

    // Gives nothing both for a missing key and for a kind that is not a number, such as an
    // "amount" holding a vector.
    std::optional<float> Number(const char* key) const {
        const ArgValue* v = args_.Find(key);
        if (!v) return std::nullopt;
        if (auto* f = std::get_if<float>(v)) return *f;
        if (auto* d = std::get_if<double>(v)) return static_cast<float>(*d);
        if (auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
        return std::nullopt;
    }
    float Number(const char* key, float fallback) const { return Number(key).value_or(fallback); }
    bool Bool(const char* key, bool fallback) const {
        const ArgValue* v = args_.Find(key);
        // std::get throws on another kind, so CheckKeys must have accepted the table first.
        return v ? std::get<bool>(*v) : fallback;
    }
    // "amount" as a vector, refusing a plain number.
    bool AmountVector(Vector3& out) {
        const ArgValue* v = args_.Find("amount");
        // Leaves `out` as the caller set it, which lets Scale start from 1 for one operation and 0
        // for another.
        if (!v) return true;
        if (!std::holds_alternative<Vector3>(*v))
            return Fail(std::string("\"amount\" takes Vector3 here, not ") + ArgKindName(KindOf(*v)));
        out = std::get<Vector3>(*v);
        return true;
    }

    // Timing, easing, looping and callbacks: the part every timed tween shares.
    bool Timing(Tween& t) {
        // Stores the pointer, not a copy, so the operation name must outlive the tween; the
        // callers here pass string literals.
        t.d->op = op_;
        t.d->name = name_;
        t.target = target_;
        // One second unless told otherwise. If a speed is also given, Begin replaces this time
        // with distance divided by speed.
        t.time = Number("time", 1.0f);
        t.delay = Number("delay", 0.0f);
        if (t.delay < 0) return Fail("\"delay\" cannot be negative");
        if (auto s = Number("speed")) {
            if (*s <= 0) return Fail("\"speed\" must be above 0");
            t.d->speed = *s;
        }
        if (const ArgValue* e = args_.Find("easetype")) {
            // Accepts either the enum value or its name; since CheckKeys let only those two kinds
            // in, the other branch can read a string without testing.
            if (auto* type = std::get_if<EaseType>(e)) {
                t.ease = *type;
            } else {
                auto parsed = EaseTypeFromName(std::get<std::string>(*e));
                if (!parsed) return Fail("\"easetype\" names no ease type: '" + std::get<std::string>(*e) + "'");
                t.ease = *parsed;
            }
        }
        if (const ArgValue* l = args_.Find("looptype")) {
            if (auto* type = std::get_if<LoopType>(l)) {
                t.loop = *type;
            } else {
                auto parsed = LoopTypeFromName(std::get<std::string>(*l));
                if (!parsed) return Fail("\"looptype\" names no loop type: '" + std::get<std::string>(*l) + "'");
                t.loop = *parsed;
            }
        }
        // A cycle without length would complete again on every step. A speed is accepted in place
        // of a time because the duration is only known when the tween begins.
        if (t.loop != LoopType::none && t.time <= 0 && t.d->speed <= 0)
            return Fail("a looping tween needs a \"time\" above 0");
        t.realTime = Bool("ignoretimescale", false);
        ReadCallback("onstart", t.d->onStart);
        ReadCallback("onupdate", t.d->onUpdate);
        ReadCallback("oncomplete", t.d->onComplete);
        // Kept in the short record so that Step can skip the update call without reading the
        // detail.
        t.updates = t.d->onUpdate.set();
        // Still needed at the end: a fault recorded earlier makes the whole read fail.
        return ok_;
    }

    // "x", "y", "z" over the whole vector named `whole` (a vector or a transform).
    void End(Tween& t, const char* whole) {
        // Returns nothing, so a destroyed transform shows only in ok(). Callers must look at that,
        // or go through Launch, before acting on the values.
        if (const ArgValue* v = args_.Find(whole)) {
            if (auto* vec = std::get_if<Vector3>(v)) {
                t.d->hasEnd = true;
                t.d->endVector = *vec;
            } else {
                t.d->endTransform = std::get<engine::Ref<engine::Transform>>(*v);
                if (!t.d->endTransform) Fail("\"" + std::string(whole) + "\" names a destroyed transform");
            }
        }
        Axes(t);
    }
    // Axes are stored apart from the whole vector so they can be laid over a value not known yet.
    // A moveTo with only "y" = 3 keeps the x and z the object has when the tween begins.
    void Axes(Tween& t) {
        const char* names[] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i) {
            if (auto n = Number(names[i])) {
                t.d->axisGiven[i] = true;
                t.d->axisValue[i] = *n;
            }
        }
    }
    // An amount: "amount" then axes over it.
    bool Amount(Vector3& out) {
        // Axes not mentioned add nothing. An amount of (1, 2, 3) together with "y" = 5 gives (1,
        // 5, 3).
        out = Vector3(0);
        if (!AmountVector(out)) return false;
        const char* names[] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i)
            if (auto n = Number(names[i])) out[i] = *n;
        return true;
    }

    // Without the key the axis stays at -1, which leaves all three free to turn. Only lower-case
    // letters are accepted.
    bool Axis(Tween& t) {
        const ArgValue* v = args_.Find("axis");
        if (!v) return true;
        const std::string& a = std::get<std::string>(*v);
        if (a == "x") t.d->axis = 0;
        else if (a == "y") t.d->axis = 1;
        else if (a == "z") t.d->axis = 2;
        else return Fail("\"axis\" is 'x', 'y' or 'z', not '" + a + "'");
        return true;
    }

    bool Look(Tween& t) {
        if (const ArgValue* v = args_.Find("looktarget")) {
            t.d->hasLook = true;
            if (auto* p = std::get_if<Vector3>(v)) {
                t.d->lookPoint = *p;
            } else {
                // Remembered separately from the reference so that Turn can tell a target
                // destroyed later from a fixed point.
                t.d->lookIsTransform = true;
                t.d->lookTransform = std::get<engine::Ref<engine::Transform>>(*v);
                if (!t.d->lookTransform) return Fail("\"looktarget\" names a destroyed transform");
            }
        }
        t.d->lookTime = Number("looktime", 0.0f);
        // A share of the whole path, not a distance: 0.05 looks 5% of the way further on.
        t.d->lookAhead = Number("lookahead", 0.05f);
        t.d->orientToPath = Bool("orienttopath", false);
        // Makes Step go through Apply, which does the turning, in place of its direct position
        // write.
        t.turns = t.d->hasLook || t.d->orientToPath;
        return Axis(t);
    }

    // The colour-bearing parts of the target (and of its children unless "includechildren" is off).
    bool ColorTargets(Tween& t) {
        // The name is only checked for spelling; nothing is stored, so it does not change which
        // colour is tweened.
        if (const ArgValue* v = args_.Find("namedcolorvalue"); v && std::holds_alternative<std::string>(*v)) {
            if (!NamedValueColorFromName(std::get<std::string>(*v)))
                return Fail("\"namedcolorvalue\" names no colour property: '" + std::get<std::string>(*v) + "'");
        }
        const bool children = Bool("includechildren", true);
        auto renderers = children ? target_->GetComponentsInChildren<engine::Renderer>(true)
                                  : target_->GetComponents<engine::Renderer>();
        auto graphics = children ? target_->GetComponentsInChildren<engine::Graphic>(true)
                                 : target_->GetComponents<engine::Graphic>();
        // Each entry holds one part, a renderer or a graphic, with its colour now as the start.
        // The end is left for the caller to fill.
        for (auto* r : renderers) t.d->colors.push_back({r, nullptr, r->color, {}});
        for (auto* g : graphics) t.d->colors.push_back({nullptr, g, g->color, {}});
        if (t.d->colors.empty()) return Fail("the object has no renderer or UI graphic to colour");
        return true;
    }

    // Uses the given source, or the one on the target. A given source may sit on another object,
    // but the tween still lives and dies with its target.
    bool AudioSourceOf(Tween& t) {
        if (const ArgValue* v = args_.Find("audiosource")) {
            t.d->audio = std::get<engine::Ref<engine::AudioSource>>(*v);
            if (!t.d->audio) return Fail("\"audiosource\" names a destroyed audio source");
        } else {
            t.d->audio = target_->GetComponent<engine::AudioSource>();
            if (!t.d->audio) return Fail("the object has no AudioSource and no \"audiosource\" was given");
        }
        // Volume waits in to.x and pitch in to.y, with flags for which were given; Begin or the
        // From branch fills in the other from the source.
        if (auto v = Number("volume")) t.to.x = *v, t.d->audioGiven[0] = true;
        if (auto p = Number("pitch")) t.to.y = *p, t.d->audioGiven[1] = true;
        return true;
    }

    const char* op() const { return op_; }
    GameObject* target() const { return target_; }

private:
    // Kinds that hold no floating-point number pass, as do transforms, whose positions are read
    // later.
    static bool FiniteValue(const ArgValue& v) {
        if (auto* f = std::get_if<float>(&v)) return std::isfinite(*f);
        if (auto* d = std::get_if<double>(&v)) return std::isfinite(*d);
        if (auto* p = std::get_if<Vector3>(&v)) return Finite(*p);
        if (auto* p = std::get_if<engine::Vector2>(&v)) return std::isfinite(p->x) && std::isfinite(p->y);
        if (auto* c = std::get_if<engine::Color>(&v))
            return std::isfinite(c->r) && std::isfinite(c->g) && std::isfinite(c->b) && std::isfinite(c->a);
        if (auto* r = std::get_if<engine::Rect>(&v))
            return std::isfinite(r->x) && std::isfinite(r->y) && std::isfinite(r->width) && std::isfinite(r->height);
        if (auto* path = std::get_if<std::vector<Vector3>>(&v))
            return std::all_of(path->begin(), path->end(), Finite);
        return true;
    }

    void ReadCallback(const std::string& base, detail::CallbackBinding& cb) {
        if (const ArgValue* v = args_.Find(base)) {
            if (auto* s = std::get_if<std::string>(v)) cb.op = *s;
            else cb.fn = std::get<Callback>(*v);
        }
        if (const ArgValue* v = args_.Find(base + "target")) {
            // The flag outlasts the object: if the receiver is destroyed later, Fire sends nothing
            // instead of falling back to the tweened object.
            cb.target = std::get<engine::ObjectRef>(*v);
            cb.targetGiven = true;
        }
        if (const ArgValue* v = args_.Find(base + "params")) {
            // The order follows kParams; what remains after these tests is an engine::Value, taken
            // over whole.
            if (auto* i = std::get_if<int>(v)) cb.params = *i;
            else if (auto* f = std::get_if<float>(v)) cb.params = *f;
            else if (auto* s = std::get_if<std::string>(v)) cb.params = *s;
            else if (auto* b = std::get_if<bool>(v)) cb.params = *b;
            else if (auto* o = std::get_if<engine::ObjectRef>(v)) cb.params = *o;
            else cb.params = std::get<engine::Value>(*v);
        }
    }

    // Shown in messages and handed to the tween by Timing.
    const char* op_;
    GameObject* target_;
    // A reference to the caller's table, so a Reader must not outlive the call it serves.
    const Args& args_;
    std::string name_;
    // Once false it stays false, so later successful reads cannot hide an earlier fault.
    bool ok_ = true;
};

// The common last step of the timed operations. True means the tween was accepted; with no delay
// it has then already begun, fired onstart and perhaps finished.
bool Launch(Reader& r, Tween t) {
    // Catches faults from methods that return nothing, such as a destroyed transform found by End.
    if (!r.ok()) return false;
    TweenSystem* system = TweenSystem::Current();
    if (!system) return r.Fail("no world is running");
    system->Add(std::move(t));
    return true;
}

std::string Keys(const char* own) { return std::string(kTimed) + " " + own; }

// --- the operation families -------------------------------------------------------------------

enum class Variant { To, From, Add, By };

// Add and By do the same here and differ only in the operation name shown in messages.
bool Move(const char* op, GameObject* target, const Args& args, Variant v) {
    Reader r(op, target, args);
    const bool to = v == Variant::To || v == Variant::From;
    std::string keys = Keys("orienttopath looktarget looktime lookahead axis x y z");
    // The leading space matters: without it the last key, "z", would run into the next word and
    // neither would be recognised.
    keys += to ? " position islocal" : " amount space";
    if (v == Variant::To) keys += " path movetopath";
    if (!r.CheckKeys(keys)) return false;
    Tween t;
    t.d->kind = "move";
    t.prop = Prop::Position;
    if (!r.Timing(t) || !r.Look(t)) return false;
    if (to) {
        // Read before the path, because it decides which position is taken from each transform.
        t.isLocal = r.Bool("islocal", false);
        if (const ArgValue* p = r.Find("path")) {
            t.mode = Mode::Path;
            t.d->moveToPath = r.Bool("movetopath", true);
            if (auto* points = std::get_if<std::vector<Vector3>>(p)) {
                t.d->path = *points;
            } else {
                for (const auto& tr : std::get<std::vector<engine::Ref<engine::Transform>>>(*p)) {
                    if (!tr) return r.Fail("\"path\" names a destroyed transform");
                    // Positions are copied now, so transforms that move later do not bend the
                    // path.
                    t.d->path.push_back(t.isLocal ? tr->localPosition() : tr->position());
                }
            }
            // PathControls mirrors each end from its neighbour and reads two points without
            // checking. The object's own position, added for "movetopath", does not count towards
            // the two.
            if (t.d->path.size() < 2)
                return r.Fail("\"path\" needs at least two points, got " + std::to_string(t.d->path.size()));
        } else {
            r.End(t, "position");
        }
        // The ok() test keeps an object from jumping for a tween that is about to be refused.
        if (v == Variant::From && r.ok()) {
            // Jump to the given place now and come back to where the object is.
            engine::Transform& tr = target->transform();
            const Vector3 here = t.isLocal ? tr.localPosition() : tr.position();
            Vector3 start = here;
            // Same precedence as when a tween begins: transform, then vector, then single axes on
            // top.
            if (auto* e = t.d->endTransform.get()) start = t.isLocal ? e->localPosition() : e->position();
            else if (t.d->hasEnd) start = t.d->endVector;
            for (int i = 0; i < 3; ++i)
                if (t.d->axisGiven[i]) start[i] = t.d->axisValue[i];
            // Happens at once even if a delay was given; only the way back waits.
            if (t.isLocal) tr.SetLocalPosition(start);
            else tr.SetPosition(start);
            t.from = Vector4(start, 0);
            t.to = Vector4(here, 0);
            // Tells Begin to keep these values. Otherwise it would read the position just set and
            // aim for the same place.
            t.d->valuesReady = true;
        }
    } else {
        Vector3 amount;
        if (!r.Amount(amount)) return false;
        t.mode = Mode::Add;
        // Without "space" the amount is taken in the object's own frame.
        t.worldSpace = args.Has("space") && std::get<Space>(*args.Find("space")) == Space::World;
        t.from = Vector4(0);
        t.to = Vector4(amount, 0);
        t.d->valuesReady = true;
    }
    return Launch(r, std::move(t));
}

// Works like Move for the To and From forms, but in Euler angles, and takes no path or look
// target.
bool Rotate(const char* op, GameObject* target, const Args& args, Variant v) {
    Reader r(op, target, args);
    const bool to = v == Variant::To || v == Variant::From;
    if (!r.CheckKeys(Keys(to ? "rotation islocal x y z" : "amount space x y z"))) return false;
    Tween t;
    t.d->kind = "rotate";
    t.prop = Prop::Rotation;
    if (!r.Timing(t)) return false;
    if (to) {
        t.isLocal = r.Bool("islocal", false);
        r.End(t, "rotation");
        if (v == Variant::From && r.ok()) {
            engine::Transform& tr = target->transform();
            const Vector3 here = t.isLocal ? tr.localEulerAngles() : tr.eulerAngles();
            Vector3 start = here;
            if (auto* e = t.d->endTransform.get()) start = t.isLocal ? e->localEulerAngles() : e->eulerAngles();
            else if (t.d->hasEnd) start = t.d->endVector;
            for (int i = 0; i < 3; ++i)
                if (t.d->axisGiven[i]) start[i] = t.d->axisValue[i];
            if (t.isLocal) tr.SetLocalEulerAngles(start);
            else tr.SetEulerAngles(start);
            t.from = Vector4(start, 0);
            // From 350 back to 10 this gives an end of 370, a turn of 20 degrees.
            t.to = Vector4(detail::ShortWay(start, here), 0);
            t.d->valuesReady = true;
        }
    } else {
        Vector3 amount;
        if (!r.Amount(amount)) return false;
        // rotateBy counts in full turns: 0.25 is 90 degrees and 2 is 720. The amount does not go
        // through ShortWay, so both full turns are made.
        if (v == Variant::By) amount *= 360.0f;
        t.mode = Mode::Add;
        t.worldSpace = args.Has("space") && std::get<Space>(*args.Find("space")) == Space::World;
        // `from` stays at zero, as an added rotation runs from nothing to the amount.
        t.to = Vector4(amount, 0);
        t.d->valuesReady = true;
    }
    return Launch(r, std::move(t));
}

// The From form sets its values here; the other forms leave them to Begin, which knows the scale
// at that time.
bool Scale(const char* op, GameObject* target, const Args& args, Variant v) {
    Reader r(op, target, args);
    const bool to = v == Variant::To || v == Variant::From;
    if (!r.CheckKeys(Keys(to ? "scale x y z" : "amount x y z"))) return false;
    Tween t;
    t.d->kind = "scale";
    t.prop = Prop::Scale;
    if (!r.Timing(t)) return false;
    if (to) {
        r.End(t, "scale");
        if (v == Variant::From && r.ok()) {
            engine::Transform& tr = target->transform();
            const Vector3 here = tr.localScale();
            Vector3 start = here;
            if (auto* e = t.d->endTransform.get()) start = e->localScale();
            else if (t.d->hasEnd) start = t.d->endVector;
            for (int i = 0; i < 3; ++i)
                if (t.d->axisGiven[i]) start[i] = t.d->axisValue[i];
            tr.SetLocalScale(start);
            t.from = Vector4(start, 0);
            t.to = Vector4(here, 0);
            t.d->valuesReady = true;
        }
    } else {
        // The neutral value for each operation: multiplying by 1 or adding 0 leaves an axis alone.
        // With "x" = 2 alone, scaleBy doubles x and keeps y and z.
        Vector3 amount(v == Variant::By ? 1.0f : 0.0f);
        if (!r.AmountVector(amount)) return false;
        // Reader::Amount cannot be used here, because it first resets the vector to 0 and scaleBy
        // would shrink the missing axes to nothing.
        const char* names[] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i)
            if (auto n = r.Number(names[i])) amount[i] = *n;
        t.mode = Mode::Add;
        // valuesReady stays false after this, so Begin can combine the amount with the current
        // scale and turn the tween into a plain To.
        t.d->times = v == Variant::By;
        t.to = Vector4(amount, 0);
    }
    return Launch(r, std::move(t));
}

// Punches and shakes of position, rotation and scale share this; `prop` and `mode` decide which
// keys are allowed and what Apply does.
bool Impulse(const char* op, GameObject* target, const Args& args, Prop prop, Mode mode) {
    Reader r(op, target, args);
    std::string own = "amount x y z";
    if (prop != Prop::Scale) own += " space";
    if (mode == Mode::Shake && prop == Prop::Position) own += " islocal";
    if (!r.CheckKeys(Keys(own.c_str()))) return false;
    Tween t;
    // The kind names the effect and not the property, so a new punch replaces a running punch on
    // the same object even if one moves and the other rotates.
    t.d->kind = mode == Mode::Punch ? "punch" : "shake";
    t.prop = prop;
    t.mode = mode;
    if (!r.Timing(t)) return false;
    Vector3 amount;
    if (!r.Amount(amount)) return false;
    t.worldSpace = args.Has("space") && std::get<Space>(*args.Find("space")) == Space::World;
    // Only shakePosition accepts the key, so the other operations get false here.
    t.isLocal = r.Bool("islocal", false);
    t.to = Vector4(amount, 0);
    // The origin of a shake or a scale punch is taken when the tween begins.
    return Launch(r, std::move(t));
}

// Fades and colour changes share the kind "color", so a new one of either replaces the other on
// the same object.
bool Colour(const char* op, GameObject* target, const Args& args, bool fade, Variant v) {
    Reader r(op, target, args);
    if (!r.CheckKeys(Keys(fade ? "alpha amount namedcolorvalue includechildren"
                               : "color r g b a namedcolorvalue includechildren")))
        return false;
    Tween t;
    t.d->kind = "color";
    t.prop = Prop::Color;
    if (!r.Timing(t) || !r.ColorTargets(t)) return false;
    // The channels given; -1 keeps a channel as it is.
    engine::Color want{-1, -1, -1, -1};
    if (fade) {
        // The key table allows both a number and a vector for "amount"; only a number makes sense
        // as an alpha.
        if (const ArgValue* a = args.Find("amount"); a && std::holds_alternative<Vector3>(*a))
            return r.Fail("\"amount\" takes a number here, not Vector3");
        // "alpha" wins over "amount". With neither, the alpha is 0: fadeTo fades out and fadeFrom
        // starts from transparent.
        if (auto a = r.Number("alpha")) want.a = *a;
        else if (auto a2 = r.Number("amount")) want.a = *a2;
        else want.a = 0;
    } else {
        // The whole colour comes first and single channels replace parts of it, so "color" with
        // "a" = 0.5 changes only the alpha of that colour.
        if (const ArgValue* c = args.Find("color")) want = std::get<engine::Color>(*c);
        if (auto x = r.Number("r")) want.r = *x;
        if (auto x = r.Number("g")) want.g = *x;
        if (auto x = r.Number("b")) want.b = *x;
        if (auto x = r.Number("a")) want.a = *x;
    }
    // Each part gets the same wish, with its -1 marks; Begin resolves it against each part's own
    // colour.
    for (auto& c : t.d->colors) c.to = want;
    if (v == Variant::From) {
        // Show the given colour now and go back to each part's own.
        for (auto& c : t.d->colors) {
            engine::Color start = c.from;
            const float* w = &want.r;
            float* s = &start.r;
            for (int i = 0; i < 4; ++i)
                if (w[i] >= 0) s[i] = w[i];
            // The order matters: the part's own colour must move to `to` before `from` is
            // overwritten.
            c.to = c.from;
            c.from = start;
            if (auto* rr = c.renderer.get()) rr->color = start;
            else if (auto* g = c.graphic.get()) g->color = start;
        }
        t.d->valuesReady = true;
    }
    return Launch(r, std::move(t));
}

// Volume and pitch run together in one tween, even if only one was given; the other then runs from
// its value to the same value.
bool Audio(const char* op, GameObject* target, const Args& args, Variant v) {
    Reader r(op, target, args);
    if (!r.CheckKeys(Keys("audiosource volume pitch"))) return false;
    Tween t;
    t.d->kind = "audio";
    t.prop = Prop::Audio;
    if (!r.Timing(t) || !r.AudioSourceOf(t)) return false;
    if (v == Variant::From) {
        // Not null here, since AudioSourceOf refuses a missing or destroyed source.
        auto* src = t.d->audio.get();
        const Vector4 here{src->volume, src->pitch, 0, 0};
        Vector4 start = here;
        // `to` still holds the given values at this point; it is replaced by the present ones
        // below.
        if (t.d->audioGiven[0]) start.x = t.to.x;
        if (t.d->audioGiven[1]) start.y = t.to.y;
        src->volume = start.x;
        src->pitch = start.y;
        t.from = start;
        t.to = here;
        t.d->valuesReady = true;
    }
    return Launch(r, std::move(t));
}

// Turns the object to face a point once, as a tween of its own Euler angles.
bool Look(const char* op, GameObject* target, const Args& args, Variant v) {
    Reader r(op, target, args);
    if (!r.CheckKeys(Keys("looktarget axis"))) return false;
    Tween t;
    t.d->kind = "look";
    t.prop = Prop::Look;
    if (!r.Timing(t) || !r.Look(t)) return false;
    if (!t.d->hasLook) return r.Fail("\"looktarget\" is missing");
    // Left set, `turns` would make Apply turn the object a second time. The point and the
    // transform stay stored, and Begin reads them from there.
    t.d->hasLook = t.turns = false;  // the look is the tween itself, not a turn while moving
    if (v == Variant::From) {
        engine::Transform& tr = target->transform();
        const Vector3 here = tr.eulerAngles();
        const Vector3 point = t.d->lookIsTransform ? t.d->lookTransform->position() : t.d->lookPoint;
        const Vector3 dir = point - tr.position();
        // On the spot there is no direction to face, so the rotation is left alone and the tween
        // runs between equal angles.
        if (glm::length(dir) > 1e-6f) {
            Vector3 facing = engine::ToEuler(engine::LookRotation(glm::normalize(dir)));
            if (t.d->axis >= 0) {
                Vector3 keep = here;
                // Only the chosen angle comes from the facing rotation, as in FacingRotation.
                keep[t.d->axis] = facing[t.d->axis];
                facing = keep;
            }
            tr.SetEulerAngles(facing);
        }
        // Read back instead of reusing `facing`, so the start is in the angles the transform
        // itself reports.
        const Vector3 start = tr.eulerAngles();
        t.from = Vector4(start, 0);
        t.to = Vector4(detail::ShortWay(start, here), 0);
        t.d->valuesReady = true;
    }
    return Launch(r, std::move(t));
}

// --- one step towards a value, for the Update operations --------------------------------------

float StepFraction(Reader& r) {
    const float time = r.Number("time", 1.0f);
    const float dt = engine::Time::deltaTime();
    // The share of the remaining way to cover in this call. With a time of 0.5 and a frame of 0.02
    // it is 0.04, so the approach is quick at first and slows near the goal. A time of 0 or less
    // goes there in one call.
    return time <= 0 ? 1.0f : std::clamp(dt / time, 0.0f, 1.0f);
}

// Moves, rotates or scales one step towards the goal.
bool UpdateTransform(const char* op, GameObject* target, const Args& args, Prop prop) {
    Reader r(op, target, args);
    std::string keys = "time x y z";
    keys += prop == Prop::Position ? " position islocal looktarget looktime axis orienttopath"
            : prop == Prop::Rotation ? " rotation islocal"
                                     : " scale";
    if (!r.CheckKeys(keys)) return false;
    // Only a holder for what the Reader parses; it is not launched, so no running tween is
    // replaced and no callback fires.
    Tween t;
    t.target = target;
    r.End(t, prop == Prop::Position ? "position" : prop == Prop::Rotation ? "rotation" : "scale");
    if (prop == Prop::Position && !r.Look(t)) return false;
    // End reports a destroyed transform only through ok(), so this must come before the object is
    // touched.
    if (!r.ok()) return false;
    const bool local = r.Bool("islocal", false);
    const float f = StepFraction(r);
    engine::Transform& tr = target->transform();
    auto end = [&](Vector3 cur, Vector3 other) {
        // The same precedence as resolveEnd in TweenSystem::Begin; with nothing given the goal is
        // the current value and nothing changes.
        Vector3 e = t.d->endTransform.slot() ? other : t.d->hasEnd ? t.d->endVector : cur;
        for (int i = 0; i < 3; ++i)
            if (t.d->axisGiven[i]) e[i] = t.d->axisValue[i];
        return e;
    };
    if (prop == Prop::Position) {
        const Vector3 cur = local ? tr.localPosition() : tr.position();
        Vector3 other = cur;
        if (auto* e = t.d->endTransform.get()) other = local ? e->localPosition() : e->position();
        // From 0 towards 10 with f = 0.04 this call moves 0.4, and the next covers 0.04 of the 9.6
        // left.
        const Vector3 next = cur + (end(cur, other) - cur) * f;
        if (local) tr.SetLocalPosition(next);
        else tr.SetPosition(next);
        if (t.d->hasLook) {
            // The transform can be used without a test because Look has just refused a destroyed
            // one.
            const Vector3 point = t.d->lookIsTransform ? t.d->lookTransform->position() : t.d->lookPoint;
            if (glm::length(point - tr.position()) > 1e-6f) tr.SetRotation(engine::LookRotation(glm::normalize(point - tr.position())));
        }
    } else if (prop == Prop::Rotation) {
        const Vector3 cur = local ? tr.localEulerAngles() : tr.eulerAngles();
        Vector3 other = cur;
        if (auto* e = t.d->endTransform.get()) other = local ? e->localEulerAngles() : e->eulerAngles();
        // Without ShortWay, stepping from 350 towards 10 would run backwards through 340 degrees.
        const Vector3 next = cur + (detail::ShortWay(cur, end(cur, other)) - cur) * f;
        if (local) tr.SetLocalEulerAngles(next);
        else tr.SetEulerAngles(next);
    } else {
        const Vector3 cur = tr.localScale();
        Vector3 other = cur;
        if (auto* e = t.d->endTransform.get()) other = e->localScale();
        tr.SetLocalScale(cur + (end(cur, other) - cur) * f);
    }
    return true;
}

// Takes every part one step towards the wanted colour. ColorTargets reads the colours afresh on
// each call, so a step starts from what is shown now.
bool UpdateColour(const char* op, GameObject* target, const Args& args, bool fade) {
    Reader r(op, target, args);
    if (!r.CheckKeys(fade ? "time alpha amount includechildren" : "time color r g b a namedcolorvalue includechildren"))
        return false;
    Tween t;
    if (!r.ColorTargets(t)) return false;
    engine::Color want{-1, -1, -1, -1};
    if (fade) {
        if (const ArgValue* a = args.Find("amount"); a && std::holds_alternative<Vector3>(*a))
            return r.Fail("\"amount\" takes a number here, not Vector3");
        // The same order as in Colour: "alpha", then "amount", then 0.
        want.a = r.Number("alpha").value_or(r.Number("amount", 0.0f));
    } else {
        if (const ArgValue* c = args.Find("color")) want = std::get<engine::Color>(*c);
        if (auto x = r.Number("r")) want.r = *x;
        if (auto x = r.Number("g")) want.g = *x;
        if (auto x = r.Number("b")) want.b = *x;
        if (auto x = r.Number("a")) want.a = *x;
    }
    const float f = StepFraction(r);
    for (auto& c : t.d->colors) {
        engine::Color now = c.from;
        float* n = &now.r;
        const float* w = &want.r;
        // A channel left at -1 is not touched. An alpha of 1 going to 0 with f = 0.1 becomes 0.9.
        for (int i = 0; i < 4; ++i)
            if (w[i] >= 0) n[i] += (w[i] - n[i]) * f;
        if (auto* rr = c.renderer.get()) rr->color = now;
        else if (auto* g = c.graphic.get()) g->color = now;
    }
    return true;
}

// Steps only the values given; with neither volume nor pitch it succeeds and changes nothing.
bool UpdateAudio(GameObject* target, const Args& args) {
    Reader r("audioUpdate", target, args);
    if (!r.CheckKeys("time audiosource volume pitch")) return false;
    Tween t;
    if (!r.AudioSourceOf(t)) return false;
    const float f = StepFraction(r);
    auto* src = t.d->audio.get();
    if (t.d->audioGiven[0]) src->volume += (t.to.x - src->volume) * f;
    if (t.d->audioGiven[1]) src->pitch += (t.to.y - src->pitch) * f;
    return true;
}

bool UpdateLook(GameObject* target, const Args& args) {
    Reader r("lookUpdate", target, args);
    if (!r.CheckKeys("time looktarget axis")) return false;
    Tween t;
    if (!r.Look(t)) return false;
    if (!t.d->hasLook) return r.Fail("\"looktarget\" is missing");
    engine::Transform& tr = target->transform();
    const Vector3 point = t.d->lookIsTransform ? t.d->lookTransform->position() : t.d->lookPoint;
    const Vector3 dir = point - tr.position();
    // Standing on the point is no fault, so the call succeeds without turning.
    if (glm::length(dir) < 1e-6f) return true;
    const Vector3 cur = tr.eulerAngles();
    // The short way is taken before the axis is picked out, so the single angle also turns by at
    // most 180 degrees.
    Vector3 want = detail::ShortWay(cur, engine::ToEuler(engine::LookRotation(glm::normalize(dir))));
    if (t.d->axis >= 0) {
        Vector3 keep = cur;
        keep[t.d->axis] = want[t.d->axis];
        want = keep;
    }
    tr.SetEulerAngles(cur + (want - cur) * StepFraction(r));
    return true;
}

// --- the table of operations by name ----------------------------------------------------------

struct Operation {
    const char* name;
    // The plain function signature lets the table hold the public static functions directly.
    bool (*run)(GameObject*, const Args&);
};

// What Run and HasOperation can find. A new operation must be added here to be reachable by name.
const Operation kOperations[] = {
    {"audioFrom", iTween::AudioFrom}, {"audioTo", iTween::AudioTo}, {"audioUpdate", iTween::AudioUpdate},
    {"colorFrom", iTween::ColorFrom}, {"colorTo", iTween::ColorTo}, {"colorUpdate", iTween::ColorUpdate},
    {"fadeFrom", iTween::FadeFrom}, {"fadeTo", iTween::FadeTo}, {"fadeUpdate", iTween::FadeUpdate},
    {"lookFrom", iTween::LookFrom}, {"lookTo", iTween::LookTo}, {"lookUpdate", iTween::LookUpdate},
    {"moveAdd", iTween::MoveAdd}, {"moveBy", iTween::MoveBy}, {"moveFrom", iTween::MoveFrom},
    {"moveTo", iTween::MoveTo}, {"moveUpdate", iTween::MoveUpdate}, {"punchPosition", iTween::PunchPosition},
    {"punchRotation", iTween::PunchRotation}, {"punchScale", iTween::PunchScale}, {"rotateAdd", iTween::RotateAdd},
    {"rotateBy", iTween::RotateBy}, {"rotateFrom", iTween::RotateFrom}, {"rotateTo", iTween::RotateTo},
    {"rotateUpdate", iTween::RotateUpdate}, {"scaleAdd", iTween::ScaleAdd}, {"scaleBy", iTween::ScaleBy},
    {"scaleFrom", iTween::ScaleFrom}, {"scaleTo", iTween::ScaleTo}, {"scaleUpdate", iTween::ScaleUpdate},
    {"shakePosition", iTween::ShakePosition}, {"shakeRotation", iTween::ShakeRotation},
    {"shakeScale", iTween::ShakeScale}, {"stab", iTween::Stab}, {"valueTo", iTween::ValueTo},
};

// Ignores case, so "MoveTo" and "moveto" both find moveTo. Returns a pointer into the table above,
// or null.
const Operation* FindOperation(std::string_view name) {
    for (const auto& op : kOperations) {
        // Equal lengths keep the comparison below within both strings.
        if (std::strlen(op.name) != name.size()) continue;
        bool same = true;
        // The casts are needed because std::tolower is undefined for negative char values.
        for (size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(op.name[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return &op;
    }
    return nullptr;
}

}  // namespace

// These public functions choose the shared routine, its variant and the name shown in errors. They
// return false when the arguments are refused, with the reason logged.
bool iTween::AudioFrom(GameObject* target, const Args& args) { return Audio("audioFrom", target, args, Variant::From); }
bool iTween::AudioTo(GameObject* target, const Args& args) { return Audio("audioTo", target, args, Variant::To); }
bool iTween::AudioUpdate(GameObject* target, const Args& args) { return UpdateAudio(target, args); }
bool iTween::ColorFrom(GameObject* target, const Args& args) { return Colour("colorFrom", target, args, false, Variant::From); }
bool iTween::ColorTo(GameObject* target, const Args& args) { return Colour("colorTo", target, args, false, Variant::To); }
bool iTween::ColorUpdate(GameObject* target, const Args& args) { return UpdateColour("colorUpdate", target, args, false); }
bool iTween::FadeFrom(GameObject* target, const Args& args) { return Colour("fadeFrom", target, args, true, Variant::From); }
bool iTween::FadeTo(GameObject* target, const Args& args) { return Colour("fadeTo", target, args, true, Variant::To); }
bool iTween::FadeUpdate(GameObject* target, const Args& args) { return UpdateColour("fadeUpdate", target, args, true); }
bool iTween::LookFrom(GameObject* target, const Args& args) { return Look("lookFrom", target, args, Variant::From); }
bool iTween::LookTo(GameObject* target, const Args& args) { return Look("lookTo", target, args, Variant::To); }
bool iTween::LookUpdate(GameObject* target, const Args& args) { return UpdateLook(target, args); }
bool iTween::MoveAdd(GameObject* target, const Args& args) { return Move("moveAdd", target, args, Variant::Add); }
bool iTween::MoveBy(GameObject* target, const Args& args) { return Move("moveBy", target, args, Variant::By); }
bool iTween::MoveFrom(GameObject* target, const Args& args) { return Move("moveFrom", target, args, Variant::From); }
bool iTween::MoveTo(GameObject* target, const Args& args) { return Move("moveTo", target, args, Variant::To); }
// One step per call: the "time" here sets how fast it closes in, not when it ends.
bool iTween::MoveUpdate(GameObject* target, const Args& args) {
    return UpdateTransform("moveUpdate", target, args, Prop::Position);
}
bool iTween::PunchPosition(GameObject* target, const Args& args) {
    return Impulse("punchPosition", target, args, Prop::Position, Mode::Punch);
}
bool iTween::PunchRotation(GameObject* target, const Args& args) {
    return Impulse("punchRotation", target, args, Prop::Rotation, Mode::Punch);
}
bool iTween::PunchScale(GameObject* target, const Args& args) {
    return Impulse("punchScale", target, args, Prop::Scale, Mode::Punch);
}
bool iTween::RotateAdd(GameObject* target, const Args& args) { return Rotate("rotateAdd", target, args, Variant::Add); }
// The amount is in full turns, unlike rotateAdd, which takes degrees.
bool iTween::RotateBy(GameObject* target, const Args& args) { return Rotate("rotateBy", target, args, Variant::By); }
bool iTween::RotateFrom(GameObject* target, const Args& args) { return Rotate("rotateFrom", target, args, Variant::From); }
bool iTween::RotateTo(GameObject* target, const Args& args) { return Rotate("rotateTo", target, args, Variant::To); }
bool iTween::RotateUpdate(GameObject* target, const Args& args) {
    return UpdateTransform("rotateUpdate", target, args, Prop::Rotation);
}
bool iTween::ScaleAdd(GameObject* target, const Args& args) { return Scale("scaleAdd", target, args, Variant::Add); }
// The amount multiplies the current scale, whereas scaleAdd adds to it.
bool iTween::ScaleBy(GameObject* target, const Args& args) { return Scale("scaleBy", target, args, Variant::By); }
bool iTween::ScaleFrom(GameObject* target, const Args& args) { return Scale("scaleFrom", target, args, Variant::From); }
bool iTween::ScaleTo(GameObject* target, const Args& args) { return Scale("scaleTo", target, args, Variant::To); }
bool iTween::ScaleUpdate(GameObject* target, const Args& args) {
    return UpdateTransform("scaleUpdate", target, args, Prop::Scale);
}
bool iTween::ShakePosition(GameObject* target, const Args& args) {
    return Impulse("shakePosition", target, args, Prop::Position, Mode::Shake);
}
bool iTween::ShakeRotation(GameObject* target, const Args& args) {
    return Impulse("shakeRotation", target, args, Prop::Rotation, Mode::Shake);
}
bool iTween::ShakeScale(GameObject* target, const Args& args) {
    return Impulse("shakeScale", target, args, Prop::Scale, Mode::Shake);
}

// Plays a clip once, after an optional delay, by way of a tween that has no duration.
bool iTween::Stab(GameObject* target, const Args& args) {
    Reader r("stab", target, args);
    if (!r.CheckKeys("name delay audioclip audiosource volume pitch ignoretimescale onstart onstarttarget onstartparams "
                     "oncomplete oncompletetarget oncompleteparams"))
        return false;
    Tween t;
    t.d->kind = "stab";
    t.prop = Prop::Stab;
    if (!r.Timing(t) || !r.AudioSourceOf(t)) return false;
    const ArgValue* clip = args.Find("audioclip");
    // Refuses both a missing key and an empty clip.
    if (!clip || !std::get<engine::AudioClip>(*clip)) return r.Fail("\"audioclip\" is missing");
    t.d->clip = std::get<engine::AudioClip>(*clip);
    // Replaces the default of one second set by Timing. The tween completes as soon as the clip
    // has been started, so oncomplete does not wait for the sound to end.
    t.time = 0;
    t.d->valuesReady = true;
    return Launch(r, std::move(t));
}

// Changes no property itself; the interpolated value reaches the caller through onupdate, so the
// target serves as owner and default receiver.
bool iTween::ValueTo(GameObject* target, const Args& args) {
    Reader r("valueTo", target, args);
    if (!r.CheckKeys(Keys("from to"))) return false;
    Tween t;
    t.d->kind = "value";
    t.prop = Prop::Value;
    if (!r.Timing(t)) return false;
    const ArgValue* from = args.Find("from");
    const ArgValue* to = args.Find("to");
    if (!from || !to) return r.Fail("\"from\" and \"to\" are both needed");
    // Both ends must hold the same kind, as the kind of "from" alone decides how the result is
    // rebuilt.
    if (from->index() != to->index())
        return r.Fail(std::string("\"from\" is ") + ArgKindName(KindOf(*from)) + " but \"to\" is " + ArgKindName(KindOf(*to)));
    if (!t.d->onUpdate.set()) return r.Fail("\"onupdate\" is missing: a value tween has nothing else to change");
    t.d->valueKind = KindOf(*from);
    // Fire puts only float and double into a message, so other kinds would reach a named receiver
    // without their value.
    if (!t.d->onUpdate.fn && t.d->valueKind != ArgKind::Float && t.d->valueKind != ArgKind::Double)
        return r.Fail(std::string("\"onupdate\" by name hands on numbers only; a ") + ArgKindName(t.d->valueKind) +
                      " value needs a Callback");
    // Spreads a value over four floats. The order must match FireUpdate, which reads them back: a
    // rectangle is x, y, width, height in both.
    auto pack = [](const ArgValue& v) -> Vector4 {
        if (auto* f = std::get_if<float>(&v)) return {*f, 0, 0, 0};
        if (auto* d = std::get_if<double>(&v)) return {static_cast<float>(*d), 0, 0, 0};
        if (auto* p = std::get_if<engine::Vector2>(&v)) return {p->x, p->y, 0, 0};
        if (auto* p = std::get_if<Vector3>(&v)) return {p->x, p->y, p->z, 0};
        if (auto* c = std::get_if<engine::Color>(&v)) return {c->r, c->g, c->b, c->a};
        // Only Rect is left, because CheckKeys admits just the kinds in kValue.
        const auto& rect = std::get<engine::Rect>(v);
        return {rect.x, rect.y, rect.width, rect.height};
    };
    t.from = pack(*from);
    t.to = pack(*to);
    t.d->valuesReady = true;
    return Launch(r, std::move(t));
}

// Here an unknown name is logged, while HasOperation asks the same question silently.
bool iTween::Run(std::string_view operation, GameObject* target, const Args& args) {
    if (const Operation* op = FindOperation(operation)) return op->run(target, args);
    engine::Log::Error("iTween: there is no operation '" + std::string(operation) + "'");
    return false;
}

bool iTween::HasOperation(std::string_view operation) { return FindOperation(operation) != nullptr; }

// Marks the object's tweens as over, delayed ones included. The property stays where it is and
// oncomplete does not fire.
void iTween::Stop(GameObject* target) {
    auto* system = TweenSystem::Current();
    if (!system || !target) return;
    // Objects are matched by slot, the same identity that StopConflicts uses.
    const engine::SlotId slot = engine::ObjectRef(target).slot();
    system->StopWhere([&](const Tween& t) { return t.target.slot() == slot; });
}

void iTween::Stop(GameObject* target, std::string_view kind) {
    auto* system = TweenSystem::Current();
    if (!system || !target) return;
    const engine::SlotId slot = engine::ObjectRef(target).slot();
    // Fades run under the kind "color", so stopping "fade" also stops colour tweens on the object.
    const std::string_view k = kind == "fade" ? std::string_view("color") : kind;
    system->StopWhere([&](const Tween& t) { return t.target.slot() == slot && t.d->kind == k; });
}

// Matches the whole name exactly, on any object. An empty name matches every tween that was given
// none.
void iTween::StopByName(std::string_view name) {
    if (auto* system = TweenSystem::Current()) system->StopWhere([&](const Tween& t) { return t.d->name == name; });
}

// Stops everything in the current world, including tweens waiting in a delay or just beginning.
void iTween::Stop() {
    if (auto* system = TweenSystem::Current()) system->StopWhere([](const Tween&) { return true; });
}

// Gives 0 without a world or a target. Tweens still in their delay are counted.
int iTween::Count(GameObject* target) {
    auto* system = TweenSystem::Current();
    if (!system || !target) return 0;
    const engine::SlotId slot = engine::ObjectRef(target).slot();
    return system->CountWhere([&](const Tween& t) { return t.target.slot() == slot; });
}

int iTween::Count() {
    auto* system = TweenSystem::Current();
    return system ? system->CountWhere([](const Tween&) { return true; }) : 0;
}

}  // namespace tweens
