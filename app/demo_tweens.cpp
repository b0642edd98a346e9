/*
 * Runs the gallery scene in fixed steps to three moments and prints, for each listed object, the
 * value its tween's type is matched to. The list is taken once, after loading and before the first
 * frame, and PropertyOf picks what to read from the type's name. Errors in the log decide the
 * result; the printed values are not compared with anything.
 */
#include "app/demo_tweens.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/snapshot.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/renderers.h"
#include "game/tween/tweenAnimation.h"

namespace hallpass::app {
namespace {

constexpr const char* kScene = "scenes/tween_gallery.json";

// The format must use only floating-point conversions, three or four of them; with three, d is
// passed but ignored.
std::string Format(const char* fmt, float a, float b, float c, float d = 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
    return buf;
}

// What the entry's animation type changes, as it reads now.
std::string PropertyOf(engine::GameObject& o, const std::string& type) {
    const engine::Transform& t = o.transform();
    // rfind from position 0 looks only at the start of the string, so these are prefix tests. A
    // type that matches none of them is shown by its position.
    if (type.rfind("rotate", 0) == 0 || type.rfind("look", 0) == 0) {
        const engine::Vector3 e = t.eulerAngles();
        return Format("rotation (%.1f, %.1f, %.1f)", e.x, e.y, e.z);
    }
    if (type.rfind("scale", 0) == 0 || type == "punchScale") {
        const engine::Vector3 s = t.localScale();
        return Format("scale (%.2f, %.2f, %.2f)", s.x, s.y, s.z);
    }
    if (type.rfind("color", 0) == 0 || type.rfind("fade", 0) == 0) {
        const auto* r = o.GetComponent<engine::Renderer>();
        return r ? Format("colour (%.2f, %.2f, %.2f, %.2f)", r->color.r, r->color.g, r->color.b, r->color.a) : "no colour";
    }
    const engine::Vector3 p = t.position();
    return Format("position (%.2f, %.2f, %.2f)", p.x, p.y, p.z);
}

int BuildIndexOf(const std::string& path) {
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        if (engine::SceneManager::ScenePath(i) == path) return i;
    return -1;
}

}  // namespace

int RunTweenGallery(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line) {
    line("");
    line("== Tween gallery ==");
    engine::World world;
    engine::Log::Clear();
    if (!engine::SceneManager::LoadBuildList()) {
        line("tween gallery: the build list cannot be read");
        return 1;
    }
    const int index = BuildIndexOf(kScene);
    if (index < 0) {
        line(std::string("tween gallery: ") + kScene + " is not in the build list");
        return 1;
    }
    if (auto err = engine::SceneManager::LoadSceneNow(index)) {
        line("tween gallery: " + *err);
        return 1;
    }
    line(std::string("scene ") + kScene + " (build index " + std::to_string(index) +
         "): each object carries a tweenAnimation whose one entry starts when it is first updated");

    // The objects in scene order with the animation type their entry names.
    std::vector<std::pair<engine::ObjectRef, std::string>> shown;
    world.ForEachObject([&](engine::GameObject& o) {
        // Objects with an empty list are passed over, and only the first entry's type is kept.
        if (auto* a = o.GetComponent<tweenAnimation>(); a && !a->tweenDatas.empty())
            shown.emplace_back(&o, a->tweenDatas.front().tweenName);
    });
    const float moments[] = {0.5f, 1.25f, 2.5f};
    int frame = 0, snap = 20;
    for (float at : moments) {
        // The moments must rise, as time only moves forward. The small margin absorbs rounding in
        // the summed steps: 30 frames may add up to just under 0.5, and without it one more frame
        // would run.
        while (engine::Time::time() + 1e-4f < at) {
            world.Frame(1.0f / 60.0f);
            ++frame;
        }
        line(Format("  at %.2f s:", engine::Time::time(), 0, 0));
        for (auto& [ref, type] : shown) {
            if (engine::GameObject* o = ref.get()) {
                char name[32];
                std::snprintf(name, sizeof name, "%-14s", type.c_str());
                // The type is cut at its first space before it is matched; without a space, find
                // gives npos and the whole name is used.
                line(std::string("    ") + name + PropertyOf(*o, type.substr(0, type.find(' '))));
            }
        }
        if (engine::Snapshot::Available()) {
            char file[64];
            // Adding 0.5 rounds to the nearest hundredth, so the picture at 1.25 s is
            // 21-tween-gallery-125.png. The number rises only when a picture is attempted.
            std::snprintf(file, sizeof file, "%02d-tween-gallery-%03d.png", snap++, static_cast<int>(at * 100 + 0.5f));
            if (auto err = engine::Snapshot::Write(outDir / file)) line("  snapshot: " + *err);
            else line("  snapshot: " + (outDir / file).string());
        }
    }
    size_t errors = 0;
    for (const auto& l : engine::Log::Lines())
        if (l.level == engine::LogLevel::Error) {
            line("  error: " + l.text);
            ++errors;
        }
    line(errors ? "  the gallery logged errors" : "  every entry played without an error");
    return errors ? 1 : 0;
}

}  // namespace hallpass::app
