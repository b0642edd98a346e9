#pragma once
// A small arena for the round tests: a scene text built from a manager's rounds, a recorder that
// writes down every round event with the frame it came in, and frame stepping at a binary-exact
// frame time so checkpoint times count down without rounding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/rounds/RoundManager.h"

namespace round_test {

// Every event the recorder heard, as "frame:Name" ("3:CheckpointEnd-" for no next checkpoint).
std::vector<std::string>& Heard();
// The events of `Heard()` without their frame numbers, comma-joined.
std::string Sequence();
// The frame in which `name` was first heard; -1 when never.
int FrameOf(const std::string& name, int occurrence = 1);

class RoundFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    void SetUp() override;
    void TearDown() override;
    // Loads a scene of a manager with `rounds` (scene data), a director and the recorder, plus
    // `extraObjects` and `templates`.
    void Load(const nlohmann::json& rounds, const nlohmann::json& extraObjects = nlohmann::json::array(),
              const nlohmann::json& templates = nlohmann::json::array(), bool withDirector = true);
    void Frames(int n);
    ::RoundManager::RoundManager& Manager();
    ::RoundManager::Round& RoundAt(int i) { return Manager().Rounds.at(i); }

    std::unique_ptr<engine::World> world;
};

}  // namespace round_test
