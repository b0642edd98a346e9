// Every animation type of the library, as a table: each moves its property from the right start to
// the right end in the right time along the right curve, in local and in world space.
#include <functional>

#include "tween_fixture.h"

namespace tweens_test {
namespace {

using engine::Vector3;
using glm::vec4;
using tweens::Args;
using tweens::Hash;
using tweens::iTween;

using Read = std::function<vec4(TweenTest&)>;
// The readers all return a vec4, whatever the property, so that one table type and one comparison
// serve every row. Three-component properties leave w at 0, and the rows' start and end values
// must do the same.
const Read worldPosition = [](TweenTest& t) { return vec4(t.object->transform().position(), 0); };
const Read localPosition = [](TweenTest& t) { return vec4(t.object->transform().localPosition(), 0); };
const Read localEuler = [](TweenTest& t) { return vec4(t.object->transform().localEulerAngles(), 0); };
const Read worldEuler = [](TweenTest& t) { return vec4(t.object->transform().eulerAngles(), 0); };
const Read localScale = [](TweenTest& t) { return vec4(t.object->transform().localScale(), 0); };
// Alpha lands in w, so a fade shows as a change in the last component alone while x, y and z check
// that the colour itself stays put.
const Read colour = [](TweenTest& t) {
    const auto c = t.renderer->color;
    return vec4(c.r, c.g, c.b, c.a);
};
// Volume goes in x and pitch in y. A row that animates one of them thereby also checks that the
// other holds still, as audioFrom does with pitch at 1.
const Read sound = [](TweenTest& t) { return vec4(t.audio->volume, t.audio->pitch, 0, 0); };
// Reads 0 until the probe has received a value. The valueTo row starts from 0, so its start check
// holds whether or not an update has been sent by then.
const Read lastValue = [](TweenTest& t) { return vec4(t.probe->values.empty() ? 0 : t.probe->values.back(), 0, 0, 0); };

// One row of the table: which operation to run, with what arguments, which property to watch and
// the values expected at the start, at half time and at the end.
struct TypeCase {
    const char* label;
    const char* op;
    // A function rather than a ready table of arguments, because the rows are built before a
    // test's world exists and some arguments, such as the marker's transform, must come from that
    // world.
    std::function<Args(TweenTest&)> args;  // every case takes 1 s
    Read read;
    // For the From operations the start is the given value and the end is where the object stood:
    // moveFrom with y = 4 begins at 4 and returns to 0.
    vec4 start, end;
    float halfway;  // the curve's value at half time: linear .5, easeInQuad .25, easeOutQuad .75
};

// Expected values follow from the fixture: the cube sits at local zero under a parent at (10, 0,
// 0) with yaw 90 and scale 2, so its world x reads 10 and its world yaw 90. moveAdd by z = 1 goes
// along the cube's own forward, which that yaw turns to world +x, giving 11; the parent's scale
// does not stretch it to 12. lookTo (20, 0, -10) faces along (10, 0, -10), a yaw of 135. rotateBy
// counts turns, so 0.25 is 90 degrees.
const TypeCase kCases[] = {
    {"moveTo in world space", "moveTo", [](TweenTest&) { return Hash("position", Vector3{4, 1, 0}, "easetype", "linear"); },
     worldPosition, {10, 0, 0, 0}, {4, 1, 0, 0}, 0.5f},
    {"moveTo in local space", "moveTo",
     [](TweenTest&) { return Hash("position", Vector3{1, 2, 3}, "islocal", true, "easetype", tweens::EaseType::easeInQuad); },
     localPosition, {0, 0, 0, 0}, {1, 2, 3, 0}, 0.25f},
    {"moveTo one local axis", "moveTo", [](TweenTest&) { return Hash("y", 2.5f, "islocal", true, "easetype", "linear"); },
     localPosition, {0, 0, 0, 0}, {0, 2.5f, 0, 0}, 0.5f},
    {"moveTo a transform", "moveTo",
     [](TweenTest& t) {
         // The marker has no parent, so its position is a world position. With easeOutQuad the
         // cube should stand at (2.5, 0, 3.75) at half time, three quarters of the way from (10,
         // 0, 0) to (0, 0, 5).
         auto* marker = t.world.CreateObject("Marker");
         marker->transform().SetPosition({0, 0, 5});
         return Hash("position", &marker->transform(), "easetype", "easeOutQuad");
     },
     worldPosition, {10, 0, 0, 0}, {0, 0, 5, 0}, 0.75f},
    {"moveFrom in local space", "moveFrom",
     [](TweenTest&) { return Hash("position", Vector3{0, 4, 0}, "islocal", true, "easetype", "easeOutQuad"); },
     localPosition, {0, 4, 0, 0}, {0, 0, 0, 0}, 0.75f},
    {"moveAdd along the object's own axes", "moveAdd",
     [](TweenTest&) { return Hash("amount", Vector3{0, 0, 1}, "easetype", "linear"); }, worldPosition, {10, 0, 0, 0},
     {11, 0, 0, 0}, 0.5f},
    {"moveBy along world axes", "moveBy",
     [](TweenTest&) { return Hash("z", 1.0f, "space", tweens::Space::World, "easetype", "linear"); }, worldPosition,
     {10, 0, 0, 0}, {10, 0, 1, 0}, 0.5f},
    {"rotateTo in local space", "rotateTo",
     [](TweenTest&) { return Hash("rotation", Vector3{0, 90, 0}, "islocal", true, "easetype", "easeInQuad"); }, localEuler,
     {0, 0, 0, 0}, {0, 90, 0, 0}, 0.25f},
    {"rotateTo in world space", "rotateTo", [](TweenTest&) { return Hash("y", 150.0f, "easetype", "linear"); }, worldEuler,
     {0, 90, 0, 0}, {0, 150, 0, 0}, 0.5f},
    {"rotateTo one local axis", "rotateTo",
     [](TweenTest&) { return Hash("x", 40.0f, "islocal", true, "easetype", "linear"); }, localEuler, {0, 0, 0, 0},
     {40, 0, 0, 0}, 0.5f},
    {"rotateAdd degrees", "rotateAdd", [](TweenTest&) { return Hash("amount", Vector3{0, 45, 0}, "easetype", "linear"); },
     localEuler, {0, 0, 0, 0}, {0, 45, 0, 0}, 0.5f},
    {"rotateBy whole turns", "rotateBy", [](TweenTest&) { return Hash("y", 0.25f, "easetype", "easeOutQuad"); }, localEuler,
     {0, 0, 0, 0}, {0, 90, 0, 0}, 0.75f},
    {"rotateFrom in local space", "rotateFrom",
     [](TweenTest&) { return Hash("rotation", Vector3{0, 60, 0}, "islocal", true, "easetype", "linear"); }, localEuler,
     {0, 60, 0, 0}, {0, 0, 0, 0}, 0.5f},
    {"scaleTo a vector", "scaleTo", [](TweenTest&) { return Hash("scale", Vector3{2, 3, 4}, "easetype", "easeInQuad"); },
     localScale, {1, 1, 1, 0}, {2, 3, 4, 0}, 0.25f},
    {"scaleTo x and y alone", "scaleTo", [](TweenTest&) { return Hash("x", 1.1f, "y", 1.1f, "easetype", "linear"); },
     localScale, {1, 1, 1, 0}, {1.1f, 1.1f, 1, 0}, 0.5f},
    {"scaleAdd", "scaleAdd", [](TweenTest&) { return Hash("amount", Vector3{1, 2, 3}, "easetype", "linear"); }, localScale,
     {1, 1, 1, 0}, {2, 3, 4, 0}, 0.5f},
    {"scaleBy", "scaleBy", [](TweenTest&) { return Hash("amount", Vector3{3, 3, 3}, "easetype", "linear"); }, localScale,
     {1, 1, 1, 0}, {3, 3, 3, 0}, 0.5f},
    {"scaleFrom", "scaleFrom", [](TweenTest&) { return Hash("scale", Vector3{0, 0, 0}, "easetype", "easeOutQuad"); },
     localScale, {0, 0, 0, 0}, {1, 1, 1, 0}, 0.75f},
    {"colorTo a colour", "colorTo", [](TweenTest&) { return Hash("color", engine::Colors::red, "easetype", "linear"); },
     colour, {1, 1, 1, 1}, {1, 0, 0, 1}, 0.5f},
    {"colorTo one channel", "colorTo", [](TweenTest&) { return Hash("g", 0.0f, "easetype", "easeInQuad"); }, colour,
     {1, 1, 1, 1}, {1, 0, 1, 1}, 0.25f},
    {"colorFrom", "colorFrom", [](TweenTest&) { return Hash("color", engine::Colors::black, "easetype", "linear"); }, colour,
     {0, 0, 0, 1}, {1, 1, 1, 1}, 0.5f},
    {"fadeTo", "fadeTo", [](TweenTest&) { return Hash("alpha", 0.0f, "easetype", "linear"); }, colour, {1, 1, 1, 1},
     {1, 1, 1, 0}, 0.5f},
    {"fadeFrom", "fadeFrom", [](TweenTest&) { return Hash("amount", 0.0f, "easetype", "easeOutQuad"); }, colour,
     {1, 1, 1, 0}, {1, 1, 1, 1}, 0.75f},
    {"audioTo", "audioTo", [](TweenTest&) { return Hash("volume", 0.0f, "pitch", 2.0f, "easetype", "linear"); }, sound,
     {1, 1, 0, 0}, {0, 2, 0, 0}, 0.5f},
    {"audioFrom", "audioFrom", [](TweenTest&) { return Hash("volume", 0.0f, "easetype", "linear"); }, sound, {0, 1, 0, 0},
     {1, 1, 0, 0}, 0.5f},
    {"lookTo a point", "lookTo",
     [](TweenTest&) { return Hash("looktarget", Vector3{20, 0, -10}, "easetype", "linear"); }, worldEuler, {0, 90, 0, 0},
     {0, 135, 0, 0}, 0.5f},
    {"lookFrom a point", "lookFrom",
     [](TweenTest&) { return Hash("looktarget", Vector3{20, 0, -10}, "easetype", "linear"); }, worldEuler, {0, 135, 0, 0},
     {0, 90, 0, 0}, 0.5f},
    {"valueTo by name", "valueTo",
     [](TweenTest&) { return Hash("from", 0.0f, "to", 10.0f, "onupdate", "Value", "easetype", "easeInQuad"); }, lastValue,
     {0, 0, 0, 0}, {10, 0, 0, 0}, 0.25f},
};

// Each row runs as a test of its own with a new fixture, so no row sees the position, colour or
// tweens that another one left behind.
class AnimationTypeTest : public TweenTest, public ::testing::WithParamInterface<TypeCase> {};

// Compares by component with a tolerance of 0.002, which leaves room for rounding in summed frame
// times and in angles converted to and from rotations. The message tells which moment and which
// component was off.
void ExpectNear(const vec4& got, const vec4& want, const char* when) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 2e-3f) << when << ", component " << i;
}

TEST_P(AnimationTypeTest, MovesItsPropertyFromStartToEndInItsTimeAlongItsCurve) {
    const TypeCase& c = GetParam();
    // Built only now, after SetUp, since a row may create objects in this test's world.
    Args args = c.args(*this);
    // The duration is set here for all rows, which is what makes 0.5 s the half time that the
    // halfway column refers to.
    args.Set("time", 1.0f);
    // The streamed text is evaluated only if the assertion fails, so the last log line is not
    // asked for when the tween starts without complaint.
    ASSERT_TRUE(iTween::Run(c.op, object, args)) << engine::Log::Lines().back().text;
    // No frame has run yet, so the start value has to be in place when Run returns. This matters
    // for the From operations, which jump to their given value first: scaleFrom must already read
    // 0 here, not 1.
    ExpectNear(c.read(*this), c.start, "at the start");
    Seconds(0.5f);
    // The curve's value scales the whole distance: scaleTo (2, 3, 4) with easeInQuad gives 1 + (2
    // - 1) * 0.25 = 1.25 in x, and the linear rotateTo from 90 to 150 gives 120.
    ExpectNear(c.read(*this), c.start + (c.end - c.start) * c.halfway, "halfway");
    EXPECT_EQ(iTween::Count(object), 1);
    Seconds(0.5f);
    // Sixty float steps of 1/60 s can add up to slightly less than 1 s, so one more frame makes
    // sure the end is reached.
    world.RunFrames(1, kFrame);
    ExpectNear(c.read(*this), c.end, "at the end");
    // A finished tween must be gone from the count, not merely idle at its end value.
    EXPECT_EQ(iTween::Count(object), 0);
    // Half a second more shows that nothing keeps writing to the property or carries it past the
    // end.
    Seconds(0.5f);
    ExpectNear(c.read(*this), c.end, "after the end");
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "iTween"));
}

// The last argument builds each test's name from its label. GoogleTest accepts only letters,
// digits and underscores there and requires unique names, so two labels must not differ in
// punctuation alone.
INSTANTIATE_TEST_SUITE_P(Table, AnimationTypeTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.label;
    // The cast to unsigned char is needed because isalnum is undefined for negative values, which
    // a plain char can hold. "moveTo a transform" becomes "moveTo_a_transform".
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// Punches and shakes swing about where the object was and settle back on it.
TEST_F(TweenTest, PunchesAndShakesSwingOutAndSettleWhereTheyBegan) {
    // The amount is in the units of the property read: degrees for the rotations, units of length
    // for the positions and plain factors for the scales.
    struct Impulse {
        const char* op;
        Read read;
        float amount;
    };
    const Impulse impulses[] = {{"punchPosition", localPosition, 1}, {"punchRotation", localEuler, 30},
                                {"punchScale", localScale, 1},       {"shakePosition", worldPosition, 1},
                                {"shakeRotation", localEuler, 10},   {"shakeScale", localScale, 0.5f}};
    // Without a parent, local and world readings agree, so the same x and y checks fit
    // shakePosition, read in world space, and the others, read in local space.
    object->transform().SetParent(nullptr, false);
    for (const auto& imp : impulses) {
        SCOPED_TRACE(imp.op);
        // Taken anew for each impulse, because the loop runs them one after another on the same
        // object.
        const vec4 before = imp.read(*this);
        ASSERT_TRUE(iTween::Run(imp.op, object, Hash("x", imp.amount, "time", 1.0f)));
        float widest = 0;
        // 60 frames cover the 1 s duration and one more makes up for rounding in the summed frame
        // times.
        for (int f = 0; f < 61; ++f) {
            world.RunFrames(1, kFrame);
            vec4 offset = imp.read(*this) - before;
            // Euler angles read in [0, 360): a small negative swing reads near 360.
            if (offset.x > 180) offset.x -= 360;
            widest = std::max(widest, std::abs(offset.x));
            // Allows 1% and a small constant over the amount, so punchRotation by 30 may reach
            // 30.301 degrees but no more.
            EXPECT_LE(std::abs(offset.x), imp.amount * 1.01f + 1e-3f);
            // Only x was given, so y must not stir.
            EXPECT_NEAR(offset.y, 0, 1e-3f);
        }
        // A lower bound is needed as well, since an impulse that did nothing would pass all the
        // other checks. For punchRotation the swing has to exceed 9 degrees.
        EXPECT_GT(widest, imp.amount * 0.3f);
        ExpectNear(imp.read(*this), before, "after the impulse");
        EXPECT_EQ(iTween::Count(object), 0);
    }
}

// The Update operations start nothing: each call goes a step of frame time / time of the way.
TEST_F(TweenTest, UpdateOperationsStepTowardTheirValueOnEachCall) {
    world.RunFrames(1, kFrame);  // a frame time to step by
    ASSERT_TRUE(iTween::MoveUpdate(object, Hash("position", Vector3{0, 6, 0}, "islocal", true, "time", 0.5f)));
    // One call covers (1/60) / 0.5 = 1/30 of the distance, so y goes from 0 to 6/30 = 0.2.
    EXPECT_NEAR(object->transform().localPosition().y, 6 * (kFrame / 0.5f), 1e-4f);
    // With a time of exactly one frame the step is the whole distance, and x lands on 3 in a
    // single call.
    ASSERT_TRUE(iTween::ScaleUpdate(object, Hash("x", 3.0f, "time", kFrame)));
    EXPECT_NEAR(object->transform().localScale().x, 3, 1e-4f);
    // Two frames' time makes the step one half: the volume goes from 1 to 0.5, and the alpha below
    // does the same.
    ASSERT_TRUE(iTween::AudioUpdate(object, Hash("volume", 0.0f, "time", 2 * kFrame)));
    EXPECT_NEAR(audio->volume, 0.5f, 1e-4f);
    ASSERT_TRUE(iTween::FadeUpdate(object, Hash("alpha", 0.0f, "time", 2 * kFrame)));
    EXPECT_NEAR(renderer->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(iTween::Count(), 0);
}

// Stab plays its clip once, after its delay, and then completes.
TEST_F(TweenTest, StabPlaysItsClipOnceAfterItsDelay) {
    // The audio log is shared by the whole process, so plays left by earlier tests would spoil the
    // counts.
    engine::AudioLog::Clear();
    const engine::AudioClip clip("hit", 0.4f);
    ASSERT_TRUE(iTween::Stab(object, Hash("audioclip", clip, "volume", 0.5f, "delay", 0.5f, "oncomplete", "Done")));
    // 0.25 s lies inside the 0.5 s delay; the next wait brings the clock to 0.75 s, past it.
    Seconds(0.25f);
    EXPECT_TRUE(engine::AudioLog::Recent().empty());
    Seconds(0.5f);
    ASSERT_EQ(engine::AudioLog::Recent().size(), 1u);
    EXPECT_EQ(engine::AudioLog::Recent().front().clip, "hit");
    EXPECT_FLOAT_EQ(engine::AudioLog::Recent().front().volume, 0.5f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Done"}));
    Seconds(1);
    EXPECT_EQ(engine::AudioLog::Recent().size(), 1u);
}

// A path: through every point, in order; movetopath starts it from where the object is.
TEST_F(TweenTest, MoveToFollowsAPathThroughEveryPoint) {
    object->transform().SetParent(nullptr);
    object->transform().SetPosition({0, 0, 0});
    // Two legs of equal length, 4 units each. In 2 s at linear speed the corner at (4, 0, 0) is
    // therefore due at exactly 1 s.
    const std::vector<Vector3> points{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
    ASSERT_TRUE(iTween::MoveTo(object, Hash("path", points, "movetopath", false, "time", 2.0f, "easetype", "linear",
                                            "orienttopath", true)));
    Seconds(1);
    EXPECT_NEAR(glm::length(object->transform().position() - Vector3{4, 0, 0}), 0, 1e-3f);
    // A tenth of a second beyond the remaining 1 s, so that the path is surely finished.
    Seconds(1.1f);
    EXPECT_NEAR(glm::length(object->transform().position() - Vector3{4, 0, 4}), 0, 1e-3f);
    // Turned to face along the last stretch (+z).
    EXPECT_NEAR(object->transform().forward().z, 1, 1e-2f);
}

}  // namespace
}  // namespace tweens_test
