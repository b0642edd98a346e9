// The shipped tween gallery: it loads from the build list, and every one of its objects is
// visibly animated by its own entry, without an error line.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/renderers.h"
#include "game/tween/tweenAnimation.h"

namespace tween_test {
namespace {

// A copy by value, so the reading taken before the first frame stays as it was while the object
// moves on. LookOf fills it and Differs compares two of them.
struct Look {
    engine::Vector3 position, euler, scale;
    engine::Color color;
};

// An object without a renderer gets the same default colour in both readings, so only its
// transform can count as a change.
Look LookOf(engine::GameObject& o) {
    const auto* r = o.GetComponent<engine::Renderer>();
    return {o.transform().position(), o.transform().eulerAngles(), o.transform().localScale(),
            r ? r->color : engine::Color{}};
}

bool Differs(const Look& a, const Look& b) {
    auto far = [](const engine::Vector3& x, const engine::Vector3& y) { return glm::length(x - y) > 0.05f; };
    const float dc = std::abs(a.color.r - b.color.r) + std::abs(a.color.g - b.color.g) + std::abs(a.color.b - b.color.b) +
                     std::abs(a.color.a - b.color.a);
    return far(a.position, b.position) || far(a.euler, b.euler) || far(a.scale, b.scale) || dc > 0.05f;
}

TEST(TweenGalleryScene, EveryObjectPlaysItsEntryWithoutAnError) {
    engine::World world;
    // The scan at the end fails on any error line in the log, so lines from earlier tests have to
    // go first.
    engine::Log::Clear();
    ASSERT_TRUE(engine::SceneManager::LoadBuildList());
    // Stays -1 when no path matches, and the assertion below then ends the test before the index
    // reaches LoadSceneNow.
    int index = -1;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        if (engine::SceneManager::ScenePath(i) == "scenes/tween_gallery.json") index = i;
    ASSERT_GE(index, 0) << "the gallery is not in the build list";
    ASSERT_EQ(engine::SceneManager::LoadSceneNow(index), std::nullopt);

    // The first readings are taken before any frame has run. The references are tested again in
    // each frame before they are followed, because an object could go away while the scene plays.
    std::vector<std::pair<engine::ObjectRef, Look>> animated;
    world.ForEachObject([&](engine::GameObject& o) {
        if (o.GetComponent<tweenAnimation>()) animated.emplace_back(&o, LookOf(o));
    });
    EXPECT_EQ(animated.size(), 12u);
    std::vector<bool> changed(animated.size(), false);
    // 90 frames are 1.5 seconds. The comparison runs after each frame and a change once seen is
    // kept, so a tween that loops or comes back to its starting pose still passes.
    for (int frame = 0; frame < 90; ++frame) {
        world.Frame(1.0f / 60);
        for (size_t i = 0; i < animated.size(); ++i) {
            ASSERT_TRUE(animated[i].first);
            if (Differs(animated[i].second, LookOf(*animated[i].first))) changed[i] = true;
        }
    }
    for (size_t i = 0; i < animated.size(); ++i) EXPECT_TRUE(changed[i]) << animated[i].first->name() << " never changed";
    for (const auto& line : engine::Log::Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace tween_test
