// The round presentation on a manager's real rounds: countdown and counter texts, announcements,
// one-shot sounds, the music cross-fade and the light's drift, and the round-end trigger walked
// into by the player.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/render/light.h"
#include "engine/ui/text.h"
#include "tests/game/rounds/round_fixture.h"

using nlohmann::json;
using round_test::FrameOf;

namespace {

// Each test describes rounds and presentation objects as JSON, loads them through the fixture,
// then advances the game frame by frame and reads the result from the Text, AudioSource or Light
// beside the component. A frame is a quarter of a second, so the frame counts below follow from
// the configured times. Most checks keep only changes between frames, which turns a run into a
// short list of distinct states. The components under test are named only in the JSON and are
// driven by the rounds, not called directly.
json Checkpoint(float seconds) { return {{"CheckpointTime", seconds}}; }

class Presentation : public round_test::RoundFixture {
protected:
    // Puts a Text and the component that drives it on one object. In the braces, a list made up of
    // [string, value] pairs becomes a JSON object and other lists become arrays, so the nesting
    // depth matters.
    static json TextObject(const char* name, const char* type, json fields) {
        return {{"name", name}, {"components", {{{"type", "Text"}}, {{"type", type}, {"fields", fields}}}}};
    }
    // Looks the object up on every call, so no reference is kept across a second Load. The name
    // must exist and carry a Text, as neither pointer is checked.
    engine::Text& TextOf(const char* name) { return *engine::GameObject::Find(name)->GetComponent<engine::Text>(); }
    // What the text shows: its string while enabled, "-" while hidden.
    std::string Shown(const char* name) { return TextOf(name).enabled() ? TextOf(name).text : "-"; }
    // The distinct things a text showed frame by frame until `frames` ran out.
    std::vector<std::string> Watch(const char* name, int frames) {
        // Samples after each frame, so the state before the first one is not listed. Only
        // consecutive repeats are merged: a text that hides, shows and hides again gives three
        // entries.
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (seen.empty() || seen.back() != Shown(name)) seen.push_back(Shown(name));
        }
        return seen;
    }
};

TEST_F(Presentation, CountdownTextsShowTheirValuesAndHideAtTheEnd) {
    // Leaves HasPreperationTime at its default, and the expectations below show that the stage
    // does run.
    json withPrep = {{"Checkpoints", json::array({Checkpoint(1)})}, {"PreperationTime", 2}};
    json withoutPrep = {{"Checkpoints", json::array({Checkpoint(1)})}, {"HasPreperationTime", false}};
    Load(json::array({withPrep, withoutPrep}),
         json::array({TextObject("Prep", "PreperationCountdownText", {{"PrePreperationTimeText", "Get ready:"}, {"PostPreperationTimeText", "s"}}),
                      TextObject("Clock", "RoundCountdownText", {{"PreRoundCountText", "Time"}, {"PostRoundText", ""}}),
                      TextObject("Left", "EnemiesRemainingText", {{"PreEnemiesText", "Enemies:"}, {"PostEnemiesText", "left"}})}));
    EXPECT_EQ(Shown("Prep"), "-") << "shown before its event";
    // A time of 2 is first seen as 1, then as 0, and then the text hides. Sixteen frames are 4
    // seconds, enough for the 2 second stage to finish.
    EXPECT_EQ(Watch("Prep", 16), (std::vector<std::string>{"Get ready: 1 s", "Get ready: 0 s", "-"}));
    // Watching Prep used up 16 frames, so the scene is loaded again to follow the other two texts
    // from the start.
    Load(json::array({withPrep, withoutPrep}),
         json::array({TextObject("Prep", "PreperationCountdownText", json::object()),
                      TextObject("Clock", "RoundCountdownText", {{"PreRoundCountText", "Time"}, {"PostRoundText", ""}}),
                      TextObject("Left", "EnemiesRemainingText", {{"PreEnemiesText", "Enemies:"}, {"PostEnemiesText", "left"}})}));
    // Watch runs the frames itself and follows one text, so two texts over the same frames need
    // this loop.
    std::vector<std::string> clock, left;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        if (clock.empty() || clock.back() != Shown("Clock")) clock.push_back(Shown("Clock"));
        if (left.empty() || left.back() != Shown("Left")) left.push_back(Shown("Left"));
    }
    // The second round has no preparation stage, so neither text comes back for it.
    EXPECT_EQ(clock, (std::vector<std::string>{"-", "Time 00:01 ", "Time 00:00 ", "-"}));
    EXPECT_EQ(left, (std::vector<std::string>{"-", "Enemies: 0 left", "-"}));
}

TEST_F(Presentation, AnnouncementsAndBossCountdown) {
    json first = {{"Checkpoints", json::array({Checkpoint(2)})}, {"HasPreperationTime", false}};
    json boss = {{"Checkpoints", json::array({Checkpoint(1)})}, {"HasPreperationTime", false}};
    boss["RoundHasBoss"] = true;
    boss["RoundBossPrefab"] = "@Boss";
    // The fraction makes the countdown step over zero: 2.5 is seen as 1.5, then 0.5, and the next
    // step gives -0.5, which ends it.
    boss["BossCountdown"] = 2.5;
    // The third list supplies the object that "@Boss" refers to.
    Load(json::array({first, boss}),
         json::array({TextObject("Number", "ShowTextOnRoundStart", {{"PreRoundNumberText", "Round"}, {"PostRoundNumberText", ""}, {"ShowForSeconds", 1}}),
                      TextObject("Boss", "BossCountdownText", {{"PreBossCountdownTimeText", "Boss in"}, {"PostBossCountdownText", "s"}}),
                      TextObject("Done", "RoundsFinishedText", {{"TextToShow", "All waves beaten"}, {"ShowForSeconds", 2}})}),
         json::array({{{"name", "Boss"}, {"components", {{{"type", "RoundBoss"}}}}}}));
    std::vector<std::string> number, bossText;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        if (number.empty() || number.back() != Shown("Number")) number.push_back(Shown("Number"));
        if (bossText.empty() || bossText.back() != Shown("Boss")) bossText.push_back(Shown("Boss"));
    }
    // There is no leading "-" because round 1 is already announced after the first frame. Its 2
    // second checkpoint outlasts the 1 second display, so the text hides before round 2.
    EXPECT_EQ(number, (std::vector<std::string>{"Round 1 ", "-", "Round 2 ", "-"}));
    EXPECT_EQ(bossText, (std::vector<std::string>{"-", "Boss in 1.5 s", "Boss in 0.5 s", "-"}));
    // Reads the string directly, since Shown would return "-" for the hidden text.
    EXPECT_EQ(TextOf("Boss").text, "Boss in -0.5 s") << "the last value is written before the text hides";
    // The boss round's 1 second checkpoint has long run out, but the rounds are not finished while
    // the boss lives.
    EXPECT_EQ(Shown("Done"), "-");
    // RoundAt counts from 0, so this is the round announced as "Round 2".
    RoundAt(1).BossKilled();
    EXPECT_EQ(Watch("Done", 12), (std::vector<std::string>{"All waves beaten", "-"}));
}

TEST_F(Presentation, SoundsPlayAtTheirMoments) {
    json round = {{"Checkpoints", json::array({Checkpoint(1)})}, {"PreperationTime", 5}};
    // playOnAwake is off so that the source makes no sound of its own and the log holds only what
    // the tested components play.
    auto speaker = [](const char* name, const char* type, json fields) {
        return json{{"name", name},
                    {"components", {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}}, {{"type", type}, {"fields", fields}}}}};
    };
    Load(json::array({round, round}), json::array({speaker("Start", "AudioOnRoundStart", {{"Audio", "round_start"}, {"Volume", 0.5}}),
                                                   speaker("End", "AudioOnRoundEnd", {{"Audio", "round_end"}}),
                                                   speaker("Count", "RoundCountdownAudio", {{"Audio", "countdown"}})}));
    // Cleared after loading, so the first entry is the first sound of the run. The volume check at
    // the end relies on that.
    engine::AudioLog::Clear();
    std::vector<std::string> plays;
    std::vector<int> prepAtCountdown;
    for (int i = 0; i < 60; ++i) {
        // Entries from this index on were added by the coming frame, which lets the round's
        // remaining preparation time be read in the same frame as the sound.
        const size_t before = engine::AudioLog::Recent().size();
        Frames(1);
        for (size_t k = before; k < engine::AudioLog::Recent().size(); ++k) {
            const auto& play = engine::AudioLog::Recent()[k];
            plays.push_back(play.clip);
            if (play.clip == "countdown") prepAtCountdown.push_back(Manager().CurrentRound()->PreperationTime);
        }
    }
    // Two rounds of 5 + 1 seconds take about 12 of the 15 seconds run, so both fit completely.
    EXPECT_EQ(plays, (std::vector<std::string>{"round_start", "countdown", "round_end", "round_start", "countdown", "round_end"}));
    // PreperationTime itself is counted down, from 5, and stands at 3 when the sound plays, in
    // both rounds.
    EXPECT_EQ(prepAtCountdown, (std::vector<int>{3, 3}));
    EXPECT_EQ(engine::AudioLog::Recent().front().volume, 0.5f);
}

TEST_F(Presentation, MusicCrossFadesAtOneVolumeUnitPerSecond) {
    // WhenTriggered keeps each round going until the test ends it, so the fade begins at a known
    // frame and no further change cuts into it.
    json round = {{"Checkpoints", json::array({Checkpoint(1)})}, {"HasPreperationTime", false}, {"RoundProgressType", "WhenTriggered"}};
    // The entry for round 2 is listed first, so picking by position instead of by RoundNumber
    // would start the wrong music.
    Load(json::array({round, round}),
         json::array({{{"name", "Music"},
                       {"components",
                        {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}, {"volume", 0.8}}}},
                         {{"type", "BackgroundAudioChangeOnNewRound"},
                          {"fields", {{"Audio", {{{"RoundNumber", 2}, {"Audio", "music_round_2"}}, {{"RoundNumber", 1}, {"Audio", "music_round_1"}}}}}}}}}}}));
    Frames(1);
    auto& music = *engine::GameObject::Find("Music")->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip.name(), "music_round_1");
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(music.volume, 0.8f) << "the first music starts as the source stands, without a fade";
    RoundAt(0).TriggerRoundEnd();
    std::vector<std::pair<float, std::string>> fade;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        // Records a frame only when the volume changed, so the frames after the fade has settled
        // add nothing.
        if (fade.empty() || fade.back().first != music.volume) fade.emplace_back(music.volume, music.clip.name());
    }
    // Each frame moves the volume by 0.25. From 0.05 the next step would go below zero, so it
    // stops at 0, and the clip changes in that same frame. The new music rises to 1, not back to
    // the 0.8 the source began with.
    const std::vector<std::pair<float, std::string>> expected = {
        {0.55f, "music_round_1"}, {0.3f, "music_round_1"}, {0.05f, "music_round_1"}, {0, "music_round_2"},
        {0.25f, "music_round_2"}, {0.5f, "music_round_2"}, {0.75f, "music_round_2"}, {1, "music_round_2"}};
    // Stops the test on a length mismatch, because the loop below indexes both lists.
    ASSERT_EQ(fade.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(fade[i].first, expected[i].first, 1e-5) << i;
        EXPECT_EQ(fade[i].second, expected[i].second) << i;
    }
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(Presentation, LightDriftsTowardTheRoundsSettingOverItsPlannedTime) {
    // The two checkpoints add up to the 4 seconds over which the light changes.
    json round = {{"Checkpoints", json::array({Checkpoint(2), Checkpoint(2)})}, {"HasPreperationTime", false}};
    Load(json::array({round}),
         json::array({{{"name", "Sun"},
                       {"components",
                        {{{"type", "Light"}, {"fields", {{"intensity", 1}, {"color", {1, 1, 1, 1}}}}},
                         {{"type", "LightingChangeOnNewRound"},
                          {"fields", {{"Lighting", {{{"RoundNumber", 1}, {"LightingColour", {1, 0, 0, 1}}, {"LightIntensity", 3}},
                                                    {{"RoundNumber", 1}, {"LightingColour", {0, 0, 1, 1}}, {"LightIntensity", 9}}}}}}}}}}}));
    auto& light = *engine::GameObject::Find("Sun")->GetComponent<engine::Light>();
    // Round time 4 s: smoothstep at 1 s is 0.15625, at 2 s 0.5, from 4 s on 1.
    const std::pair<int, float> at[] = {{4, 0.15625f}, {8, 0.5f}, {16, 1}, {24, 1}};
    // This frame starts the round. The frame numbers in the table count from after it, hence the +
    // 1 in the loop.
    Frames(1);
    int done = 1;
    for (const auto& [frame, s] : at) {
        // Runs only the frames still missing: with done at 1, 5, 9 and 17 the steps are 4, 4, 8
        // and 8.
        Frames(frame + 1 - done);
        done = frame + 1;
        // Intensity goes from 1 to 3, so at 1 second it is 1 + 2 * 0.15625 = 1.3125. The last row,
        // 2 seconds after the end, checks that the value holds.
        EXPECT_NEAR(light.intensity, 1 + 2 * s, 1e-4) << frame;
        EXPECT_NEAR(light.color.g, 1 - s, 1e-4) << frame;
        // Red is 1 both at the start and in the first entry, so it moves only if the second entry,
        // with red 0, is applied.
        EXPECT_NEAR(light.color.r, 1, 1e-4) << "the second entry of the same round was used";
    }
}

TEST_F(Presentation, ThePlayerWalkingIntoTheEndTriggerEndsTheRound) {
    // With 100 seconds on the checkpoint and WhenTriggered set, time cannot end the round in the
    // few frames run here.
    json round = {{"Checkpoints", json::array({Checkpoint(100)})}, {"HasPreperationTime", false}, {"RoundProgressType", "WhenTriggered"}};
    Load(json::array({round}),
         json::array({{{"name", "Player"}, {"tag", "Player"}, {"position", {0, 0, 0}},
                       {"components", {{{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}},
                                       {{"type", "SphereCollider"}, {"fields", {{"radius", 0.4}}}},
                                       {{"type", "ArenaPlayer"}, {"fields", {{"Speed", 4}}}}}}},
                      {{"name", "Exit"}, {"position", {3, 0, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {1, 1, 1}}}}},
                                       {{"type", "TriggerRoundEnd"}}}}}}));
    // Idle frames first: the round must still be running while the player stands away from the
    // trigger.
    Frames(4);
    EXPECT_EQ(FrameOf("RoundEnd-"), -1);
    engine::Input::SetAxis("Horizontal", 1);
    // The box's near face is at 2.5 and the sphere's radius is 0.4, so they touch from x = 2.1, a
    // little over half a second into the walk.
    Frames(4);  // 4 units per second: in the trigger within a second
    engine::Input::SetAxis("Horizontal", 0);
    Frames(1);
    EXPECT_GT(FrameOf("RoundEnd-"), 0);
    // Confirms that the player really moved, so the round end goes with the walk.
    EXPECT_GT(engine::GameObject::Find("Player")->transform().position().x, 2);
}

}  // namespace
