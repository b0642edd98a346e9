// Any bytes as a headless input script: the parser answers with a script or an error, and a script
// it accepts must run to its end without throwing, with every action's values of the kind they
// are used as.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "app/script.h"
#include "engine/core/world.h"

namespace {
using nlohmann::json;

bool PlainName(const json& v) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    return !s.empty() && s != "." && s != ".." && s.find_first_of("/\\") == std::string::npos &&
           s.find('\0') == std::string::npos;
}

// What the script runner relies on for an action the parser took.
bool Usable(const json& a, bool& snapshots) {
    if (!a.is_object()) return false;
    if (a.contains("at")) {
        if (!a["at"].is_number() || !std::isfinite(a["at"].get<double>()) || a["at"].get<double>() < 0) return false;
    } else if (!a.contains("frame") || !a["frame"].is_number_unsigned() ||
               a["frame"].get<uint64_t>() > static_cast<uint64_t>(LONG_MAX)) {
        return false;
    }
    if (a.contains("for") && (!a["for"].is_number() || a["for"].get<double>() < 0)) return false;
    if (a.contains("value") && !a["value"].is_number()) return false;
    if (a.contains("component") && !a["component"].is_string()) return false;
    if (a.contains("op") && !a["op"].is_string()) return false;
    if (a.contains("quit") && a["quit"] != true) return false;
    auto point = [](const json& p) {
        return p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number() &&
               std::isfinite(p[0].get<double>()) && std::isfinite(p[1].get<double>());
    };
    if (a.contains("tap") && !point(a["tap"])) return false;
    if (a.contains("drag")) {
        if (!a["drag"].is_array() || a["drag"].size() < 2) return false;
        for (const json& p : a["drag"])
            if (!point(p)) return false;
    }
    if (a.contains("pointer") && !a["pointer"].is_number_integer()) return false;
    if (a.contains("snapshot")) {
        if (!PlainName(a["snapshot"])) return false;  // it names a file inside the output folder
        snapshots = true;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = hallpass::app::Script::Parse(text, "fuzz.json", error);
    if (!script) {
        if (error.rfind("fuzz.json: ", 0) != 0) std::abort();  // a failure names the file and says why
        return 0;
    }
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_array()) std::abort();
    bool snapshots = false;
    for (const json& a : doc)
        if (!Usable(a, snapshots)) std::abort();
    if (snapshots) return 0;  // rendering pictures is not what this target is about
    engine::World world;  // the actions run against a scene
    const auto out = std::filesystem::temp_directory_path() / "hallpass_script_fuzz";
    // A failed action (a tap on nothing, a missing object) stops one pass; the next goes on.
    for (size_t pass = 0; pass <= doc.size() + 1 && !script->done(); ++pass)
        script->ApplyDue(pass == 0 ? 1e15 : std::numeric_limits<double>::infinity(), LONG_MAX, out);
    if (!script->done()) std::abort();
    return 0;
}
