#include "app/script.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/event_list.h"
#include "engine/core/load_context.h"
#include "engine/core/log.h"
#include "engine/core/read_limits.h"
#include "engine/core/snapshot.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "app/steer.h"

namespace hallpass::app {

using nlohmann::json;

namespace {
engine::GameObject* ObjectAt(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }

std::string Describe(const json& a) { return a.dump(); }
}  // namespace

bool ClickObject(const std::string& path) {
    engine::GameObject* o = ObjectAt(path);
    if (!o) {
        engine::Log::Error("script: no object at '" + path + "' to click");
        return false;
    }
    o->SendMessage("OnPointerClick");
    return true;
}

std::optional<Script> Script::Parse(const std::string& text, const std::string& file, std::string& error) {
    const engine::ReadLimits& limits = engine::ReadLimits::Current();
    if (auto why = engine::CheckJsonText(text, limits.scriptBytes, limits.jsonDepth)) {
        error = file + ": " + *why;
        return std::nullopt;
    }
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        error = file + ": a script is a JSON list of actions";
        return std::nullopt;
    }
    static const char* verbs[] = {"press", "hold", "axis", "key", "click", "call", "snapshot", "quit", "steer"};
    Script s;
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& a = doc[i];
        auto fail = [&](const std::string& why) {
            error = file + ": action " + std::to_string(i) + ": " + why;
            return std::nullopt;
        };
        if (!a.is_object()) return fail("an action is an object");
        ScriptAction act;
        if (a.contains("at")) {
            if (!a["at"].is_number() || a["at"].get<double>() < 0) return fail("\"at\" is seconds from the start");
            act.at = a["at"].get<double>();
        } else if (a.contains("frame")) {
            if (!a["frame"].is_number_unsigned() || a["frame"].get<uint64_t>() > uint64_t(LONG_MAX))
                return fail("\"frame\" is a frame number");
            act.frame = a["frame"].get<long>();
        } else {
            return fail("an action needs \"at\" or \"frame\"");
        }
        int found = 0;
        for (const char* v : verbs) found += a.contains(v) ? 1 : 0;
        if (found != 1) return fail("an action has exactly one of press, hold, axis, key, click, call, snapshot, quit, steer");
        for (const char* v : {"press", "hold", "axis", "key", "click", "call", "snapshot", "steer"}) {
            if (a.contains(v) && !a[v].is_string()) return fail(std::string("\"") + v + "\" takes a name");
        }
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
        if (a.contains("snapshot")) {
            const std::string name = a["snapshot"].get<std::string>();
            if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
                name.find('\0') != std::string::npos)
                return fail("\"snapshot\" names a picture inside the output folder");
        }
        act.action = a;
        s.actions_.push_back(std::move(act));
    }
    std::stable_sort(s.actions_.begin(), s.actions_.end(), [](const ScriptAction& x, const ScriptAction& y) {
        return x.frame >= 0 && y.frame >= 0 ? x.frame < y.frame : x.at < y.at;
    });
    return s;
}

void Script::ApplyDue(double time, long frame, const std::filesystem::path& outDir) {
    for (auto it = releases_.begin(); it != releases_.end();) {
        if (it->at <= time + 1e-9) {
            if (it->kind == "hold") engine::Input::SetButton(it->name, false);
            if (it->kind == "axis") engine::Input::SetAxis(it->name, 0);
            it = releases_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = steers_.begin(); it != steers_.end();) {
        engine::GameObject* target = ObjectAt(it->target);
        engine::GameObject* by = ObjectAt(it->by);
        bool finished = time > it->until;
        if (!target || !by) {
            engine::Log::Error("script: no object at '" + (target ? it->by : it->target) + "' to steer");
            finished = true;
        } else if (!finished) {
            finished = SteerStick(*by, *target, float(it->within));
        }
        if (finished) {
            ReleaseStick();
            it = steers_.erase(it);
        } else {
            ++it;
        }
    }
    // Actions are applied in file order once due; frame-numbered and timed ones may mix.
    for (size_t i = next_; i < actions_.size(); ++i) {
        ScriptAction& a = actions_[i];
        if (a.action.is_null()) continue;
        const bool due = a.frame >= 0 ? a.frame <= frame : a.at <= time + 1e-9;
        if (!due) continue;
        Apply(a.action, time, outDir);
        a.action = nullptr;
    }
    while (next_ < actions_.size() && actions_[next_].action.is_null()) ++next_;
}

void Script::Apply(const json& a, double time, const std::filesystem::path& outDir) {
    engine::Log::Info("script: " + Describe(a));
    if (a.contains("press")) {
        engine::Input::PressButton(a["press"].get<std::string>());
    } else if (a.contains("hold")) {
        const std::string name = a["hold"].get<std::string>();
        engine::Input::SetButton(name, true);
        if (a.contains("for")) releases_.push_back({time + a["for"].get<double>(), "hold", name});
    } else if (a.contains("axis")) {
        const std::string name = a["axis"].get<std::string>();
        engine::Input::SetAxis(name, a.value("value", 1.0f));
        if (a.contains("for")) releases_.push_back({time + a["for"].get<double>(), "axis", name});
    } else if (a.contains("key")) {
        engine::Input::PressKey(engine::Input::KeyFromName(a["key"].get<std::string>()));
    } else if (a.contains("click")) {
        ClickObject(a["click"].get<std::string>());
    } else if (a.contains("call")) {
        const std::string path = a["call"].get<std::string>();
        engine::GameObject* o = ObjectAt(path);
        if (!o) {
            engine::Log::Error("script: no object at '" + path + "'");
            return;
        }
        engine::Value arg;
        if (a.contains("arg")) {
            engine::LoadContext ctx("script", {});
            try {
                arg = engine::ReadValue(a["arg"], ctx, [](engine::ObjectRef) {});
            } catch (const engine::SceneError& e) {
                engine::Log::Error(std::string("script: ") + e.what());
                return;
            }
        }
        engine::CallOperation(*o, a.value("component", std::string()), a["op"].get<std::string>(), arg);
    } else if (a.contains("snapshot")) {
        std::filesystem::create_directories(outDir);
        const auto file = outDir / (a["snapshot"].get<std::string>() + ".png");
        if (auto err = engine::Snapshot::Write(file)) {
            engine::Log::Warning("snapshot " + file.string() + ": " + *err);
        } else {
            engine::Log::Info("snapshot written: " + file.string());
        }
    } else if (a.contains("steer")) {
        const double until = a.contains("for") ? time + a["for"].get<double>() : 1e300;
        steers_.push_back({a["steer"].get<std::string>(), a["by"].get<std::string>(), a.value("within", 1.5), until});
    } else if (a.contains("quit")) {
        engine::World::Current().RequestQuit();
    }
}

}  // namespace hallpass::app
