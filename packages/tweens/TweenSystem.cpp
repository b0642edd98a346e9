/*
 * Runs each tween from its start to its end. Add lists a delayed tween and begins an undelayed one
 * on the spot; AfterUpdate then gives each listed tween to Step, which counts down the delay,
 * calls Begin for the start and end values, and passes progress to Apply and FireUpdate until
 * CompleteCycle ends or restarts the cycle. Callbacks go out through Fire and may stop tweens,
 * destroy objects or add tweens, so Alive is checked again after them. Stopped tweens are only
 * marked dead and are erased after the loop, so references into tweens_ hold while stepping.
 */
#include "packages/tweens/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace tweens::detail {

namespace {

using engine::Vector3;
using engine::Vector4;

// After the engine's own subsystems, so a tween sees this frame's settled placements.
engine::SubsystemRegistrar registrar{"tweens", 50, [](engine::World& w) { return std::make_unique<TweenSystem>(w); }};

// Drops w, which the three-part properties leave unused.
Vector3 V3(const Vector4& v) { return {v.x, v.y, v.z}; }

// Frame times summed in floats drift by a few millionths; an end this close counts as reached.
constexpr float kTimeSlack = 1e-4f;

// Brings an angle into [-180, 180]: 350 becomes -10 and -190 becomes 170. fmod keeps the sign of
// its input, hence a correction on both sides.
float Wrap180(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

// Despite the name, this gives the position relative to the parent when `local` is set.
engine::Vector3 WorldPosition(engine::Transform& tr, bool local) { return local ? tr.localPosition() : tr.position(); }

// The rotation that faces `point` from `tr`, restricted to one axis when asked.
engine::Quaternion FacingRotation(engine::Transform& tr, const Vector3& point, int axis) {
    const Vector3 dir = point - tr.position();
    // A point on top of the object gives no direction, and normalizing a zero vector would put NaN
    // into the rotation, so the present rotation is kept.
    if (glm::length(dir) < 1e-6f) return tr.rotation();
    engine::Quaternion q = engine::LookRotation(glm::normalize(dir));
    // Only the chosen Euler angle is taken from the facing rotation; the other two stay as the
    // object has them now.
    if (axis >= 0) {
        Vector3 keep = tr.eulerAngles();
        const Vector3 want = engine::ToEuler(q);
        keep[axis] = want[axis];
        q = engine::FromEuler(keep);
    }
    return q;
}

}  // namespace

// Gives null once the handle no longer resolves. Step relies on that and still checks destroying()
// itself.
engine::GameObject* TweenSystem::TargetOf(const Tween& t) const {
    return static_cast<engine::GameObject*>(world_.handles().Get(t.target.slot(), engine::SlotKind::Object));
}

// Null when no world is current, so callers must test the result.
TweenSystem* TweenSystem::Current() {
    engine::World* w = engine::World::TryCurrent();
    return w ? w->GetSubsystem<TweenSystem>() : nullptr;
}

// The result may lie outside 0..360 on purpose: from 350 to 10 gives 370, so plain interpolation
// turns 20 degrees forward instead of 340 back.
Vector3 ShortWay(const Vector3& from, const Vector3& to) {
    Vector3 out;
    for (int i = 0; i < 3; ++i) out[i] = from[i] + Wrap180(to[i] - from[i]);
    return out;
}

// Needs at least two points, since both ends are mirrored from their neighbour. Points at 0 and 1
// on a line give the controls -1, 0, 1, 2.
std::vector<Vector3> PathControls(const std::vector<Vector3>& points) {
    // Catmull-Rom through every point, with a mirrored control point beyond each end.
    std::vector<Vector3> c;
    c.reserve(points.size() + 2);
    c.push_back(points[0] + (points[0] - points[1]));
    c.insert(c.end(), points.begin(), points.end());
    const size_t n = points.size();
    c.push_back(points[n - 1] + (points[n - 1] - points[n - 2]));
    return c;
}

Vector3 PathPoint(const std::vector<Vector3>& c, float t) {
    // Each section needs four controls, so n points with their two extra controls make n - 1
    // sections.
    const int sections = static_cast<int>(c.size()) - 3;
    t = std::clamp(t, 0.0f, 1.0f);
    // At t = 1 the floor would name a section past the last, so it is held back and u becomes 1,
    // which lands on the last point. With 2 sections, t = 0.75 gives 1.5: section 1, halfway
    // along.
    const int i = std::min(static_cast<int>(std::floor(t * sections)), sections - 1);
    const float u = t * sections - i;
    const Vector3 &a = c[i], &b = c[i + 1], &cc = c[i + 2], &d = c[i + 3];
    return 0.5f * ((-a + 3.0f * b - 3.0f * cc + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * cc - d) * (u * u) +
                   (-a + cc) * u + 2.0f * b);
}

// Adds up straight chords, 20 to a section, so the result is an approximation that falls slightly
// short on bends. Begin divides it by the speed to get a duration.
float PathLength(const std::vector<Vector3>& c) {
    const int samples = 20 * (static_cast<int>(c.size()) - 3);
    float length = 0;
    Vector3 prev = PathPoint(c, 0);
    for (int s = 1; s <= samples; ++s) {
        const Vector3 p = PathPoint(c, static_cast<float>(s) / samples);
        length += glm::length(p - prev);
        prev = p;
    }
    return length;
}

// Looks at the dead mark first, then at the object, which counts as gone from the moment it starts
// being destroyed.
bool TweenSystem::Alive(const Tween& t) const {
    if (t.dead) return false;
    const engine::GameObject* o = t.target.get();
    return o && !o->destroying();
}

// The single way out to user code. `cb` must be one of this tween's own bindings, because its
// address is compared with onUpdate below. A function takes precedence over a message and gets
// neither the target nor the params.
void TweenSystem::Fire(Tween& t, CallbackBinding& cb, const TweenValue& value) {
    if (!cb.set() || !Alive(t)) return;
    if (cb.fn) {
        Callback fn = cb.fn;  // the callback may stop this tween and free what it holds
        fn(value);
        return;
    }
    // With no explicit receiver the message goes to the tweened object.
    engine::GameObject* receiver = cb.targetGiven ? cb.target.get() : t.target.get();
    if (!receiver || receiver->destroying()) return;
    // Value tweens hand their value on; the others their parameters.
    engine::Value arg = cb.params;
    // Only float and double values travel in a message; for another kind `arg` stays the params.
    if (&cb == &t.d->onUpdate && t.prop == Prop::Value) {
        if (const float* f = std::get_if<float>(&value)) arg = *f;
        else if (const double* d = std::get_if<double>(&value)) arg = static_cast<float>(*d);
    }
    // Copied for the same reason as the function above: the name must last through whatever the
    // receiver does.
    const std::string op = cb.op;
    receiver->SendMessage(op, arg);
}

// Only tweens that have begun are replaced, so one still in its delay survives and does its own
// replacing when it begins. Kinds are compared as text: moveTo and moveAdd are both "move" and
// replace each other, while a "punch" can run beside a "move".
void TweenSystem::StopConflicts(const Tween& t) {
    if (t.prop == Prop::Value || t.prop == Prop::Stab) return;
    const engine::SlotId slot = t.target.slot();
    auto conflicting = [&](const Tween& other) {
        // The id test spares the tween itself, which is already marked begun and within reach of
        // StopWhere.
        return other.d->id != t.d->id && other.begun && other.target.slot() == slot && std::string_view(other.d->kind) == t.d->kind;
    };
    StopWhere(conflicting);
}

void TweenSystem::Add(Tween tween) {
    tween.d->id = nextId_++;
    auto& list = stepping_ ? incoming_ : tweens_;
    if (tween.delay > 0) {
        list.push_back(std::move(tween));
        return;
    }
    // Begun before it is listed (its callbacks may start more tweens), yet where a stop from its
    // own onstart reaches it.
    beginning_.push_back(&tween);
    const bool begun = Begin(tween);
    if (begun && tween.time <= 0) CompleteCycle(tween);  // a time of 0 cannot loop (refused when checked)
    // Add can nest through callbacks, but each inner call removes its own pointer before
    // returning, so the last entry here is this tween's.
    beginning_.pop_back();
    if (!begun || tween.dead) return;
    (stepping_ ? incoming_ : tweens_).push_back(std::move(tween));
}

// Takes the start and end values, fires onStart and returns false if the tween must not go on.
// Runs once per tween, when its delay is over, so the values reflect the object at that moment and
// not at the call that made the tween.
bool TweenSystem::Begin(Tween& t) {
    engine::GameObject* object = t.target.get();
    if (!object) return false;
    engine::Transform& tr = object->transform();
    t.begun = true;
    t.elapsed = 0;
    StopConflicts(t);

    auto resolveEnd = [&](Vector3 current, Vector3 fromTransform) {
        Vector3 end = current;
        // Tests whether a transform was given, not whether it still exists. If it has been
        // destroyed since, `fromTransform` holds the current value and the property stays put,
        // apart from axes given on their own.
        if (t.d->endTransform.slot()) end = fromTransform;
        else if (t.d->hasEnd) end = t.d->endVector;
        for (int i = 0; i < 3; ++i)
            if (t.d->axisGiven[i]) end[i] = t.d->axisValue[i];
        return end;
    };

    if (!t.d->valuesReady) {
        switch (t.prop) {
            case Prop::Position:
                if (t.mode == Mode::Path) {
                    std::vector<Vector3> points = t.d->path;
                    // The object's own position becomes the first point, so it travels to the path
                    // instead of jumping onto it.
                    if (t.d->moveToPath) points.insert(points.begin(), WorldPosition(tr, t.isLocal));
                    t.d->path = PathControls(points);
                } else if (t.mode == Mode::To) {
                    const Vector3 cur = WorldPosition(tr, t.isLocal);
                    Vector3 other = cur;
                    // The transform is read once, here; if it moves later, the end does not
                    // follow.
                    if (auto* e = t.d->endTransform.get()) other = t.isLocal ? e->localPosition() : e->position();
                    t.from = Vector4(cur, 0);
                    t.to = Vector4(resolveEnd(cur, other), 0);
                } else if (t.mode == Mode::Shake) {
                    t.origin = WorldPosition(tr, t.isLocal);
                }
                break;
            case Prop::Rotation:
                if (t.mode == Mode::To) {
                    const Vector3 cur = t.isLocal ? tr.localEulerAngles() : tr.eulerAngles();
                    Vector3 other = cur;
                    if (auto* e = t.d->endTransform.get()) other = t.isLocal ? e->localEulerAngles() : e->eulerAngles();
                    t.from = Vector4(cur, 0);
                    // Takes the shorter turn on each axis, so a rotation to an end never makes
                    // more than half a turn about one.
                    t.to = Vector4(ShortWay(cur, resolveEnd(cur, other)), 0);
                } else if (t.mode == Mode::Shake) {
                    // Rotation shakes are taken and written in local angles, whatever "islocal" or
                    // "space" say; Apply does the same.
                    t.origin = tr.localEulerAngles();
                }
                break;
            case Prop::Scale:
                if (t.mode == Mode::To) {
                    const Vector3 cur = tr.localScale();
                    Vector3 other = cur;
                    if (auto* e = t.d->endTransform.get()) other = e->localScale();
                    t.from = Vector4(cur, 0);
                    t.to = Vector4(resolveEnd(cur, other), 0);
                } else if (t.mode == Mode::Add) {
                    // scaleAdd / scaleBy: an absolute end worked out from where the scale is now.
                    const Vector3 cur = tr.localScale();
                    t.from = Vector4(cur, 0);
                    // Works per axis: from a scale of 2, an amount of 3 ends at 6 when multiplying
                    // and at 5 when adding. Switching the mode to To lets Apply handle it as an
                    // ordinary scale.
                    t.to = Vector4(t.d->times ? cur * V3(t.to) : cur + V3(t.to), 0);
                    t.mode = Mode::To;
                } else {
                    t.origin = tr.localScale();
                }
                break;
            case Prop::Look: {
                const Vector3 point = t.d->lookIsTransform && t.d->lookTransform ? t.d->lookTransform->position() : t.d->lookPoint;
                const Vector3 cur = tr.eulerAngles();
                t.from = Vector4(cur, 0);
                t.to = Vector4(ShortWay(cur, engine::ToEuler(FacingRotation(tr, point, t.d->axis))), 0);
                break;
            }
            case Prop::Color:
                for (auto& c : t.d->colors) {
                    // If both parts are gone, the colour recorded when the tween was made stands
                    // in.
                    engine::Color now = c.renderer ? c.renderer->color : c.graphic ? c.graphic->color : c.from;
                    // `to` holds the channels given (a negative channel: keep what it is).
                    engine::Color end = now;
                    // Walks the channels by pointer, which relies on r, g, b and a lying in that
                    // order without gaps.
                    const float* want = &c.to.r;
                    float* e = &end.r;
                    for (int i = 0; i < 4; ++i)
                        if (want[i] >= 0) e[i] = want[i];
                    c.from = now;
                    c.to = end;
                }
                break;
            case Prop::Audio:
                if (auto* src = t.d->audio.get()) {
                    const Vector4 cur{src->volume, src->pitch, 0, 0};
                    // Until now `to` held only the volume and pitch that were given; the other
                    // keeps its present value.
                    Vector4 end = cur;
                    if (t.d->audioGiven[0]) end.x = t.to.x;
                    if (t.d->audioGiven[1]) end.y = t.to.y;
                    t.from = cur;
                    t.to = end;
                }
                break;
            case Prop::Value:
            case Prop::Stab:
                break;
        }
        t.d->valuesReady = true;
    }

    // A speed replaces the time, in units of the property per second: a path 10 long at speed 5
    // takes 2 seconds. Must follow the block above, which settles the distance. Colour tweens
    // measure only their first part.
    if (t.d->speed > 0) {
        float distance = 0;
        if (t.mode == Mode::Path) distance = PathLength(t.d->path);
        else if (t.prop == Prop::Color && !t.d->colors.empty()) {
            const auto& c = t.d->colors.front();
            distance = glm::length(Vector4(c.to.r, c.to.g, c.to.b, c.to.a) - Vector4(c.from.r, c.from.g, c.from.b, c.from.a));
        } else distance = glm::length(t.to - t.from);
        t.time = distance / t.d->speed;
    }

    // Fired after the values are taken, so what the callback does to the object does not shift the
    // start.
    Fire(t, t.d->onStart, 0.0f);
    if (!Alive(t)) return false;
    if (t.prop == Prop::Stab) {
        if (auto* src = t.d->audio.get()) {
            if (t.d->audioGiven[1]) src->pitch = t.to.y;
            src->PlayOneShot(t.d->clip, t.d->audioGiven[0] ? t.to.x : 1.0f);
        }
        // A time of 0 makes Add or Step complete the tween straight away.
        t.time = 0;
    }
    return true;
}

// Writes the property for progress `p`, already turned round for a backward cycle. `e` is the
// eased progress and may overshoot 0..1, so the value may pass its end too.
void TweenSystem::Apply(Tween& t, engine::GameObject& object, float p, float dt) {
    engine::Transform& tr = object.transform();
    const float e = t.mode == Mode::Punch ? Ease(EaseType::punch, 0, 1, p) : Ease(t.ease, 0, 1, p);
    const Vector4 value = t.from + (t.to - t.from) * e;

    switch (t.prop) {
        case Prop::Position:
            switch (t.mode) {
                case Mode::To:
                    if (t.isLocal) tr.SetLocalPosition(V3(value));
                    else tr.SetPosition(V3(value));
                    break;
                case Mode::Path: {
                    const Vector3 point = PathPoint(t.d->path, e);
                    if (t.isLocal) tr.SetLocalPosition(point);
                    else tr.SetPosition(point);
                    break;
                }
                case Mode::Add:
                case Mode::Punch:
                    // Only the difference from the last step is applied, so other movement of the
                    // object is kept. If 4 has been applied and the value is now 6.5, it moves by
                    // 2.5.
                    tr.Translate(V3(value - t.applied), t.worldSpace);
                    t.applied = value;
                    break;
                case Mode::Shake: {
                    Vector3 offset{0};
                    if (p < 1) {
                        auto& rnd = engine::World::Current().random();
                        // The range shrinks with progress: at p = 0.75 each axis strays by at most
                        // a quarter of its amount. At p = 1 the offset is zero, which puts the
                        // object back on its origin.
                        const float left = 1 - p;
                        for (int i = 0; i < 3; ++i) offset[i] = rnd.Range(-1.0f, 1.0f) * t.to[i] * left;
                    }
                    if (t.isLocal) tr.SetLocalPosition(t.origin + offset);
                    else tr.SetPosition(t.origin + offset);
                    break;
                }
            }
            break;
        case Prop::Rotation:
            switch (t.mode) {
                case Mode::To:
                    if (t.isLocal) tr.SetLocalEulerAngles(V3(value));
                    else tr.SetEulerAngles(V3(value));
                    break;
                case Mode::Add:
                case Mode::Punch:
                    tr.Rotate(V3(value - t.applied), t.worldSpace);
                    t.applied = value;
                    break;
                case Mode::Shake: {
                    Vector3 offset{0};
                    if (p < 1) {
                        auto& rnd = engine::World::Current().random();
                        for (int i = 0; i < 3; ++i) offset[i] = rnd.Range(-1.0f, 1.0f) * t.to[i] * (1 - p);
                    }
                    tr.SetLocalEulerAngles(t.origin + offset);
                    break;
                }
                case Mode::Path:
                    break;
            }
            break;
        case Prop::Scale:
            if (t.mode == Mode::To) {
                tr.SetLocalScale(V3(value));
            } else if (t.mode == Mode::Punch) {
                // Unlike position and rotation punches, this writes origin plus swing as a whole,
                // so other scaling during the punch is overwritten.
                tr.SetLocalScale(t.origin + V3(value));
            } else if (t.mode == Mode::Shake) {
                Vector3 offset{0};
                if (p < 1) {
                    auto& rnd = engine::World::Current().random();
                    for (int i = 0; i < 3; ++i) offset[i] = rnd.Range(-1.0f, 1.0f) * t.to[i] * (1 - p);
                }
                tr.SetLocalScale(t.origin + offset);
            }
            break;
        case Prop::Look:
            tr.SetEulerAngles(V3(value));
            break;
        case Prop::Color:
            for (auto& c : t.d->colors) {
                const engine::Color v{c.from.r + (c.to.r - c.from.r) * e, c.from.g + (c.to.g - c.from.g) * e,
                                      c.from.b + (c.to.b - c.from.b) * e, c.from.a + (c.to.a - c.from.a) * e};
                if (auto* r = c.renderer.get()) r->color = v;
                else if (auto* g = c.graphic.get()) g->color = v;
            }
            break;
        case Prop::Audio:
            if (auto* src = t.d->audio.get()) {
                src->volume = value.x;
                src->pitch = value.y;
            }
            break;
        case Prop::Value:
        case Prop::Stab:
            break;
    }

    // Comes after the move, so the facing is worked out from the new position.
    if (t.turns) Turn(t, object, e, dt);
}

// Following the path takes precedence over a look target. The turn itself is done in world space.
void TweenSystem::Turn(Tween& t, engine::GameObject& object, float e, float dt) {
    engine::Transform& tr = object.transform();
    bool haveLook = false;
    Vector3 point{0};
    if (t.d->orientToPath && t.mode == Mode::Path) {
        point = PathPoint(t.d->path, std::min(1.0f, e + t.d->lookAhead));
        // Local path points are in the parent's space, while FacingRotation measures from the
        // world position.
        if (t.isLocal && tr.parent()) point = tr.parent()->TransformPoint(point);
        haveLook = true;
    } else if (t.d->hasLook) {
        if (t.d->lookIsTransform) {
            if (auto* look = t.d->lookTransform.get()) {
                point = look->position();
                haveLook = true;
            } else {
                engine::Log::Error(std::string("iTween: ") + t.d->op + (t.d->name.empty() ? "" : " \"" + t.d->name + "\"") +
                                   " on '" + object.name() +
                                   "': \"looktarget\" was destroyed; the tween goes on without turning");
                // Clearing the flag keeps the message above to one per tween.
                t.d->hasLook = false;
            }
        } else {
            point = t.d->lookPoint;
            haveLook = true;
        }
    }
    if (haveLook) {
        const engine::Quaternion want = FacingRotation(tr, point, t.d->axis);
        // Covers a share of the remaining turn each step: dt 0.1 with a lookTime of 0.5 covers a
        // fifth. CompleteCycle passes dt = 0, so it adds no turn here.
        if (t.d->lookTime > 0) tr.SetRotation(glm::slerp(tr.rotation(), want, std::clamp(dt / t.d->lookTime, 0.0f, 1.0f)));
        else tr.SetRotation(want);
    }
}

void TweenSystem::FireUpdate(Tween& t, float p) {
    if (t.prop != Prop::Value) {
        // These callbacks get the progress before easing.
        Fire(t, t.d->onUpdate, p);
        return;
    }
    const Vector4 v = t.from + (t.to - t.from) * Ease(t.ease, 0, 1, p);
    TweenValue value = v.x;
    // `from` and `to` carry values of every kind in up to four floats; this rebuilds the kind the
    // caller gave. A double has therefore been through float precision.
    switch (t.d->valueKind) {
        case ArgKind::Double: value = static_cast<double>(v.x); break;
        case ArgKind::Vector2: value = engine::Vector2(v.x, v.y); break;
        case ArgKind::Vector3: value = V3(v); break;
        case ArgKind::Color: value = engine::Color{v.x, v.y, v.z, v.w}; break;
        case ArgKind::Rect: value = engine::Rect{v.x, v.y, v.z, v.w}; break;
        default: break;
    }
    Fire(t, t.d->onUpdate, value);
}

// Puts the property on its end value, reports it, then either finishes the tween or sets up the
// next cycle. onComplete fires at the end of each cycle, so a looping tween reports many times.
void TweenSystem::CompleteCycle(Tween& t) {
    const float end = t.reverse ? 0.0f : 1.0f;
    if (t.prop != Prop::Stab) {
        engine::GameObject* object = t.target.get();
        if (!object) return;
        Apply(t, *object, end, 0);
    }
    // The exact end value: the curve is not consulted at the ends.
    if (t.prop == Prop::Value) {
        const EaseType exact = t.ease;
        t.ease = EaseType::linear;
        FireUpdate(t, end);
        t.ease = exact;
    } else {
        Fire(t, t.d->onUpdate, end);
    }
    if (!Alive(t)) return;
    if (t.loop == LoopType::none) {
        Fire(t, t.d->onComplete, end);
        // Marked after onComplete, because Fire sends nothing for a dead tween.
        t.dead = true;
        return;
    }
    // The overshoot carries into the next cycle, so loops keep time over many cycles.
    t.elapsed = std::max(0.0f, t.elapsed - t.time);
    // `applied` is kept for pingPong, so the backward half of an Add takes off what the forward
    // half put on. With a plain loop it is cleared and each cycle adds the amount again.
    if (t.loop == LoopType::pingPong) t.reverse = !t.reverse;
    else t.applied = Vector4(0);  // Add and Punch start again from nothing added
    Fire(t, t.d->onComplete, end);
}

// Advances one tween by `dt` seconds; on false, AfterUpdate marks it dead.
inline bool TweenSystem::Step(Tween& t, float dt) {
    engine::GameObject* object = TargetOf(t);
    if (t.dead || !object || object->destroying()) return false;
    // An inactive object pauses its tween, the delay included.
    if (!object->activeInHierarchy()) return true;
    if (!t.begun) {
        t.delay -= dt;
        if (t.delay > kTimeSlack) return true;
        if (!Begin(t)) return false;
        if (t.time <= 0) {
            CompleteCycle(t);
            return Alive(t);
        }
        // With 0.03 of delay left and a frame of 0.05, the first step covers 0.02.
        dt = std::max(0.0f, -t.delay);  // what is left of this frame after the delay
    }
    t.elapsed += dt;
    if (t.elapsed >= t.time - kTimeSlack) {
        CompleteCycle(t);
        return Alive(t);
    }
    float p = t.elapsed / t.time;
    if (t.reverse) p = 1 - p;
    // Must give the same result as Apply's Position and To case.
    if (t.prop == Prop::Position && t.mode == Mode::To && !t.turns) {
        // The common move, written here so the loop does no more than a hand-written one would.
        const float e = Ease(t.ease, 0, 1, p);
        const Vector3 v = V3(t.from) + (V3(t.to) - V3(t.from)) * e;
        if (t.isLocal) object->transform().SetLocalPosition(v);
        else object->transform().SetPosition(v);
    } else {
        Apply(t, *object, p, dt);
    }
    if (!t.updates) return true;
    FireUpdate(t, p);
    return Alive(t);
}

void TweenSystem::AfterUpdate() {
    if (tweens_.empty()) return;
    const float scaled = engine::Time::deltaTime(), real = engine::Time::unscaledDeltaTime();
    stepping_ = true;
    // Callbacks add to `incoming_`, never to `tweens_`, so references stay put.
    for (Tween& t : tweens_) {
        // Also collects tweens stopped by an earlier callback in this loop, since Step returns
        // false for them.
        if (!Step(t, t.realTime ? real : scaled)) {
            t.dead = true;
            anyDead_ = true;
        }
    }
    stepping_ = false;
    if (anyDead_) std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    anyDead_ = false;
    // Joined after the loop, so tweens started by a callback take their first step next frame.
    for (auto& t : incoming_)
        if (!t.dead) tweens_.push_back(std::move(t));
    incoming_.clear();
}

// Counts tweens still in their delay, but not those in beginning_: an onstart fired from inside
// Add does not find its own tween counted.
int TweenSystem::CountWhere(const std::function<bool(const Tween&)>& pred) const {
    int n = 0;
    for (const auto& t : tweens_)
        if (!t.dead && Alive(t) && pred(t)) ++n;
    for (const auto& t : incoming_)
        if (!t.dead && Alive(t) && pred(t)) ++n;
    return n;
}

}  // namespace tweens::detail
