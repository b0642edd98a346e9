// Bad scene data for the character: values out of their limits are load errors naming the field;
// an animator without the parameters or states the character drives is one error line each, and
// the character still walks and fights.
#include "packages/character/CharacterHooks.h"
#include "packages/character/ThirdPersonInput.h"
#include "engine/core/type_builder.h"
#include "tests/packages/character/character_fixture.h"

namespace character_test {

// Adds a strong attack to every input frame, and counts what the input step reports.
class InputRecorder : public engine::Component, public character::InputStepHook {
public:
    // While this is set, each input step the hook sees carries a strong attack; the test must
    // clear it again.
    bool forceStrong = false;
    int accepted = 0, strong = 0, sprintFrames = 0;
    // The frame comes by reference, so the change made here reaches the input step itself. The
    // hook only ever adds the attack and leaves a strong attack already in the frame as it is.
    void OnInputStep(character::ThirdPersonInput&, character::InputFrame& f) override {
        if (forceStrong) f.strongAttack = true;
    }
    void OnAttackAccepted(character::ThirdPersonInput&, bool isStrong) override {
        // A strong attack raises both counters, so the weak ones are accepted minus strong.
        ++accepted;
        strong += isStrong ? 1 : 0;
    }
    void OnSprintFrame(character::ThirdPersonInput&) override { ++sprintFrames; }
};

namespace {

class SceneValues : public CharacterWorld {};

TEST_F(SceneValues, ValuesOutsideTheirLimitsAreLoadErrorsNamingTheField) {
    // The value is JSON so that a case can hold text as well as a number. A float ends near
    // 3.4e38: 1e30 fits and meets the field's limits, while 1e300 does not fit and gets a
    // different message.
    struct Case {
        const char* component;
        const char* field;
        json value;
        const char* says;
    } table[] = {
        {"ThirdPersonController", "runSpeed", 1e30, "must be between 0 and 100"},
        {"ThirdPersonController", "walkSpeed", -1, "must be between 0 and 100"},
        {"ThirdPersonController", "slopeLimit", 120, "must be between 0 and 90"},
        {"ThirdPersonController", "jumpHeight", 1e300, "out of range"},
        {"HealthController", "maxHealth", -5, "must be between 0 and 100000"},
        {"HealthController", "maxHealth", 1e12, "must be between 0 and 100000"},
        {"MeleeManager", "unarmedRange", 1e9, "must be between 0 and 1000"},
        {"MeleeManager", "unarmedDamage", "lots", "expected a number"},
    };
    for (const auto& c : table) {
        json player = Character("Player", "Player", {0, 0, 0});
        // The loop takes references, so the bad value is written into the player itself. A fresh
        // player for every case keeps one bad value from hiding the next.
        for (auto& comp : player["components"])
            if (comp["type"] == c.component) comp["fields"][c.field] = c.value;
        const std::string err = LoadError({Floor(), player});
        EXPECT_NE(err.find(c.says), std::string::npos) << c.field << ": " << err;
        EXPECT_NE(err.find(c.field), std::string::npos) << err;
        EXPECT_NE(err.find("Player"), std::string::npos) << err;
    }
    // The weapon's numbers too.
    json player = Character("Player", "Player", {0, 0, 0});
    // The weapon is reached by position, as the first component of the player's first child.
    player["children"][0]["components"][0]["fields"]["damage"] = 1e20;
    EXPECT_NE(LoadError({Floor(), player}).find("damage"), std::string::npos);
}

TEST_F(SceneValues, AnAnimatorMissingParametersAndStatesIsReportedAndTheCharacterStillFights) {
    // One parameter is present with the wrong type and the others are absent, so both kinds of
    // complaint come from a single load.
    json bare = {{"parameters", {{{"name", "InputMagnitude"}, {"type", "int"}}}},
                 {"states", {{{"name", "Idle"}, {"length", 1}, {"loop", true}}}}};
    json player = Character("Player", "Player", {0, 0, 0});
    player["components"][2]["fields"]["controller"] = bare;
    Load({Floor(), player, Character("Target", "Enemy", {0, 0, 1.2f}, {}, {}, 180)});
    Run(0.1f);
    for (const char* says : {"ThirdPersonController on 'Player': the animator's parameter 'InputMagnitude' is of another type",
                             "ThirdPersonController on 'Player': the animator has no parameter 'IsGrounded'",
                             "MeleeManager on 'Player': the animator has no parameter 'WeakAttack'",
                             "MeleeManager on 'Player': the animator has no state 'Attack1'",
                             "HealthController on 'Player': the animator has no parameter 'Hit'"})
        EXPECT_EQ(engine::Log::Count(says), 1u) << says;
    // The count is taken after the complaints are in; any line logged by the swing or the walk
    // would make the last check fail.
    const size_t lines = engine::Log::Lines().size();
    // Without attack animations a swing lands at once; it walks as well as ever.
    ASSERT_TRUE(Get<character::MeleeManager>("Player")->WeakAttack());
    // No frame runs between the swing and this check, so the damage has to be dealt inside
    // WeakAttack: 100 - 18 = 82.
    EXPECT_FLOAT_EQ(Get<character::HealthController>("Target")->currentHealth(), 100 - 18);
    // The walk goes along x because the target stands in the way along z.
    RunWhile(1.0f, [&] { Get<character::ThirdPersonController>("Player")->SetMoveInput({1, 0, 0}); });
    EXPECT_NEAR(PositionOf("Player").x, 4.0f, 0.5f);
    EXPECT_EQ(engine::Log::Lines().size(), lines) << "reported once, not every frame";
}

TEST_F(SceneValues, TheInputStepReadsVirtualInputAndCallsItsHooks) {
    json camera = {{"name", "Rig"}, {"components", {{{"type", "ThirdPersonCamera"}, {"fields", {{"target", "Player"}}}}}}};
    json player = Character("Player", "Player", {0, 0, 0},
                            {{{"type", "ThirdPersonInput"}, {"fields", {{"cameraRig", "Rig"}, {"weakAttackInput", "zAttack1"}}}},
                             {{"type", "TestInputRecorder"}}});
    Load({Floor(), player, camera, Character("Target", "Enemy", {0, 0, 1.2f}, {}, {}, 180)});
    Run(0.1f);
    auto* rec = Get<InputRecorder>("Player");
    // Forward on the stick is away from the camera, which looks the way the character faces.
    engine::Input::SetAxis("Vertical", 1);
    engine::Input::SetButton("Sprint", true);
    Run(0.5f);
    engine::Input::SetAxis("Vertical", 0);
    engine::Input::SetButton("Sprint", false);
    EXPECT_GT(PositionOf("Player").z, 0.3f);
    // Half a second is about 30 frames; one may pass before the button reads as held.
    EXPECT_GE(rec->sprintFrames, 29);
    // Loading again puts the player back within reach of the target.
    Load({Floor(), player, camera, Character("Target", "Enemy", {0, 0, 1.2f}, {}, {}, 180)});
    Run(0.1f);
    // The recorder belongs to the new scene, so it is fetched again and its counters start from 0.
    rec = Get<InputRecorder>("Player");
    engine::Input::SetButton("zAttack1", true);
    Run(0.3f);
    engine::Input::SetButton("zAttack1", false);
    EXPECT_EQ(rec->accepted, 1) << "held, it asks every frame; one swing is taken";
    // The first swing needs time to finish, or the strong attack would be refused as the held
    // button's repeats were.
    Run(1.0f);
    rec->forceStrong = true;
    // The flag is up for two frames only, so that one swing is taken and not a second after it.
    Run(kFrame * 2);
    rec->forceStrong = false;
    EXPECT_EQ(rec->accepted, 2);
    EXPECT_EQ(rec->strong, 1) << "a hook's own input counts like the player's";
}

}  // namespace
}  // namespace character_test

using character_test::InputRecorder;
// It has no fields to read; registering the name is what lets scene data add it to the player.
HALLPASS_COMPONENT(InputRecorder, "TestInputRecorder") {}
