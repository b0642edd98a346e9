// tweenAnimation on small scenes read from text: what each entry hands the tween library, when
// the component plays, that disabling stops, and the scene data it refuses.
#include "game/tween/tweenAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/renderers.h"
#include "packages/tweens/iTween.h"

namespace tween_test {

// Counts the calls it gets by name.
class EntryProbe : public engine::Component {
public:
    // Starts at 0 with each loaded scene, since loading makes a new probe. Counts therefore do not
    // carry over between the cases of one test.
    int done = 0;
    // Reached by its name in an entry's onUpdate or onComplete, which works through the
    // registration at the end of the file.
    void Done() { ++done; }
};

namespace {

using engine::Vector3;

// Scenes go through the real scene loader, so the tests cover reading the fields as well as
// playing them. Each test has its own world, but the log is shared by the process and is cleared
// here.
class TweenAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::Clear(); }

    // A scene: Probe first (so it is awake for callbacks made while the rest wakes), T (a cube to
    // tween), and Animated carrying the component with `fields`.
    std::optional<std::string> Load(const std::string& fields) {
        // `fields` must be one whole JSON object, since it is pasted in as the value of "fields".
        // The result is empty on success and holds the error text when the scene does not load.
        const std::string text = R"({"name": "tween-test", "objects": [
            {"name": "Probe", "components": [{"type": "EntryProbe"}]},
            {"name": "T", "position": [0, 0, 0], "components": [{"type": "MeshRenderer"}]},
            {"name": "Animated", "components": [{"type": "tweenAnimation", "fields": )" +
                                 fields + "}]}]}";
        return engine::SceneManager::LoadSceneFromText(text, "tween-test.json");
    }
    // Looked up anew on each call, so no pointer is kept across a second Load. The result is
    // followed without a check; call it, Done and At(...) uses only after a Load that succeeded.
    tweenAnimation* Component() { return At("Animated")->GetComponent<tweenAnimation>(); }
    int Done() { return At("Probe")->GetComponent<EntryProbe>()->done; }
    static engine::GameObject* At(const char* path) { return engine::World::Current().ObjectAtPath(path); }
    // Turns seconds into whole frames. The added 0.5 rounds to the nearest one: without it, a
    // product a hair under 66 for 1.1 seconds would be cut to 65 frames.
    void Seconds(float s) { world.RunFrames(static_cast<int>(s * 60 + 0.5f), 1.0f / 60); }

    engine::World world;
};

// Moves T from y 0 to y 4 in 2 seconds at constant speed, so y is 2 after one second. Several
// tests share it, and their numbers depend on these values.
const char* kMoveEntry = R"({"tweenName": "slide", "tweenType": "moveTo", "allArgs": [
    {"typeOfArg": "target", "gameObjectValue": "T"},
    {"typeOfArg": "position", "typeOfDisplay": "Vector3", "vector3Value": [0, 4, 0]},
    {"typeOfArg": "time", "floatValue": 2},
    {"typeOfArg": "easeType", "easeTypeValue": "linear"}]})";

TEST_F(TweenAnimationTest, AnEntryHandsItsTargetAndExactlyItsOtherArgumentsToTheLibrary) {
    ASSERT_EQ(Load(std::string(R"({"playOnStart": true, "tweenDatas": [)") + kMoveEntry + "]}"), std::nullopt);
    tweens::Args table;
    ASSERT_TRUE(tweenAnimation::BuildArgs(Component()->tweenDatas[0], table));
    // The keys come in the order of the scene's arguments. The member easeType becomes the key
    // "easetype", and the entry's own "tweenName" is not handed on.
    std::vector<std::string> keys;
    for (const auto& [key, value] : table.entries()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"target", "position", "time", "easetype"}));
    // The value keeps its kind in the table: a Float value arrives as a float and an ease type as
    // the enum value, not as text.
    EXPECT_TRUE(std::holds_alternative<float>(*table.Find("time")));
    EXPECT_TRUE(std::holds_alternative<tweens::EaseType>(*table.Find("easetype")));

    Seconds(1);
    EXPECT_NEAR(At("T")->transform().position().y, 2, 0.05f);  // linear, halfway
    // The entry names T as its target, so the object that carries the component has to stay where
    // it is.
    EXPECT_EQ(At("Animated")->transform().position(), (Vector3{0, 0, 0}));
    // Together with the first second this makes 2.1, past the tween's 2 seconds. The end value is
    // set exactly, which is why no tolerance is needed here.
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(At("T")->transform().position().y, 4);
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "iTween"));
}

TEST_F(TweenAnimationTest, AnEaseTypeShownAsAStringIsHandedOnAsItsName) {
    ASSERT_EQ(Load(R"({"playOnStart": true, "tweenDatas": [{"tweenType": "moveTo", "allArgs": [
        {"typeOfArg": "target", "gameObjectValue": "T"}, {"typeOfArg": "y", "floatValue": 1},
        {"typeOfArg": "time", "doubleValue": 1, "typeOfDisplay": "Double"},
        {"typeOfArg": "easeType", "typeOfDisplay": "String", "stringValue": "easeInQuad"}]}]})"),
              std::nullopt);
    // "typeOfDisplay" chooses which value field is read. Here it turns the ease type into a string
    // and the time into a double, where the entry above, without it, gave an enum value and a
    // float.
    tweens::Args table;
    ASSERT_TRUE(tweenAnimation::BuildArgs(Component()->tweenDatas[0], table));
    ASSERT_TRUE(std::holds_alternative<std::string>(*table.Find("easetype")));
    EXPECT_EQ(std::get<std::string>(*table.Find("easetype")), "easeInQuad");
    EXPECT_TRUE(std::holds_alternative<double>(*table.Find("time")));
    Seconds(0.5f);
    // easeInQuad squares the progress: halfway through one second it is 0.5 x 0.5 = 0.25 of the
    // way to y 1. Linear movement would give 0.5 and fail, so this also shows that the name was
    // understood.
    EXPECT_NEAR(At("T")->transform().position().y, 0.25f, 0.02f);
}

// Enabled at scene start with both switches on: once when enabled, once when first updated.
TEST_F(TweenAnimationTest, PlaysOnEnableOnStartOrBothAndStopsOnDisable) {
    // With a time of 0 the tween starts and ends in the same call, so one start gives one onUpdate
    // and one onComplete. The probe is the target and therefore the object that gets both calls.
    const std::string valueEntry = R"({"tweenType": "valueTo", "allArgs": [
        {"typeOfArg": "target", "gameObjectValue": "Probe"}, {"typeOfArg": "from", "floatValue": 0},
        {"typeOfArg": "to", "floatValue": 1}, {"typeOfArg": "time", "floatValue": 0},
        {"typeOfArg": "onUpdate", "stringValue": "Done"}, {"typeOfArg": "onComplete", "stringValue": "Done"}]})";
    struct Case {
        bool onEnable, onStart;
        int afterLoad, afterFirstFrame, afterReEnable;
    };
    // Each start of the entry calls Done twice (its update, then its completion).
    const Case cases[] = {{true, true, 2, 4, 6}, {true, false, 2, 2, 4}, {false, true, 0, 2, 2}, {false, false, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.onEnable) + " " + std::to_string(c.onStart));
        ASSERT_EQ(Load(std::string(R"({"playOnEnable": )") + (c.onEnable ? "true" : "false") + R"(, "playOnStart": )" +
                       (c.onStart ? "true" : "false") + R"(, "tweenDatas": [)" + valueEntry + "]}"),
                  std::nullopt);
        // No frame has run yet, so whatever is counted here comes from the component being enabled
        // during the load.
        EXPECT_EQ(Done(), c.afterLoad);
        world.RunFrames(1);
        EXPECT_EQ(Done(), c.afterFirstFrame);
        // Off and on again within one frame. The frame that follows would bring out a second
        // start, if enabling again caused one.
        Component()->SetEnabled(false);
        Component()->SetEnabled(true);
        world.RunFrames(1);
        EXPECT_EQ(Done(), c.afterReEnable);
    }
}

TEST_F(TweenAnimationTest, DisablingStopsTheTweensOnItsOwnObjectOnlyWhenAsked) {
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop);
        // The entry targets the component's own object here, unlike the entries aimed at T,
        // because stopping on disable is about the tweens on that object.
        ASSERT_EQ(Load(std::string(R"({"playOnStart": true, "stopTweensOnDisable": )") + (stop ? "true" : "false") +
                       R"(, "tweenDatas": [{"tweenType": "moveTo", "allArgs": [
                {"typeOfArg": "target", "gameObjectValue": "Animated"}, {"typeOfArg": "y", "floatValue": 4},
                {"typeOfArg": "time", "floatValue": 2}, {"typeOfArg": "easeType", "easeTypeValue": "linear"}]}]})"),
                  std::nullopt);
        Seconds(1);
        Component()->SetEnabled(false);
        // Read right after disabling, so it is the height at which a stopped tween must remain,
        // about halfway to 4.
        const float y = At("Animated")->transform().position().y;
        EXPECT_NEAR(y, 2, 0.05f);
        Seconds(1.5f);
        // 2.5 seconds have passed in all, more than the tween's 2. Without stopTweensOnDisable the
        // tween outlives the disabled component and reaches 4; with it, y has not moved since the
        // component was disabled.
        EXPECT_FLOAT_EQ(At("Animated")->transform().position().y, stop ? y : 4.0f);
    }
}

TEST_F(TweenAnimationTest, TweenStartIsAnOperationScenesCanCall) {
    // Neither play switch is given, and both are off by default: after half a second there is
    // still no tween.
    ASSERT_EQ(Load(std::string(R"({"tweenDatas": [)") + kMoveEntry + "]}"), std::nullopt);
    Seconds(0.5f);
    EXPECT_EQ(tweens::iTween::Count(), 0);
    // Called by name, as a scene would do it. The tween exists as soon as the call returns, with
    // no frame in between.
    At("Animated")->SendMessage("tweenStart");
    EXPECT_EQ(tweens::iTween::Count(At("T")), 1);
}

// Entries the component skips, each with its own line, while the good ones still play.
TEST_F(TweenAnimationTest, CameraFadesUnknownTypesAndRepeatedKeysAreSkippedWithALine) {
    // Four entries that cannot play come before the good one, so the test also shows that skipping
    // goes on to the next entry. In the third, amountF and amountVector3 are different members but
    // both give the key "amount", which makes it a repeat.
    ASSERT_EQ(Load(std::string(R"({"playOnStart": true, "tweenDatas": [
        {"tweenType": "cameraFadeTo", "allArgs": [{"typeOfArg": "amountF", "floatValue": 1}]},
        {"tweenType": 40, "allArgs": [{"typeOfArg": "target", "gameObjectValue": "T"}]},
        {"tweenName": "twice", "tweenType": "punchScale", "allArgs": [{"typeOfArg": "target", "gameObjectValue": "T"},
            {"typeOfArg": "amountF", "floatValue": 1}, {"typeOfArg": "amountVector3", "vector3Value": [1, 1, 1]}]},
        {"tweenType": "fadeTo", "allArgs": []},
        )") + kMoveEntry + "]}"),
              std::nullopt);
    world.RunFrames(1);
    EXPECT_EQ(engine::Log::Count("iTween has stopped supporting this feature. If you are using an older version if "
                                 "iTween, uncomment this section."),
              1u);
    // Entries are numbered from 0 in these lines, and an entry's tweenName is added when it has
    // one.
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "entry 1 has animation type 40, which names none; skipped"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "entry 2 (\"twice\") gives \"amount\" twice; skipped"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "entry 3 has no arguments"));
    // Entries 1 and 2 also aim at T. A count of 1 means that neither of them left a tween behind.
    EXPECT_EQ(tweens::iTween::Count(At("T")), 1);  // the move
    // The line is written at each start, not once per component, so a second start brings the
    // count to 2.
    Component()->tweenStart();
    EXPECT_EQ(engine::Log::Count("iTween has stopped supporting this feature"), 2u);
}

// What the library refuses reaches the log through the component too: a wrong ease name.
TEST_F(TweenAnimationTest, ALibraryRefusalNamesTheTweenAndStartsNothing) {
    // The scene loads without an error because an ease given as a String is just text to the
    // loader; the library looks the name up when the tween starts. A wrong "easeTypeValue" is
    // caught earlier, as a load error.
    ASSERT_EQ(Load(R"({"playOnStart": true, "tweenDatas": [{"tweenType": "scaleTo", "allArgs": [
        {"typeOfArg": "target", "gameObjectValue": "T"}, {"typeOfArg": "name", "stringValue": "pulse"},
        {"typeOfArg": "x", "floatValue": 2},
        {"typeOfArg": "easeType", "typeOfDisplay": "String", "stringValue": "easeSideways"}]}]})"),
              std::nullopt);
    world.RunFrames(1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "iTween: scaleTo \"pulse\" on 'T': \"easetype\" names no ease type: 'easeSideways'"));
    // The target and "x" were fine, but one bad argument refuses the whole tween rather than
    // playing it with a default ease.
    EXPECT_EQ(tweens::iTween::Count(), 0);
}

// Scene data that does not load, each with the reason and where it is.
TEST_F(TweenAnimationTest, BadArgumentsInSceneDataAreLoadErrors) {
    // One faulty argument and what the loader must say about it. `arg` is pasted in behind a
    // correct target, so it is always allArgs[1].
    struct Bad {
        const char* label;
        const char* arg;
        // Parts of the message, not the whole of it; each must occur somewhere in the error.
        std::vector<std::string> said;
    };
    // Where "typeOfDisplay" is left out, the argument's own first kind applies: time expects
    // "floatValue" and position "vector3Value". That is why the second case complains of an extra
    // field and the third of an absent one.
    const Bad cases[] = {
        {"a kind the argument does not accept", R"({"typeOfArg": "time", "typeOfDisplay": "String", "stringValue": "2"})",
         {"tweenDatas[0].allArgs[1].typeOfDisplay", "String is not a kind Vintrel.Args_Time accepts (Float, Double)"}},
        {"a value field of another kind", R"({"typeOfArg": "time", "floatValue": 1, "vector3Value": [1, 2, 3]})",
         {"vector3Value", "holds a Float value"}},
        {"no value", R"({"typeOfArg": "position"})", {"no \"vector3Value\" for its Vector3 value"}},
        {"a member without a class", R"({"typeOfArg": "fromF", "floatValue": 1})", {"'fromF' has no argument class"}},
        {"a member that does not exist", R"({"typeOfArg": "wobble", "floatValue": 1})", {"unknown value 'wobble'"}},
        {"a number that names no member", R"({"typeOfArg": 99, "floatValue": 1})", {"names no member"}},
        {"a key that does not match its class", R"({"typeOfArg": "time", "argName": "speed", "floatValue": 1})",
         {"'speed' does not match Vintrel.Args_Time"}},
        {"an ease type that does not exist", R"({"typeOfArg": "easeType", "easeTypeValue": "easeInOutWobble"})",
         {"easeTypeValue", "unknown value 'easeInOutWobble'"}},
        {"a value of the wrong kind", R"({"typeOfArg": "time", "floatValue": "two"})", {"floatValue", "expected a number"}},
        {"an unknown field", R"({"typeOfArg": "time", "floatValue": 1, "colour": 2})", {"colour", "unknown field"}},
        {"a path to no object", R"({"typeOfArg": "lookTarget", "typeOfDisplay": "Transform", "transformValue": "Nowhere"})",
         {"Nowhere"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto error = Load(std::string(R"({"tweenDatas": [{"tweenType": "moveTo", "allArgs": [
            {"typeOfArg": "target", "gameObjectValue": "T"}, )") + c.arg + "]}]}");
        // Has to be an assertion that ends the test, because the lines below read the error text
        // through the optional.
        ASSERT_TRUE(error.has_value());
        // Whatever the fault, the message must also name the file and the object, so that it can
        // be found in a large scene.
        EXPECT_NE(error->find("tween-test.json"), std::string::npos) << *error;
        EXPECT_NE(error->find("Animated"), std::string::npos) << *error;
        for (const auto& s : c.said) EXPECT_NE(error->find(s), std::string::npos) << *error;
    }
}

}  // namespace
}  // namespace tween_test

using tween_test::EntryProbe;
// Gives the type and its operation the names that the scene text uses: "EntryProbe" as a component
// type and "Done" as a callback.
HALLPASS_COMPONENT(EntryProbe, "EntryProbe") { type.Op("Done", &EntryProbe::Done); }
