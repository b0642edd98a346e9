// Sources, clips and mixers, headless: what plays, for how long, and what the scene data may say.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

// A component with a mixer field, as the game's settings menu has.
class MixerHolder : public Component {
public:
    // Both fields are filled from scene data by the names registered below: a mixer by its name,
    // the clips as a list of names.
    AudioMixer mixer;
    std::vector<AudioClip> clips;
};

}  // namespace

// The string is what a scene writes as the component's "type", and the field names are its JSON
// keys. Renaming either breaks the scenes in the tests at the end.
HALLPASS_COMPONENT(MixerHolder, "test.MixerHolder") {
    type.Field("mixer", &MixerHolder::mixer).Field("clips", &MixerHolder::clips);
}

namespace {

// A coarse step keeps the sums readable: at normal speed the play head is the number of frames
// divided by ten.
constexpr float kFrame = 0.1f;

// No output is attached here, so these tests see the state of sources and the logs, not sound.
// SetUp clears both logs because tests count entries and search messages, and it loads small
// tables whose values the tests rely on.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        AudioLog::Clear();
        ASSERT_FALSE(AudioClipTable::LoadFromText(R"({"beep": 1.0, "music": 30, "shot": 0.25})", "clips.json"));
        // The two mixers expose different parameters, so a lookup that mixed them up would show.
        ASSERT_FALSE(AudioMixerTable::LoadFromText(R"({"MainMixer": {"vM": 0, "vFX": -5}, "Other": {"Master": 2}})",
                                                   "mixers.json"));
    }
    void TearDown() override {
        AudioClipTable::Reset();
        AudioMixerTable::Reset();
    }

    // The clip is built straight from a name and a length; "tone" is not in the clip table. A play
    // head needs no more than the length. With playOnAwake off, the source waits for Play.
    AudioSource& MakeSource(float length, bool loop = false) {
        GameObject* o = world.CreateObject("Speaker");
        auto* s = o->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = AudioClip("tone", length);
        s->loop = loop;
        return *s;
    }

    World world;
};

// --- the play head ------------------------------------------------------------------------------

struct PlayCase {
    const char* what;
    float length;
    bool loop;
    float pitch;
    float timeScale;
    // How many steps of 0.1 s to run before the two expectations below are checked.
    int frames;
    bool playing;
    // The expected play head in seconds of the clip, which is 0 once the clip has ended.
    float time;
};

// The play head moves by frame time times time scale times pitch, so 15 frames at half scale give
// 15 * 0.1 * 0.5 = 0.75. Past the end a looping clip wraps, 1.5 becoming 0.5, while any other
// stops and rewinds: 6 frames at pitch 2 reach 1.2 of a 1 s clip.
TEST_F(AudioTest, PlayingStateFollowsScaledTimeAndClipLength) {
    const PlayCase cases[] = {
        {"half-way through", 1.0f, false, 1, 1, 5, true, 0.5f},
        {"after its end a clip stops by itself", 1.0f, false, 1, 1, 12, false, 0.0f},
        {"a looping clip goes round", 1.0f, true, 1, 1, 15, true, 0.5f},
        {"time scale 0 holds the play head", 1.0f, false, 1, 0, 50, true, 0.0f},
        {"half time scale", 1.0f, false, 1, 0.5f, 15, true, 0.75f},
        {"double pitch ends sooner", 1.0f, false, 2, 1, 6, false, 0.0f},
        {"double pitch, before the end", 1.0f, false, 2, 1, 3, true, 0.6f},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource& s = MakeSource(c.length, c.loop);
        s.pitch = c.pitch;
        Time::SetTimeScale(c.timeScale);
        s.Play();
        // Playing begins with the call itself, before a frame has run, even at time scale 0.
        EXPECT_TRUE(s.isPlaying());
        world.RunFrames(c.frames, kFrame);
        EXPECT_EQ(s.isPlaying(), c.playing);
        EXPECT_NEAR(s.time(), c.time, 1e-3);
        // TearDown does not touch the time scale, so it is put back here for the next case and the
        // next test.
        Time::SetTimeScale(1);
        Destroy(&s.gameObject());
        // A frame of zero length follows the Destroy, so the old source is dealt with while no
        // time passes.
        world.Frame(0);
    }
}

TEST_F(AudioTest, PauseHoldsThePlayHeadAndStopRewinds) {
    AudioSource& s = MakeSource(1.0f);
    s.Play();
    world.RunFrames(3, kFrame);
    s.Pause();
    // Two seconds, twice the clip's length: a play head that kept running would have reached the
    // end.
    world.RunFrames(20, kFrame);
    // A paused source reports that it is not playing, although its position is kept.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3f, 1e-3);
    s.UnPause();
    world.RunFrames(2, kFrame);
    EXPECT_TRUE(s.isPlaying());
    // 0.3 s from before the pause plus two frames after it.
    EXPECT_NEAR(s.time(), 0.5f, 1e-3);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    s.Play();  // from the start again
    world.RunFrames(2, kFrame);
    EXPECT_NEAR(s.time(), 0.2f, 1e-3);
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndAreLogged) {
    AudioSource& s = MakeSource(1.0f);
    s.volume = 0.5f;
    s.outputAudioMixerGroup = "FX";
    const AudioClip shot = AudioClip::Find("shot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot.length(), 0.25f);

    // The source's volume and the shot's own multiply, so the log shows 0.5 * 0.5 = 0.25.
    s.PlayOneShot(shot, 0.5f);
    EXPECT_EQ(s.clip.name(), "tone");  // the clip is left alone
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);  // the clip itself does not play
    // The shot lasts 0.25 s: after two frames, 0.2 s, it still sounds, and the third takes it to
    // 0.3 s and ends it.
    world.RunFrames(2, kFrame);
    EXPECT_TRUE(s.isPlaying());
    world.RunFrames(1, kFrame);
    EXPECT_FALSE(s.isPlaying());

    s.Play();
    s.PlayOneShot(shot);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());  // Stop silences the one-shots too

    const auto& log = AudioLog::Recent();
    // One entry for each start, in order: the shot, the clip, the shot again. Stop and a shot
    // running out add nothing.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].clip, "shot");
    EXPECT_TRUE(log[0].oneShot);
    EXPECT_FLOAT_EQ(log[0].volume, 0.25f);
    EXPECT_EQ(log[0].source, "Speaker");
    EXPECT_EQ(log[0].mixerGroup, "FX");
    EXPECT_EQ(log[1].clip, "tone");
    EXPECT_FALSE(log[1].oneShot);
    EXPECT_FLOAT_EQ(log[1].volume, 0.5f);
    // Three frames ran between the first shot and the Play, so the frame numbers must differ.
    EXPECT_GT(log[1].frame, log[0].frame);
}

TEST_F(AudioTest, EnablingFollowsTheComponentAndItsObject) {
    AudioSource& s = MakeSource(5.0f);
    s.Play();
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());  // disabling stops

    s.Play();  // refused while disabled
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Can not play a disabled audio source"));

    // The flag acts whenever the component is enabled, not just at creation, so setting it on a
    // disabled source makes the next enable start the clip.
    s.playOnAwake = true;
    s.SetEnabled(true);  // plays its clip when enabled
    EXPECT_TRUE(s.isPlaying());
    // Switching off the whole object stops the sound as disabling the component does.
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());

    AudioSource& silent = MakeSource(1.0f);
    silent.clip = {};
    silent.Play();  // nothing to play
    EXPECT_FALSE(silent.isPlaying());
}

// --- mixers ---------------------------------------------------------------------------------------

TEST_F(AudioTest, MixerParametersAreSharedStateByName) {
    AudioMixer main = AudioMixer::Find("MainMixer");
    ASSERT_TRUE(main);
    EXPECT_EQ(main.name(), "MainMixer");
    // A value neither table holds, so a read that succeeds without writing is noticed.
    float dB = 99;
    ASSERT_TRUE(main.GetFloat("vFX", dB));
    EXPECT_EQ(dB, -5.0f);

    EXPECT_TRUE(main.SetFloat("vM", -80));
    // A second handle sees what the first one set: the level belongs to the mixer of that name,
    // not to the handle.
    AudioMixer again = AudioMixer::Find("MainMixer");
    ASSERT_TRUE(again.GetFloat("vM", dB));
    EXPECT_EQ(dB, -80.0f);
    EXPECT_TRUE(AudioMixer::Find("Other").GetFloat("Master", dB));
    EXPECT_EQ(dB, 2.0f);  // mixers do not share parameters

    // Puts the levels back to those loaded from the table, here 0 for vM, and handles taken
    // earlier go on working. The teardown's Reset is the call that drops the tables.
    AudioMixerTable::ResetValues();
    ASSERT_TRUE(main.GetFloat("vM", dB));
    EXPECT_EQ(dB, 0.0f);
}

TEST_F(AudioTest, UnknownMixerParameterIsRefusedAndChangesNothing) {
    AudioMixer main = AudioMixer::Find("MainMixer");
    EXPECT_FALSE(main.SetFloat("Master", 5));  // exposed on the other mixer only
    float dB = 42;
    EXPECT_FALSE(main.GetFloat("Master", dB));
    // A failed read leaves the caller's variable as it was, so a default put there beforehand
    // survives.
    EXPECT_EQ(dB, 42.0f);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Exposed name does not exist: Master"));

    // Finding an unknown mixer gives an empty handle that tests false; setting and getting through
    // it return false as well.
    AudioMixer none = AudioMixer::Find("NoSuchMixer");
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.SetFloat("vM", 0));
    EXPECT_FALSE(none.GetFloat("vM", dB));
}

TEST_F(AudioTest, ShippedMixersExposeTheGameParameters) {
    // Drops the fixture's small table first, so the names checked below must come from the one
    // Load reads.
    AudioMixerTable::Reset();
    ASSERT_FALSE(AudioMixerTable::Load());
    float dB = 1;
    for (const char* p : {"vM", "vFX", "Master"}) EXPECT_TRUE(AudioMixer::Find("MainMixer").GetFloat(p, dB)) << p;
    EXPECT_TRUE(AudioMixer::Find("CharacterMixer").GetFloat("Master", dB));
    AudioClipTable::Reset();
    std::string error;
    // There is no load call after the Reset: Get has to fetch the clip table on demand, and says
    // why if it can't.
    EXPECT_NE(AudioClipTable::Get(&error), nullptr) << error;
}

// --- bad tables -----------------------------------------------------------------------------------

TEST_F(AudioTest, MalformedTablesAreRefusedAndTheOldOnesKept) {
    struct Bad {
        // Picks which of the two loaders gets the text.
        bool mixer;
        const char* text;
        const char* error;
    };
    const Bad cases[] = {
        {false, "{", "not valid JSON"},
        {false, "[1, 2]", "a clip table is an object"},
        {false, R"({"beep": "long"})", "clip 'beep' needs a length"},
        {false, R"({"beep": 0})", "clip 'beep' needs a length"},
        {true, "{\"MainMixer\": 3}", "mixer 'MainMixer' is an object"},
        {true, R"({"MainMixer": {"vM": "loud"}})", "parameter 'vM' of mixer 'MainMixer'"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        auto error = c.mixer ? AudioMixerTable::LoadFromText(c.text, "bad.json")
                             : AudioClipTable::LoadFromText(c.text, "bad.json");
        ASSERT_TRUE(error);
        // The message has to name the file it was given as well as the entry at fault, so a
        // mistake in the data can be found.
        EXPECT_NE(error->find("bad.json"), std::string::npos) << *error;
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    }
    // Six refused loads later the tables from SetUp still answer: a bad text must not empty or
    // half replace them.
    EXPECT_TRUE(AudioClip::Find("beep"));
    EXPECT_TRUE(AudioMixer::Find("MainMixer"));
}

// Found by fuzzing: values that are fine as doubles but overflow or vanish as the floats the tables
// keep were taken as infinite or zero lengths and infinite levels.
TEST_F(AudioTest, ValuesThatDoNotFitAFloatAreRefusedAndTheOldTablesKept) {
    // A float ends near 3.4e38, so 1e300 would turn infinite, and 1e-50 lies below the smallest
    // float and would turn to 0. The check has to look at the value after conversion.
    for (const char* text : {R"({"beep": 1e300})", R"({"beep": 1e-50})"}) {
        auto error = AudioClipTable::LoadFromText(text, "bad.json");
        ASSERT_TRUE(error) << text;
        EXPECT_NE(error->find("clip 'beep' needs a length"), std::string::npos) << *error;
    }
    auto error = AudioMixerTable::LoadFromText(R"({"MainMixer": {"vM": -1e200}})", "bad.json");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("parameter 'vM' of mixer 'MainMixer'"), std::string::npos) << *error;
    EXPECT_FLOAT_EQ(AudioClip::Find("beep").length(), 1.0f);
    float vFX = 0;
    ASSERT_TRUE(AudioMixer::Find("MainMixer").GetFloat("vFX", vFX));
    EXPECT_FLOAT_EQ(vFX, -5);
    // Close to the limits but still within a float, so both are accepted: the check must not
    // refuse values for being merely extreme.
    EXPECT_FALSE(AudioClipTable::LoadFromText(R"({"long": 3.0e38, "short": 1e-30})", "ok.json"));
    EXPECT_GT(AudioClip::Find("short").length(), 0);
}

// --- scene data -----------------------------------------------------------------------------------

TEST_F(AudioTest, SceneDataNamesClipsAndMixers) {
    // The music source does not mention playOnAwake, so its starting by itself below rests on the
    // default being on. The list of clips holds a null on purpose.
    const char* scene = R"({"name": "audio", "objects": [
        {"name": "Music", "components": [
            {"type": "AudioSource", "fields": {"clip": "music", "volume": 0.4, "loop": true,
                                               "outputAudioMixerGroup": "Music"}}]},
        {"name": "Menu", "components": [
            {"type": "AudioListener"},
            {"type": "test.MixerHolder", "fields": {"mixer": "MainMixer", "clips": ["beep", null, "shot"]}}]}]})";
    ASSERT_EQ(SceneManager::LoadSceneFromText(scene, "audio.json"), std::nullopt);

    auto* music = FindObjectOfType<AudioSource>();
    ASSERT_NE(music, nullptr);
    // A clip built by hand with the same name and length equals the one the scene loaded from the
    // table.
    EXPECT_EQ(music->clip, AudioClip("music", 30));
    EXPECT_TRUE(music->isPlaying());  // played on awake
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_EQ(music->outputAudioMixerGroup, "Music");
    ASSERT_EQ(AudioLog::Recent().size(), 1u);
    EXPECT_EQ(AudioLog::Recent()[0].source, "Music");
    EXPECT_TRUE(AudioLog::Recent()[0].loop);

    EXPECT_NE(FindObjectOfType<AudioListener>(), nullptr);
    auto* holder = FindObjectOfType<MixerHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->mixer, AudioMixer::Find("MainMixer"));
    // The null keeps its place as an empty clip, so "shot" stays at index 2.
    ASSERT_EQ(holder->clips.size(), 3u);
    EXPECT_EQ(holder->clips[0].name(), "beep");
    EXPECT_FALSE(holder->clips[1]);
    EXPECT_EQ(holder->clips[2].length(), 0.25f);
}

TEST_F(AudioTest, UnknownClipOrMixerInSceneDataIsALoadError) {
    struct Bad {
        // A whole component in JSON, pasted into the scene text below, not just its fields.
        const char* fields;
        const char* error;
    };
    const Bad cases[] = {
        {R"({"type": "AudioSource", "fields": {"clip": "nope"}})", "unknown audio clip 'nope'"},
        {R"({"type": "AudioSource", "fields": {"clip": 3}})", "expected an audio clip name"},
        {R"({"type": "test.MixerHolder", "fields": {"mixer": "Nope"}})", "unknown audio mixer 'Nope'"},
        {R"({"type": "test.MixerHolder", "fields": {"clips": ["beep", "gone"]}})", "unknown audio clip 'gone'"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string scene = std::string(R"({"name": "bad", "objects": [{"name": "Box", "components": [)") +
                                  c.fields + "]}]}";
        auto error = SceneManager::LoadSceneFromText(scene, "bad_audio.json");
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        EXPECT_NE(error->find("bad_audio.json"), std::string::npos) << *error;
        EXPECT_NE(error->find("Box"), std::string::npos) << *error;
        // The object must not exist after the failed load, even though its name and component type
        // were fine.
        EXPECT_EQ(GameObject::Find("Box"), nullptr);
    }
}

}  // namespace
