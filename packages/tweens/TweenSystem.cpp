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
engine::SubsystemRegistrar registrar{"tweens", 50, [](engine::World&) { return std::make_unique<TweenSystem>(); }};

Vector3 V3(const Vector4& v) { return {v.x, v.y, v.z}; }

// Frame times summed in floats drift by a few millionths; an end this close counts as reached.
constexpr float kTimeSlack = 1e-4f;

float Wrap180(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

engine::Vector3 WorldPosition(engine::Transform& tr, bool local) { return local ? tr.localPosition() : tr.position(); }

// The rotation that faces `point` from `tr`, restricted to one axis when asked.
engine::Quaternion FacingRotation(engine::Transform& tr, const Vector3& point, int axis) {
    const Vector3 dir = point - tr.position();
    if (glm::length(dir) < 1e-6f) return tr.rotation();
    engine::Quaternion q = engine::LookRotation(glm::normalize(dir));
    if (axis >= 0) {
        Vector3 keep = tr.eulerAngles();
        const Vector3 want = engine::ToEuler(q);
        keep[axis] = want[axis];
        q = engine::FromEuler(keep);
    }
    return q;
}

}  // namespace

TweenSystem* TweenSystem::Current() {
    engine::World* w = engine::World::TryCurrent();
    return w ? w->GetSubsystem<TweenSystem>() : nullptr;
}

Vector3 ShortWay(const Vector3& from, const Vector3& to) {
    Vector3 out;
    for (int i = 0; i < 3; ++i) out[i] = from[i] + Wrap180(to[i] - from[i]);
    return out;
}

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
    const int sections = static_cast<int>(c.size()) - 3;
    t = std::clamp(t, 0.0f, 1.0f);
    const int i = std::min(static_cast<int>(std::floor(t * sections)), sections - 1);
    const float u = t * sections - i;
    const Vector3 &a = c[i], &b = c[i + 1], &cc = c[i + 2], &d = c[i + 3];
    return 0.5f * ((-a + 3.0f * b - 3.0f * cc + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * cc - d) * (u * u) +
                   (-a + cc) * u + 2.0f * b);
}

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

bool TweenSystem::Alive(const Tween& t) const {
    if (t.dead) return false;
    const engine::GameObject* o = t.target.get();
    return o && !o->destroying();
}

void TweenSystem::Fire(Tween& t, CallbackSpec& cb, const TweenValue& value) {
    if (!cb.set() || !Alive(t)) return;
    if (cb.fn) {
        Callback fn = cb.fn;  // the callback may stop this tween and free what it holds
        fn(value);
        return;
    }
    engine::GameObject* receiver = cb.targetGiven ? cb.target.get() : t.target.get();
    if (!receiver || receiver->destroying()) return;
    // Value tweens hand their value on; the others their parameters.
    engine::Value arg = cb.params;
    if (&cb == &t.onUpdate && t.prop == Prop::Value) {
        if (const float* f = std::get_if<float>(&value)) arg = *f;
        else if (const double* d = std::get_if<double>(&value)) arg = static_cast<float>(*d);
    }
    const std::string op = cb.op;
    receiver->SendMessage(op, arg);
}

void TweenSystem::StopConflicts(const Tween& t) {
    if (t.prop == Prop::Value || t.prop == Prop::Stab) return;
    const engine::SlotId slot = t.target.slot();
    auto conflicting = [&](const Tween& other) {
        return other.id != t.id && other.begun && other.target.slot() == slot && std::string_view(other.kind) == t.kind;
    };
    StopWhere(conflicting);
}

void TweenSystem::Add(Tween tween) {
    tween.id = nextId_++;
    // Listed before it begins, so a stop from its own onstart reaches it. Deques keep references
    // to their elements when more are added, as callbacks may do.
    auto& list = stepping_ ? incoming_ : tweens_;
    list.push_back(std::move(tween));
    Tween& t = list.back();
    if (t.delay > 0) return;
    if (!Begin(t)) {
        t.dead = true;
        return;
    }
    if (t.time <= 0) CompleteCycle(t);  // a time of 0 cannot loop (refused when checked)
}

bool TweenSystem::Begin(Tween& t) {
    engine::GameObject* object = t.target.get();
    if (!object) return false;
    engine::Transform& tr = object->transform();
    t.begun = true;
    t.elapsed = 0;
    StopConflicts(t);

    auto resolveEnd = [&](Vector3 current, Vector3 fromTransform) {
        Vector3 end = current;
        if (t.endTransform.slot()) end = fromTransform;
        else if (t.hasEnd) end = t.endVector;
        for (int i = 0; i < 3; ++i)
            if (t.axisGiven[i]) end[i] = t.axisValue[i];
        return end;
    };

    if (!t.valuesReady) {
        switch (t.prop) {
            case Prop::Position:
                if (t.mode == Mode::Path) {
                    std::vector<Vector3> points = t.path;
                    if (t.moveToPath) points.insert(points.begin(), WorldPosition(tr, t.isLocal));
                    t.path = PathControls(points);
                } else if (t.mode == Mode::To) {
                    const Vector3 cur = WorldPosition(tr, t.isLocal);
                    Vector3 other = cur;
                    if (auto* e = t.endTransform.get()) other = t.isLocal ? e->localPosition() : e->position();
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
                    if (auto* e = t.endTransform.get()) other = t.isLocal ? e->localEulerAngles() : e->eulerAngles();
                    t.from = Vector4(cur, 0);
                    t.to = Vector4(ShortWay(cur, resolveEnd(cur, other)), 0);
                } else if (t.mode == Mode::Shake) {
                    t.origin = tr.localEulerAngles();
                }
                break;
            case Prop::Scale:
                if (t.mode == Mode::To) {
                    const Vector3 cur = tr.localScale();
                    Vector3 other = cur;
                    if (auto* e = t.endTransform.get()) other = e->localScale();
                    t.from = Vector4(cur, 0);
                    t.to = Vector4(resolveEnd(cur, other), 0);
                } else if (t.mode == Mode::Add) {
                    // scaleAdd / scaleBy: an absolute end worked out from where the scale is now.
                    const Vector3 cur = tr.localScale();
                    t.from = Vector4(cur, 0);
                    t.to = Vector4(t.times ? cur * V3(t.to) : cur + V3(t.to), 0);
                    t.mode = Mode::To;
                } else {
                    t.origin = tr.localScale();
                }
                break;
            case Prop::Look: {
                const Vector3 point = t.lookIsTransform && t.lookTransform ? t.lookTransform->position() : t.lookPoint;
                const Vector3 cur = tr.eulerAngles();
                t.from = Vector4(cur, 0);
                t.to = Vector4(ShortWay(cur, engine::ToEuler(FacingRotation(tr, point, t.axis))), 0);
                break;
            }
            case Prop::Color:
                for (auto& c : t.colors) {
                    engine::Color now = c.renderer ? c.renderer->color : c.graphic ? c.graphic->color : c.from;
                    // `to` holds the channels given (a negative channel: keep what it is).
                    engine::Color end = now;
                    const float* want = &c.to.r;
                    float* e = &end.r;
                    for (int i = 0; i < 4; ++i)
                        if (want[i] >= 0) e[i] = want[i];
                    c.from = now;
                    c.to = end;
                }
                break;
            case Prop::Audio:
                if (auto* src = t.audio.get()) {
                    const Vector4 cur{src->volume, src->pitch, 0, 0};
                    Vector4 end = cur;
                    if (t.audioGiven[0]) end.x = t.to.x;
                    if (t.audioGiven[1]) end.y = t.to.y;
                    t.from = cur;
                    t.to = end;
                }
                break;
            case Prop::Value:
            case Prop::Stab:
                break;
        }
        t.valuesReady = true;
    }

    if (t.speed > 0) {
        float distance = 0;
        if (t.mode == Mode::Path) distance = PathLength(t.path);
        else if (t.prop == Prop::Color && !t.colors.empty()) {
            const auto& c = t.colors.front();
            distance = glm::length(Vector4(c.to.r, c.to.g, c.to.b, c.to.a) - Vector4(c.from.r, c.from.g, c.from.b, c.from.a));
        } else distance = glm::length(t.to - t.from);
        t.time = distance / t.speed;
    }

    Fire(t, t.onStart, 0.0f);
    if (!Alive(t)) return false;
    if (t.prop == Prop::Stab) {
        if (auto* src = t.audio.get()) {
            if (t.audioGiven[1]) src->pitch = t.to.y;
            src->PlayOneShot(t.clip, t.audioGiven[0] ? t.to.x : 1.0f);
        }
        t.time = 0;
    }
    return true;
}

void TweenSystem::Apply(Tween& t, float p, float dt) {
    engine::GameObject* object = t.target.get();
    engine::Transform& tr = object->transform();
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
                    const Vector3 point = PathPoint(t.path, e);
                    if (t.isLocal) tr.SetLocalPosition(point);
                    else tr.SetPosition(point);
                    break;
                }
                case Mode::Add:
                case Mode::Punch:
                    tr.Translate(V3(value - t.applied), t.worldSpace);
                    t.applied = value;
                    break;
                case Mode::Shake: {
                    Vector3 offset{0};
                    if (p < 1) {
                        auto& rnd = engine::World::Current().random();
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
            for (auto& c : t.colors) {
                const engine::Color v{c.from.r + (c.to.r - c.from.r) * e, c.from.g + (c.to.g - c.from.g) * e,
                                      c.from.b + (c.to.b - c.from.b) * e, c.from.a + (c.to.a - c.from.a) * e};
                if (auto* r = c.renderer.get()) r->color = v;
                else if (auto* g = c.graphic.get()) g->color = v;
            }
            break;
        case Prop::Audio:
            if (auto* src = t.audio.get()) {
                src->volume = value.x;
                src->pitch = value.y;
            }
            break;
        case Prop::Value:
        case Prop::Stab:
            break;
    }

    // Turning while moving.
    if (t.prop == Prop::Position || t.prop == Prop::Scale || t.prop == Prop::Rotation) {
        bool haveLook = false;
        Vector3 point{0};
        if (t.orientToPath && t.mode == Mode::Path) {
            point = PathPoint(t.path, std::min(1.0f, e + t.lookAhead));
            if (!t.isLocal || !tr.parent()) haveLook = true;
            else point = tr.parent()->TransformPoint(point), haveLook = true;
        } else if (t.hasLook) {
            if (t.lookIsTransform) {
                if (auto* look = t.lookTransform.get()) {
                    point = look->position();
                    haveLook = true;
                } else {
                    engine::Log::Error(std::string("iTween: ") + t.op + (t.name.empty() ? "" : " \"" + t.name + "\"") +
                                       " on '" + object->name() +
                                       "': \"looktarget\" was destroyed; the tween goes on without turning");
                    t.hasLook = false;
                }
            } else {
                point = t.lookPoint;
                haveLook = true;
            }
        }
        if (haveLook) {
            const engine::Quaternion want = FacingRotation(tr, point, t.axis);
            if (t.lookTime > 0) tr.SetRotation(glm::slerp(tr.rotation(), want, std::clamp(dt / t.lookTime, 0.0f, 1.0f)));
            else tr.SetRotation(want);
        }
    }
}

void TweenSystem::CompleteCycle(Tween& t) {
    const float end = t.reverse ? 0.0f : 1.0f;
    if (t.prop != Prop::Stab) Apply(t, end, 0);
    if (t.prop == Prop::Value) {
        const Vector4 v = t.to * end + t.from * (1 - end);
        TweenValue value = v.x;
        switch (t.valueKind) {
            case ArgKind::Double: value = static_cast<double>(v.x); break;
            case ArgKind::Vector2: value = engine::Vector2(v.x, v.y); break;
            case ArgKind::Vector3: value = V3(v); break;
            case ArgKind::Color: value = engine::Color{v.x, v.y, v.z, v.w}; break;
            case ArgKind::Rect: value = engine::Rect{v.x, v.y, v.z, v.w}; break;
            default: break;
        }
        Fire(t, t.onUpdate, value);
    } else {
        Fire(t, t.onUpdate, end);
    }
    if (!Alive(t)) return;
    if (t.loop == LoopType::none) {
        Fire(t, t.onComplete, end);
        t.dead = true;
        return;
    }
    // The overshoot carries into the next cycle, so loops keep time over many cycles.
    t.elapsed = std::max(0.0f, t.elapsed - t.time);
    if (t.loop == LoopType::pingPong) t.reverse = !t.reverse;
    else t.applied = Vector4(0);  // Add and Punch start again from nothing added
    Fire(t, t.onComplete, end);
}

bool TweenSystem::Step(Tween& t, float dt) {
    if (!Alive(t)) return false;
    engine::GameObject* object = t.target.get();
    if (!object->activeInHierarchy()) return true;
    if (!t.begun) {
        t.delay -= dt;
        if (t.delay > kTimeSlack) return true;
        if (!Begin(t)) return false;
        if (t.time <= 0) {
            CompleteCycle(t);
            return Alive(t);
        }
        dt = std::max(0.0f, -t.delay);  // what is left of this frame after the delay
    }
    t.elapsed += dt;
    if (t.elapsed >= t.time - kTimeSlack) {
        CompleteCycle(t);
        return Alive(t);
    }
    float p = t.elapsed / t.time;
    if (t.reverse) p = 1 - p;
    Apply(t, p, dt);
    if (t.prop == Prop::Value) {
        const Vector4 v = t.from + (t.to - t.from) * Ease(t.ease, 0, 1, p);
        TweenValue value = v.x;
        switch (t.valueKind) {
            case ArgKind::Double: value = static_cast<double>(v.x); break;
            case ArgKind::Vector2: value = engine::Vector2(v.x, v.y); break;
            case ArgKind::Vector3: value = V3(v); break;
            case ArgKind::Color: value = engine::Color{v.x, v.y, v.z, v.w}; break;
            case ArgKind::Rect: value = engine::Rect{v.x, v.y, v.z, v.w}; break;
            default: break;
        }
        Fire(t, t.onUpdate, value);
    } else if (t.onUpdate.set()) {
        Fire(t, t.onUpdate, p);
    }
    return Alive(t);
}

void TweenSystem::AfterUpdate() {
    if (tweens_.empty()) return;
    const float scaled = engine::Time::deltaTime(), real = engine::Time::unscaledDeltaTime();
    stepping_ = true;
    // Index loop: callbacks add to `incoming_`, never to `tweens_`, so references stay put.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (!Step(t, t.realTime ? real : scaled)) t.dead = true;
    }
    stepping_ = false;
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    for (auto& t : incoming_)
        if (!t.dead) tweens_.push_back(std::move(t));
    incoming_.clear();
}

int TweenSystem::CountWhere(const std::function<bool(const Tween&)>& pred) const {
    int n = 0;
    for (const auto& t : tweens_)
        if (!t.dead && Alive(t) && pred(t)) ++n;
    for (const auto& t : incoming_)
        if (!t.dead && Alive(t) && pred(t)) ++n;
    return n;
}

}  // namespace tweens::detail
