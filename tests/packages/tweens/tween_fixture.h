#pragma once
// A small world for tween tests: a parent moved, turned and scaled away from the origin with one
// child under it, a probe component that records the callbacks it gets by name, and frames of
// 1/60 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/renderers.h"
#include "packages/tweens/iTween.h"

namespace tweens_test {

// Every probe's calls as "<object>:<call>", kept when the probe's object is gone.
std::vector<std::string>& Journal();

class TweenProbe : public engine::Component {
public:
    std::vector<std::string> calls;
    std::vector<float> values;
    void Done() { Note("Done"); }
    void DoneWith(int n) { Note("Done " + std::to_string(n)); }
    void Started() { Note("Started"); }
    void Value(float v) { values.push_back(v); }
    void DestroySelf() {
        Note("DestroySelf");
        engine::Destroy(&gameObject());
    }
    void StopMine() {
        Note("StopMine");
        tweens::iTween::Stop(&gameObject());
    }

private:
    void Note(const std::string& call) {
        calls.push_back(call);
        Journal().push_back(gameObject().name() + ":" + call);
    }
};

class TweenTest : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Log::Clear();
        Journal().clear();
        parent = world.CreateObject("Parent");
        parent->transform().SetLocalPosition({10, 0, 0});
        parent->transform().SetLocalEulerAngles({0, 90, 0});
        parent->transform().SetLocalScale({2, 2, 2});
        object = world.CreateObject("Cube", &parent->transform());
        renderer = object->AddComponent<engine::MeshRenderer>();
        audio = object->AddComponent<engine::AudioSource>();
        audio->playOnAwake = false;
        probe = object->AddComponent<TweenProbe>();
    }

    void Seconds(float s) { world.RunFrames(static_cast<int>(s * 60.0f + 0.5f), kFrame); }

    engine::World world;
    engine::GameObject* parent = nullptr;
    engine::GameObject* object = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::AudioSource* audio = nullptr;
    TweenProbe* probe = nullptr;
};

}  // namespace tweens_test
