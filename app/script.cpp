/*
 * Reads a JSON list of timed actions and plays it against the current World. Parse checks the
 * whole list up front, so a malformed action stops the script before anything has run. ApplyDue is
 * then called once per frame; it first carries on what earlier actions began (timed releases,
 * drags, steers) and then hands newly due actions to Apply, which may add to those lists. Errors
 * come back as text, and an empty result means success.
 */
#include "app/script.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "engine/core/event_list.h"
#include "engine/core/load_context.h"
#include "engine/core/log.h"
#include "engine/core/read_limits.h"
#include "engine/core/snapshot.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "app/steer.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui.h"

namespace hallpass::app {

using nlohmann::json;

namespace {
// The path is resolved afresh at each use, so a script keeps no pointer to an object that may be
// destroyed meanwhile.
engine::GameObject* ObjectAt(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }

std::string Describe(const json& a) { return a.dump(); }
}  // namespace

std::optional<std::string> TapObject(const std::string& path, int pointer) {
    return engine::PointerEvents::TapElement(path, pointer);
}

std::optional<Script> Script::Parse(const std::string& text, const std::string& file, std::string& error) {
    const engine::ReadLimits& limits = engine::ReadLimits::Current();
    // Size and nesting depth are checked on the raw text, before the parser builds a document from
    // it.
    if (auto why = engine::CheckJsonText(text, limits.scriptBytes, limits.jsonDepth)) {
        error = file + ": " + *why;
        return std::nullopt;
    }
    // Exceptions are turned off, so bad syntax gives a discarded value, caught on the next line.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        error = file + ": a script is a JSON list of actions";
        return std::nullopt;
    }
    static const char* verbs[] = {"press", "hold", "axis", "key", "click", "tap", "drag", "call", "snapshot", "quit", "steer"};
    Script s;
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& a = doc[i];
        // Sets the message and yields nullopt, so each check can return it directly. The index
        // counts from 0 in the order of the file.
        auto fail = [&](const std::string& why) {
            error = file + ": action " + std::to_string(i) + ": " + why;
            return std::nullopt;
        };
        if (!a.is_object()) return fail("an action is an object");
        ScriptAction act;
        // When both are present, "at" wins and "frame" is not looked at.
        if (a.contains("at")) {
            if (!a["at"].is_number() || a["at"].get<double>() < 0) return fail("\"at\" is seconds from the start");
            act.at = a["at"].get<double>();
        } else if (a.contains("frame")) {
            // The unsigned test turns away negative and fractional numbers, and the upper bound
            // keeps the conversion to long from overflowing.
            if (!a["frame"].is_number_unsigned() || a["frame"].get<uint64_t>() > uint64_t(LONG_MAX))
                return fail("\"frame\" is a frame number");
            act.frame = a["frame"].get<long>();
        } else {
            return fail("an action needs \"at\" or \"frame\"");
        }
        // Counts the verbs present: an action with both press and tap gives 2, one with a misspelt
        // verb gives 0, and both are refused.
        int found = 0;
        for (const char* v : verbs) found += a.contains(v) ? 1 : 0;
        if (found != 1)
            return fail("an action has exactly one of press, hold, axis, key, click, tap, drag, call, snapshot, quit, steer");
        auto isPoint = [](const json& p) {
            return p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number() &&
                   std::isfinite(p[0].get<double>()) && std::isfinite(p[1].get<double>());
        };
        if (a.contains("tap") && !isPoint(a["tap"])) return fail("\"tap\" is a screen point [x, y]");
        if (a.contains("drag")) {
            const json& path = a["drag"];
            if (!path.is_array() || path.size() < 2 || !std::all_of(path.begin(), path.end(), isPoint))
                return fail("\"drag\" is a path of two or more screen points [[x, y], ...]");
        }
        if (a.contains("pointer") && (!a["pointer"].is_number_integer() || a["pointer"].get<long>() < 0 ||
                                      a["pointer"].get<long>() > 9))
            return fail("\"pointer\" is a finger number, 0 to 9");
        for (const char* v : {"press", "hold", "axis", "key", "click", "call", "snapshot", "steer"}) {
            if (a.contains(v) && !a[v].is_string()) return fail(std::string("\"") + v + "\" takes a name");
        }
        // Resolved here as well as when the key is pressed, so a misspelt key fails before the run
        // rather than in the middle of it.
        if (a.contains("key") && engine::Input::KeyFromName(a["key"].get<std::string>()) == engine::KeyCode::None)
            return fail("unknown key '" + a["key"].get<std::string>() + "'");
        if (a.contains("call") && (!a.contains("op") || !a["op"].is_string())) return fail("\"call\" needs \"op\"");
        // What the actions read when they run: a value of the wrong kind would throw there.
        if (a.contains("op") && !a["op"].is_string()) return fail("\"op\" takes an operation name");
        if (a.contains("component") && !a["component"].is_string()) return fail("\"component\" takes a type name");
        if (a.contains("for") && (!a["for"].is_number() || a["for"].get<double>() < 0))
            return fail("\"for\" is seconds, 0 or more");
        if (a.contains("value") && !a["value"].is_number()) return fail("\"value\" is a number");
        if (a.contains("quit") && a["quit"] != true) return fail("\"quit\" is true");
        if (a.contains("steer") && (!a.contains("by") || !a["by"].is_string())) return fail("\"steer\" needs \"by\", the object steered");
        if (a.contains("within") && (!a["within"].is_number() || !(a["within"].get<double>() >= 0)))
            return fail("\"within\" is a distance, 0 or more");
        // The name becomes one file name under the output folder, so both kinds of separator and
        // the two dot names are refused.
        if (a.contains("snapshot")) {
            const std::string name = a["snapshot"].get<std::string>();
            if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
                name.find('\0') != std::string::npos)
                return fail("\"snapshot\" names a picture inside the output folder");
        }
        // The whole JSON object is kept, since Apply reads its fields later. ApplyDue sets it to
        // null once the action has been taken.
        act.action = a;
        s.actions_.push_back(std::move(act));
    }
    std::stable_sort(s.actions_.begin(), s.actions_.end(), [](const ScriptAction& x, const ScriptAction& y) {
        return x.frame >= 0 && y.frame >= 0 ? x.frame < y.frame : x.at < y.at;
    });
    return s;
}

std::optional<std::string> Script::MoveSteers(double time) {
    for (auto it = steers_.begin(); it != steers_.end();) {
        engine::GameObject* target = ObjectAt(it->target);
        engine::GameObject* by = ObjectAt(it->by);
        // Both objects are looked up every frame, so one that disappears during a steer ends it
        // with an error. The stick is released first, and the missing path is copied before erase
        // destroys the entry that holds it.
        if (!target || !by) {
            ReleaseStick();
            const std::string missing = target ? it->by : it->target;
            steers_.erase(it);
            return "no object at '" + missing + "' to steer";
        }
        // Once the time is past, the short circuit skips SteerStick, so the stick gets no further
        // push before it is released. Otherwise a true result from SteerStick ends the steer.
        if (time > it->until || SteerStick(*by, *target, float(it->within))) {
            ReleaseStick();
            it = steers_.erase(it);
        } else {
            ++it;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Script::ApplyDue(double time, long frame, const std::filesystem::path& outDir) {
    // Releases come before new actions. If a one-second hold from time 0 meets a second hold of
    // the same button at time 1, the button goes up and then down again; the other order would
    // leave it up.
    for (auto it = releases_.begin(); it != releases_.end();) {
        // The margin lets a time built by adding up frames count as reached when rounding leaves
        // it a hair short.
        if (it->at <= time + 1e-9) {
            if (it->kind == "hold") engine::Input::SetButton(it->name, false);
            if (it->kind == "axis") engine::Input::SetAxis(it->name, 0);
            it = releases_.erase(it);
        } else {
            ++it;
        }
    }
    MoveDrags(time);
    if (auto error = MoveSteers(time)) {
        engine::Log::Error("script: " + *error);
        return "script: " + *error;
    }
    // Actions are applied in file order once due; frame-numbered and timed ones may mix.
    for (size_t i = next_; i < actions_.size(); ++i) {
        ScriptAction& a = actions_[i];
        // Null marks an action already taken. next_ only moves past an unbroken run of these, so
        // others can still turn up behind an action that is waiting.
        if (a.action.is_null()) continue;
        // A frame number of 0 or more decides by frame; otherwise the time does.
        const bool due = a.frame >= 0 ? a.frame <= frame : a.at <= time + 1e-9;
        if (!due) continue;
        // Taken out and nulled before Apply runs, so an action that fails is not tried again on a
        // later call.
        const json action = std::move(a.action);
        a.action = nullptr;
        if (auto error = Apply(action, time, outDir)) {
            const std::string text = "script: " + Describe(action) + ": " + *error;
            engine::Log::Error(text);
            return text;
        }
    }
    while (next_ < actions_.size() && actions_[next_].action.is_null()) ++next_;
    return std::nullopt;
}

namespace {
// The point a fraction `t` of the way along a path, by length.
engine::Vector2 AlongPath(const std::vector<std::pair<float, float>>& path, double t) {
    // Measures by length rather than by point count. For (0,0), (10,0), (10,30) and t = 0.5, the
    // total is 40 and 20 remain to walk; the first piece uses 10, and the other 10 of 30 lead to
    // (10,10).
    std::vector<double> lengths;
    double total = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        lengths.push_back(std::hypot(path[i].first - path[i - 1].first, path[i].second - path[i - 1].second));
        total += lengths.back();
    }
    double left = std::clamp(t, 0.0, 1.0) * total;
    for (size_t i = 1; i < path.size(); ++i) {
        // The last piece takes whatever is left, so rounding cannot run off the end of the path.
        if (left <= lengths[i - 1] || i + 1 == path.size()) {
            // A piece of no length, from a repeated point, counts as finished, which avoids
            // dividing by zero.
            const double f = lengths[i - 1] > 0 ? std::min(1.0, left / lengths[i - 1]) : 1.0;
            return {static_cast<float>(path[i - 1].first + (path[i].first - path[i - 1].first) * f),
                    static_cast<float>(path[i - 1].second + (path[i].second - path[i - 1].second) * f)};
        }
        left -= lengths[i - 1];
    }
    // Reached only when the path has no pieces, and it still needs one point to return.
    return {path.back().first, path.back().second};
}
}  // namespace

void Script::MoveDrags(double time) {
    for (auto it = drags_.begin(); it != drags_.end();) {
        // Progress comes from the clock, not from counting calls, so a long frame moves the finger
        // further along. Zero duration counts as complete.
        const double t = it->duration > 0 ? (time - it->start) / it->duration : 1.0;
        engine::PointerEvents::Move(it->pointer, AlongPath(it->path, t));
        // The finger is lifted at the exact last point, and its entry is dropped so that the same
        // finger can drag again.
        if (t >= 1.0 - 1e-9) {
            engine::PointerEvents::Up(it->pointer, {it->path.back().first, it->path.back().second});
            it = drags_.erase(it);
        } else {
            ++it;
        }
    }
}

std::optional<std::string> Script::Apply(const json& a, double time, const std::filesystem::path& outDir) {
    // Logged before the attempt, so the log shows the action even when it fails.
    engine::Log::Info("script: " + Describe(a));
    const int pointer = a.value("pointer", 0);
    if (a.contains("press")) {
        engine::Input::PressButton(a["press"].get<std::string>());
    } else if (a.contains("hold")) {
        const std::string name = a["hold"].get<std::string>();
        engine::Input::SetButton(name, true);
        // Without "for" no release is queued, and the button stays down until something else lets
        // it go.
        if (a.contains("for")) releases_.push_back({time + a["for"].get<double>(), "hold", name});
    } else if (a.contains("axis")) {
        const std::string name = a["axis"].get<std::string>();
        engine::Input::SetAxis(name, a.value("value", 1.0f));
        if (a.contains("for")) releases_.push_back({time + a["for"].get<double>(), "axis", name});
    } else if (a.contains("key")) {
        engine::Input::PressKey(engine::Input::KeyFromName(a["key"].get<std::string>()));
    } else if (a.contains("click")) {
        return TapObject(a["click"].get<std::string>(), pointer);
    } else if (a.contains("tap")) {
        engine::PointerEvents::Tap(pointer, {a["tap"][0].get<float>(), a["tap"][1].get<float>()});
    } else if (a.contains("drag")) {
        Drag d{pointer, {}, time, a.value("for", 0.0)};
        for (const json& p : a["drag"]) d.path.emplace_back(p[0].get<float>(), p[1].get<float>());
        // Checked before Down is sent, so a refused drag does not disturb the one that finger is
        // making.
        for (const Drag& other : drags_)
            if (other.pointer == pointer) return "finger " + std::to_string(pointer) + " is already dragging";
        engine::PointerEvents::Down(pointer, {d.path.front().first, d.path.front().second});
        drags_.push_back(std::move(d));
        // MoveDrags has already run in this frame, so a drag without a duration is finished here
        // instead of staying down until the next call.
        if (drags_.back().duration <= 0) MoveDrags(time);
    } else if (a.contains("call")) {
        const std::string path = a["call"].get<std::string>();
        engine::GameObject* o = ObjectAt(path);
        if (!o) return "no object at '" + path + "'";
        engine::Value arg;
        if (a.contains("arg")) {
            // A value that cannot be read throws SceneError; it is turned into the action's error
            // text here, like the other failures.
            engine::LoadContext ctx("script", {});
            try {
                arg = engine::ReadValue(a["arg"], ctx, [](engine::ObjectRef) {});
            } catch (const engine::SceneError& e) {
                return e.what();
            }
        }
        if (!engine::CallOperation(*o, a.value("component", std::string()), a["op"].get<std::string>(), arg))
            return "the call of '" + a["op"].get<std::string>() + "' on '" + path + "' failed";
    } else if (a.contains("snapshot")) {
        std::filesystem::create_directories(outDir);
        const auto file = outDir / (a["snapshot"].get<std::string>() + ".png");
        if (auto err = engine::Snapshot::Write(file)) return "snapshot " + file.string() + ": " + *err;
        engine::Log::Info("snapshot written: " + file.string());
    } else if (a.contains("steer")) {
        // Without "for", a limit no run will reach stands for no time limit, and only arrival or a
        // missing object ends the steer.
        const double until = a.contains("for") ? time + a["for"].get<double>() : 1e300;
        // Steers were already moved in this call of ApplyDue, so the new one first pushes the
        // stick on the next call.
        steers_.push_back({a["steer"].get<std::string>(), a["by"].get<std::string>(), a.value("within", 1.5), until});
    } else if (a.contains("quit")) {
        // This only asks: RunHeadless still plays the current frame and leaves its loop at the
        // next check.
        engine::World::Current().RequestQuit();
    }
    return std::nullopt;
}

}  // namespace hallpass::app
