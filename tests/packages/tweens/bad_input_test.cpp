// Tables the library refuses: one error line naming the operation, the tween, the key and the
// kinds it takes; nothing starts and nothing changes.
#include <cmath>
#include <limits>

#include "tween_fixture.h"

namespace tweens_test {
namespace {

using engine::Vector3;
using tweens::Args;
using tweens::Hash;
using tweens::iTween;

// One refused call. Unlike the rows of the animation table, these hold ready arguments, because
// none of them needs an object from the test's world.
struct BadCase {
    const char* label;
    const char* op;
    Args args;
    std::vector<std::string> said;  // fragments of the error line
};

// Neither value is caught by a simple range check: every ordering comparison with NaN is false,
// and infinity does count as above 0. The rows using them check that finiteness is tested in its
// own right.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Each row is built around a single mistake, so the expected fragment can only come from that one.
// Limits are tested where they matter: a time of 0 is accepted for a single run, which completes
// at once, but refused with a loop type, where a cycle of no length could repeat without end.
std::vector<BadCase> Cases() {
    return {
        {"an unknown key", "moveTo", Hash("position", Vector3{1, 0, 0}, "tiem", 1.0f, "name", "door"),
         {"moveTo \"door\" on 'Cube'", "unknown argument \"tiem\""}},
        {"a key of another operation", "scaleTo", Hash("scale", Vector3{1, 1, 1}, "islocal", true), {"\"islocal\""}},
        {"a value of the wrong kind", "moveTo", Hash("position", Vector3{1, 0, 0}, "time", "2"),
         {"\"time\" takes Int, Float or Double, not String"}},
        {"a position given as a colour", "moveTo", Hash("position", engine::Colors::red),
         {"\"position\" takes Vector3 or Transform, not Color"}},
        {"an ease type that does not exist", "moveTo", Hash("y", 1.0f, "easetype", "easeInOutWobble"),
         {"\"easetype\" names no ease type: 'easeInOutWobble'"}},
        {"a loop type that does not exist", "moveTo", Hash("y", 1.0f, "looptype", "bounce"), {"\"looptype\""}},
        {"a path of one point", "moveTo", Hash("path", std::vector<Vector3>{{1, 2, 3}}),
         {"\"path\" needs at least two points, got 1"}},
        {"a NaN amount", "punchPosition", Hash("amount", Vector3{kNaN, 0, 0}), {"\"amount\" is not a finite number"}},
        {"an infinite axis", "shakeRotation", Hash("y", kInf), {"\"y\" is not a finite number"}},
        {"an infinite time", "rotateTo", Hash("y", 90.0f, "time", kInf), {"\"time\" is not a finite number"}},
        {"a loop with time 0", "scaleTo", Hash("x", 2.0f, "time", 0.0f, "looptype", "pingPong"),
         {"a looping tween needs a \"time\" above 0"}},
        {"a vector amount for a fade", "fadeTo", Hash("amount", Vector3{1, 0, 0}), {"\"amount\" takes a number here"}},
        {"an axis that is not one", "lookTo", Hash("looktarget", Vector3{0, 0, 5}, "axis", "w"), {"\"axis\""}},
        {"a value tween with nothing to update", "valueTo", Hash("from", 0.0f, "to", 1.0f), {"\"onupdate\" is missing"}},
        {"a value tween of two kinds", "valueTo", Hash("from", 0.0f, "to", Vector3{}, "onupdate", "Value"),
         {"\"from\" is Float but \"to\" is Vector3"}},
        {"a speed of 0", "moveTo", Hash("y", 1.0f, "speed", 0.0f), {"\"speed\" must be above 0"}},
        {"a negative delay", "moveTo", Hash("y", 1.0f, "delay", -1.0f), {"\"delay\" cannot be negative"}},
    };
}

TEST_F(TweenTest, RefusedTablesSayWhyAndStartNothing) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.label);
        // Cleared for each row, so that the count of one line below belongs to this row alone.
        engine::Log::Clear();
        const Vector3 before = object->transform().localPosition();
        EXPECT_FALSE(iTween::Run(c.op, object, c.args));
        // An assertion that ends the test on failure, because front() on an empty log would be
        // undefined. It also leaves the remaining rows unchecked.
        ASSERT_EQ(engine::Log::Lines().size(), 1u);
        const std::string& line = engine::Log::Lines().front().text;
        EXPECT_EQ(engine::Log::Lines().front().level, engine::LogLevel::Error);
        EXPECT_NE(line.find(std::string("iTween: ") + c.op), std::string::npos) << line;
        EXPECT_NE(line.find("the tween does not start"), std::string::npos) << line;
        // All fragments must be in the same line: the first row wants the operation, tween name
        // and object as well as the misspelt key.
        for (const auto& fragment : c.said) EXPECT_NE(line.find(fragment), std::string::npos) << line;
        // Counted over all objects, not just the cube.
        EXPECT_EQ(iTween::Count(), 0);
        // Six frames, enough for a tween that had started in spite of the refusal to move the
        // object. The position is then compared exactly, without a tolerance.
        Seconds(0.1f);
        EXPECT_EQ(object->transform().localPosition(), before);
        EXPECT_TRUE(probe->calls.empty());
    }
}

// The log is not cleared between the three calls. That works because each check looks for a text
// that the other refusals do not contain.
TEST_F(TweenTest, AMissingTargetOrAnUnknownOperationIsAnError) {
    EXPECT_FALSE(iTween::MoveTo(nullptr, Hash("y", 1.0f)));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "with no target object"));
    EXPECT_FALSE(iTween::Run("moveSideways", object, Hash("y", 1.0f)));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "there is no operation 'moveSideways'"));
    // A newly created object has no renderer, unlike the fixture's cube, so the arguments are fine
    // and only the target is at fault.
    EXPECT_FALSE(iTween::ColorTo(world.CreateObject("Bare"), Hash("color", engine::Colors::red)));
    EXPECT_TRUE(engine::Log::Contains("has no renderer or UI graphic to colour"));
}

// A look target destroyed mid-tween: one clear line, and the move goes on to its end unturned.
TEST_F(TweenTest, ALookTargetDestroyedMidTweenStopsTheTurningNotTheMove) {
    // The beacon is a separate object without a parent, so destroying it leaves the cube and its
    // tween in place.
    engine::GameObject* beacon = world.CreateObject("Beacon");
    beacon->transform().SetPosition({10, 0, 10});
    ASSERT_TRUE(iTween::MoveTo(object, Hash("y", 2.0f, "islocal", true, "time", 1.0f, "looktarget", &beacon->transform(),
                                            "name", "watch")));
    // Half of the 1 s move, so the beacon goes while the tween still needs it to turn toward.
    Seconds(0.5f);
    engine::Destroy(beacon);
    // Runs to 1.5 s in total, well past the end of the move, so the final height can be checked
    // exactly.
    Seconds(1);
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, 2);
    // About thirty frames follow the loss of the target. A count of one shows that the error is
    // not logged again on each of them.
    EXPECT_EQ(engine::Log::Count("\"looktarget\" was destroyed"), 1u);
    EXPECT_TRUE(engine::Log::Contains("moveTo \"watch\" on 'Cube'"));
}

}  // namespace
}  // namespace tweens_test
