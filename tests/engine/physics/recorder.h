#pragma once
// A component that writes every contact callback it receives into one shared log, as
// "<own object> <Callback> <other object>", so a test can assert the whole sequence at once.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics2d.h"

namespace physics_test {

inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public engine::Component {
public:
    // Runs after the entry is logged, for handlers that act (destroy, deactivate, ...).
    std::function<void(const std::string& callback, engine::GameObject& other)> react;

    void OnTriggerEnter(engine::Collider& o) override { Note("TriggerEnter", o.gameObject()); }
    void OnTriggerExit(engine::Collider& o) override { Note("TriggerExit", o.gameObject()); }
    void OnCollisionEnter(engine::Collision& c) override { Note("CollisionEnter", *c.gameObject); }
    void OnCollisionExit(engine::Collision& c) override { Note("CollisionExit", *c.gameObject); }
    void OnTriggerEnter2D(engine::Collider2D& o) override { Note("TriggerEnter2D", o.gameObject()); }
    void OnTriggerExit2D(engine::Collider2D& o) override { Note("TriggerExit2D", o.gameObject()); }
    void OnCollisionEnter2D(engine::Collision2D& c) override { Note("CollisionEnter2D", *c.gameObject); }
    void OnCollisionExit2D(engine::Collision2D& c) override { Note("CollisionExit2D", *c.gameObject); }

private:
    void Note(const std::string& callback, engine::GameObject& other) {
        Log().push_back(gameObject().name() + " " + callback + " " + other.name());
        if (react) react(callback, other);
    }
};

// Takes the log so far and empties it.
inline std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    out.swap(Log());
    return out;
}

}  // namespace physics_test
