#pragma once
// A component that records every callback it gets, as "<object>.<label>:<Hook>", into one shared
// log, so a test can assert a whole sequence at once.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace testing_fixtures {

std::vector<std::string>& Calls();
std::string Joined();  // the calls so far, comma-separated, then cleared

class Recorder : public engine::Component {
public:
    std::string label = "r";
    int number = 0;
    float speed = 1.5f;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Recorder> peer;
    std::vector<int> numbers;
    engine::EventList onPing;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logUpdates) Note("Update");
    }
    void FixedUpdate() override {
        if (logUpdates) Note("FixedUpdate");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Ping() {
        Note("Ping");
        onPing.Invoke();
    }
    void Add(int n) {
        number += n;
        Note("Add" + std::to_string(n));
    }
    void Scale(float f) { Note("Scale" + std::to_string(static_cast<int>(f * 10))); }

    void Note(const std::string& what);

    static inline bool logUpdates = false;
};

}  // namespace testing_fixtures
