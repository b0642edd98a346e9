// The main menu's handlers on the shipped scene: mixers, toggles and their events, quality, links,
// panels and the services placements.
#include "game/frontend/mainMenu.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/platform/player_prefs.h"
#include "game/core/playerPrefz.h"
#include "menu_scene.h"

namespace frontend_test {
namespace {

using engine::Links::Log;

// Runs the menu's handlers by tapping buttons or calling them directly, then reads the effect
// where it lands: mixer levels, sprites, stored preferences, opened links, or the events and
// interstitials that the probe recorded. Music and sound are static switches which refreshSounds
// carries over to two mixers and two icons. Links and service calls pile up in logs, so tests
// clear these at the point from which they want to count. Buttons inside a panel can be tapped
// after the panel has been opened.
TEST_F(MenuSceneTest, MixerLevelsAndIconsFollowTheMusicAndSoundSwitches) {
    // The levels are in decibels, where -80 is the muted value. Each switch has its own group in
    // the main mixer, while the character mixer follows sound alone: with music off and sound on,
    // vM is -80, vFX is 0 and Master is 5.
    struct Case {
        bool music, sound;
        float vM, vFX, master;
    } cases[] = {
        {true, true, 0, 0, 5},
        {false, true, -80, 0, 5},
        {true, false, 0, -80, -80},
        {false, false, -80, -80, -80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", sound " + (c.sound ? "on" : "off"));
        statics_::music = c.music;
        statics_::sound = c.sound;
        // Setting the statics changes no level by itself; this call applies them.
        menu->refreshSounds();
        EXPECT_EQ(Db(menu->masterMixer, "vM"), c.vM);
        EXPECT_EQ(Db(menu->masterMixer, "vFX"), c.vFX);
        EXPECT_EQ(Db(menu->CharacterMixer, "Master"), c.master);
        // A null override lets the image show its own sprite, which is the one for on. The off
        // sprite is laid over it and has to be removed again when the switch returns.
        EXPECT_EQ(menu->I_Music->overrideSprite, c.music ? nullptr : menu->S_MusicOff);
        EXPECT_EQ(menu->I_Sound->overrideSprite, c.sound ? nullptr : menu->S_SoundOff);
    }
    EXPECT_EQ(menu->masterMixer.name(), "MainMixer");
    EXPECT_EQ(menu->CharacterMixer.name(), "CharacterMixer");
}

TEST_F(MenuSceneTest, TogglesLogTheirNewValueAndApplyIt) {
    Click("MenuCanvas/MainMenu/Settings");
    // Opening the settings logs an event of its own. Clearing after that tap leaves the toggles'
    // four events as the complete list.
    ClearServices();
    Click("MenuCanvas/MainMenu/SettingsPanel/Box/MusicButton");
    EXPECT_FALSE(statics_::music);
    EXPECT_EQ(Db(menu->masterMixer, "vM"), -80);
    Click("MenuCanvas/MainMenu/SettingsPanel/Box/MusicButton");
    EXPECT_TRUE(statics_::music);
    EXPECT_EQ(Db(menu->masterMixer, "vM"), 0);
    Click("MenuCanvas/MainMenu/SettingsPanel/Box/SoundButton");
    EXPECT_FALSE(statics_::sound);
    EXPECT_EQ(Db(menu->masterMixer, "vFX"), -80);
    EXPECT_EQ(Db(menu->CharacterMixer, "Master"), -80);
    // The handler is called directly for the second sound change, and it logs an event just as the
    // button does.
    menu->soundFX();
    EXPECT_EQ(Db(menu->masterMixer, "vFX"), 0);
    EXPECT_EQ(Db(menu->CharacterMixer, "Master"), 5);
    // The event names carry the value after the change: the first tap turns music from on to off
    // and logs False.
    EXPECT_EQ(probe.Events(),
              (std::vector<std::string>{"settings_music_False", "settings_music_True", "settings_sound_False",
                                        "settings_sound_True"}));
}

TEST_F(MenuSceneTest, TheClickSoundPlaysOnlyWithSoundOn) {
    auto* source = menu->buttonSound.get();
    ASSERT_NE(source, nullptr);
    // The silent case has to come first. After a click that was played, the source could still be
    // playing and the check for silence would fail.
    statics_::sound = false;
    menu->playButtonSound();
    EXPECT_FALSE(source->isPlaying());
    statics_::sound = true;
    menu->playButtonSound();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MenuSceneTest, QualityStartsAtOneAndAChoiceIsShownAndStored) {
    // Reads the sprites afresh on each call and gives one flag per image, with the quality level
    // as the index: level 1 is {false, true, false}.
    auto selected = [&] {
        std::vector<bool> on;
        for (const auto& image : menu->qualityImages) on.push_back(image->sprite == menu->qualityOnSprite);
        return on;
    };
    ASSERT_EQ(menu->qualityImages.size(), 3u);
    EXPECT_EQ(mainMenu::QualityLevel(), 1);
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
    // Level 1 is a default and not a stored choice. The key appears once a level has been tapped.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Quality"));

    // A closed panel cannot be tapped.
    EXPECT_NE(engine::PointerEvents::TapElement("MenuCanvas/MainMenu/SettingsPanel/Box/Quality2/Button"), std::nullopt);
    EXPECT_EQ(mainMenu::QualityLevel(), 1);
    Click("MenuCanvas/MainMenu/Settings");
    Click("MenuCanvas/MainMenu/SettingsPanel/Box/Quality2/Button");
    EXPECT_EQ(mainMenu::QualityLevel(), 2);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality"), 2);
    // The flags above only tell the on sprite from everything else. This makes sure the remaining
    // images carry the off sprite and not some third one.
    for (const auto& image : menu->qualityImages)
        EXPECT_TRUE(image->sprite == menu->qualityOnSprite || image->sprite == menu->qualityOffSprite);
}

TEST_F(MenuSceneTest, SocialButtonsOpenTheMakersPagesByIdAndOtherIdsNothing) {
    // The ids 0 to 2 are indexes into the list of links. 3 is the first one past its end and -1
    // lies before its start.
    struct Case {
        int id;
        bool opens;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {-1, false}};
    for (const Case& c : cases) {
        // Cleared for each case, so the size counts what this one id opened.
        engine::Links::ClearLog();
        menu->SoicalMediaButtonClick(c.id);
        ASSERT_EQ(Log().size(), c.opens ? 1u : 0u) << c.id;
        if (c.opens) {
            // The cast is sound for the ids that open a page. A negative id would turn into a huge
            // index, so the lookup stays inside the branch.
            EXPECT_EQ(Log()[0].url, mainMenu::SocialLinks()[static_cast<size_t>(c.id)]);
        }
    }
    // Three different pages.
    EXPECT_NE(mainMenu::SocialLinks()[0], mainMenu::SocialLinks()[1]);
    EXPECT_NE(mainMenu::SocialLinks()[1], mainMenu::SocialLinks()[2]);
    // The same path through a real button shows which id the scene passes: this one opens the page
    // at index 2.
    Click("MenuCanvas/MainMenu/Social/ShortMessages");
    EXPECT_EQ(Log().back().url, mainMenu::SocialLinks()[2]);
}

TEST_F(MenuSceneTest, RateAndMoreGamesTakeThePlatformsBranch) {
    // The Android branch builds its link from the identifier setting; one that needs escaping
    // shows it stays one query value.
    struct Case {
        // Escaping turns a space into %20, & into %26, = into %3D, # into %23 and / into %2F.
        // Unescaped, the & in the second row would start another parameter named hl and the #
        // would cut the rest off as a fragment.
        engine::RuntimePlatform platform;
        std::string identifier, rate, more;  // empty: nothing opens
    } cases[] = {
        {engine::RuntimePlatform::Android, "com.hallpass.game", "https://play.google.com/store/apps/details?id=com.hallpass.game",
         "https://play.google.com/store/apps/developer?id=Orvo+Games"},
        {engine::RuntimePlatform::Android, "com.hall pass&hl=xx#r", "https://play.google.com/store/apps/details?id=com.hall%20pass%26hl%3Dxx%23r",
         "https://play.google.com/store/apps/developer?id=Orvo+Games"},
        {engine::RuntimePlatform::IPhonePlayer, "a/b", "itms-apps://itunes.apple.com/app?id=a%2Fb",
         mainMenu::kIPhoneDeveloperPage},
        {engine::RuntimePlatform::LinuxPlayer, "com.hallpass.game", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::AppInfo::PlatformName(c.platform)) + " " + c.identifier);
        // Platform and identifier are set before the taps because the handlers build their links
        // when they run, on a menu that was loaded earlier.
        engine::AppInfo::SetPlatform(c.platform);
        engine::AppInfo::SetIdentifier(c.identifier);
        engine::Links::ClearLog();
        ClearServices();
        Click("MenuCanvas/MainMenu/Rate");
        ASSERT_TRUE(At("MenuCanvas/MainMenu/PanelRateUs")->activeSelf());
        Click("MenuCanvas/MainMenu/PanelRateUs/Box/Yes");
        // Yes closes the panel on Linux too, where no link opens, so the panel does not depend on
        // the platform having a store page.
        EXPECT_FALSE(At("MenuCanvas/MainMenu/PanelRateUs")->activeSelf());
        Click("MenuCanvas/MainMenu/MoreGames");
        EXPECT_TRUE(At("MenuCanvas/MainMenu/PanelMoreGames")->activeSelf());
        Click("MenuCanvas/MainMenu/PanelMoreGames/Box/Yes");
        EXPECT_FALSE(At("MenuCanvas/MainMenu/PanelMoreGames")->activeSelf());

        std::vector<std::string> opened;
        for (const auto& r : Log()) opened.push_back(r.url);
        std::vector<std::string> expected;
        // Empty entries are left out, so on Linux the expected list is empty and the comparison
        // proves that nothing was opened.
        for (const std::string& u : {c.rate, c.more})
            if (!u.empty()) expected.push_back(u);
        EXPECT_EQ(opened, expected);
        // Both events come from the buttons that open the panels, and they are logged on every
        // platform in the table. Yes adds none, whereas No logs its own, as the check after the
        // loop shows.
        EXPECT_EQ(probe.Events(), (std::vector<std::string>{"rateus_btn_click", "moregames_btn_click"}));
    }
    Click("MenuCanvas/MainMenu/Rate");
    Click("MenuCanvas/MainMenu/PanelRateUs/Box/No");
    EXPECT_FALSE(At("MenuCanvas/MainMenu/PanelRateUs")->activeSelf());
    EXPECT_EQ(probe.Events().back(), "RateUs_button_no");
}

TEST_F(MenuSceneTest, ExitAsksFirstAndQuitsOnYes) {
    Click("MenuCanvas/MainMenu/Exit");
    EXPECT_TRUE(At("MenuCanvas/MainMenu/PanelExit")->activeSelf());
    Click("MenuCanvas/MainMenu/PanelExit/Box/No");
    EXPECT_FALSE(At("MenuCanvas/MainMenu/PanelExit")->activeSelf());
    EXPECT_FALSE(world->quitRequested());
    Click("MenuCanvas/MainMenu/Exit");
    Click("MenuCanvas/MainMenu/PanelExit/Box/Yes");
    // Quitting is a request that the application records, so the test carries on and can still
    // read the events.
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(probe.Events(),
              (std::vector<std::string>{"exit_btn_click", "exit_button_no", "exit_btn_click", "exit_button_yes"}));
}

TEST_F(MenuSceneTest, MenuButtonsUseTheirPlacements) {
    Click("MenuCanvas/MainMenu/Settings");
    EXPECT_TRUE(At("MenuCanvas/MainMenu/SettingsPanel")->activeSelf());
    Click("MenuCanvas/MainMenu/SettingsPanel/Box/Close");
    Click("MenuCanvas/MainMenu/Missions");
    // The mission list opens over the menu; closed again, the next button shows.
    Click("MenuCanvas/MainMenu/MissionList/Close");
    Click("MenuCanvas/MainMenu/Inventory");
    // The entries follow the taps: Settings, then Missions with Location1, then Inventory with
    // Location2. Closing the settings or the mission list adds nothing.
    EXPECT_EQ(probe.Interstitials(), (std::vector<std::string>{"Settings", "Location1", "Location2"}));
    // The inventory that opens logs its own opening.
    EXPECT_EQ(probe.Events(), (std::vector<std::string>{"settings_btn_click", "mission_selection_button", "MainMenu_Next", "shop_open"}));
    EXPECT_TRUE(IconsCollapsed());
}

TEST_F(MenuSceneTest, WithoutServicesTheMenuStillWorks) {
    for (auto* ads : world->FindObjectsOfType<OrvoAdsManager>()) world->Destroy(&ads->gameObject());
    for (auto* a : world->FindObjectsOfType<OrvoAnalyticsManager>()) world->Destroy(&a->gameObject());
    // A frame passes so that the destroyed service objects are gone before the handlers run.
    // Whatever was recorded up to then is cleared next.
    world->Frame();
    ClearServices();
    // These handlers would reach for the ads and analytics managers. They must get by without them
    // and still do their own work, which the music switch shows.
    menu->playButton();
    menu->ButtonSettings();
    menu->music();
    EXPECT_FALSE(statics_::music);
    // Without the ads manager there is no interstitial and no play event.
    EXPECT_EQ(probe.Interstitials().size(), 0u);
    EXPECT_EQ(probe.Events().size(), 0u);
}

}  // namespace
}  // namespace frontend_test
