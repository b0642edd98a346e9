#pragma once
// The main menu: play, settings (music, sound, graphics quality), exit, rate, more games, the
// maker's social links and delete-all. Every operation is bound to a button in the scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"

class mainMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> loadingPanel;     // hidden when the menu is first updated
    engine::Ref<engine::GameObject> gameplayObjects;  // activated when play is pressed
    engine::Ref<engine::GameObject> PanelExit;
    engine::Ref<engine::GameObject> PanelMoreGames;
    engine::Ref<engine::GameObject> PanelRateUs;
    std::vector<engine::Ref<engine::Image>> qualityImages;  // index = quality level
    engine::SpritePtr qualityOnSprite, qualityOffSprite;
    engine::Ref<engine::AudioSource> buttonSound;
    std::string MoreGamesURL;  // opened by the more-games confirmation on Android
    engine::Ref<engine::Image> I_Music, I_Sound;
    engine::SpritePtr S_MusicOff, S_SoundOff;
    engine::AudioMixer masterMixer;     // exposes "vM" (music) and "vFX" (effects)
    engine::AudioMixer CharacterMixer;  // exposes "Master"

    // Mixer levels in dB.
    static constexpr int kOnDb = 0;
    static constexpr int kCharacterOnDb = 5;  // the character mixer plays 5 dB over the rest
    static constexpr int kOffDb = -80;

    // The maker's pages: video channel, social network page, short-message account.
    static const std::vector<std::string>& SocialLinks();
    // The store's application details address of this game.
    static std::string StorePageLink();
    static constexpr const char* kIPhoneDeveloperPage = "itms-apps://itunes.apple.com/developer/orvo-games/id1000000000";

    // The graphics quality level in force (the menu sets it from "Quality").
    static int32_t QualityLevel();

    void Awake() override;
    void Start() override;

    void playButtonSound();
    void refreshSounds();
    void SetMusic(int vol);
    void SetFX(int vol);
    void SetCharacterMaster(int vol);
    void music();
    void soundFX();
    void SetQualitySettings(int index);
    void UpdateQualityLevelsUI(int index);
    void playButton();
    void ButtonSettings();
    void ButtonRate();
    void ButtonNo_RateUs();
    void ButtonExit();
    void ButtonYes_Exit();
    void ButtonNo_Exit();
    void ButtonMoreGames();
    void ButtonYes_MoreGames();
    void SoicalMediaButtonClick(int id);
    void buttonDeleteALL();
    void OpenENventry();
    void OpenMission();

private:
    engine::Routine PlayAfterDelay();
};
