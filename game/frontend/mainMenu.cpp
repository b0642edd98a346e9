/*
 * Answers the menu's buttons and applies the player's settings to the audio mixers and the
 * engine's quality level. Music and sound are two switches in statics_; music and soundFX each
 * flip one, and refreshSounds then derives icons and mixer levels from both, so the flip must come
 * first. The play button starts a routine that waits, hides the menu, enables the gameplay objects
 * and hands control to mainSceneFlow. Analytics, ad and promotion calls are skipped when their
 * manager is absent.
 */
#include "game/frontend/mainMenu.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/platform/app_info.h"
#include "engine/platform/links.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/sprite_asset.h"
#include "game/core/mainSceneFlow.h"
#include "game/core/playerPrefz.h"
#include "game/core/statics_.h"
#include "game/services/CrossPromoClientController.h"
#include "game/services/OrvoAdsManager.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "game/services/OrvoNativeRateUs.h"

HALLPASS_COMPONENT(mainMenu, "mainMenu") {
    type.Field("loadingPanel", &mainMenu::loadingPanel)
        .Field("gameplayObjects", &mainMenu::gameplayObjects)
        .Field("PanelExit", &mainMenu::PanelExit)
        .Field("PanelMoreGames", &mainMenu::PanelMoreGames)
        .Field("PanelRateUs", &mainMenu::PanelRateUs)
        .Field("qualityImages", &mainMenu::qualityImages)
        .Field("qualityOnSprite", &mainMenu::qualityOnSprite)
        .Field("qualityOffSprite", &mainMenu::qualityOffSprite)
        .Field("buttonSound", &mainMenu::buttonSound)
        .Field("MoreGamesURL", &mainMenu::MoreGamesURL)
        .Field("I_Music", &mainMenu::I_Music)
        .Field("I_Sound", &mainMenu::I_Sound)
        .Field("S_MusicOff", &mainMenu::S_MusicOff)
        .Field("S_SoundOff", &mainMenu::S_SoundOff)
        .Field("masterMixer", &mainMenu::masterMixer)
        .Field("CharacterMixer", &mainMenu::CharacterMixer)
        .Op("playButtonSound", &mainMenu::playButtonSound)
        .Op("refreshSounds", &mainMenu::refreshSounds)
        .Op("SetMusic", &mainMenu::SetMusic)
        .Op("SetFX", &mainMenu::SetFX)
        .Op("SetCharacterMaster", &mainMenu::SetCharacterMaster)
        .Op("music", &mainMenu::music)
        .Op("soundFX", &mainMenu::soundFX)
        .Op("SetQualitySettings", &mainMenu::SetQualitySettings)
        .Op("UpdateQualityLevelsUI", &mainMenu::UpdateQualityLevelsUI)
        .Op("playButton", &mainMenu::playButton)
        .Op("ButtonSettings", &mainMenu::ButtonSettings)
        .Op("ButtonRate", &mainMenu::ButtonRate)
        .Op("ButtonNo_RateUs", &mainMenu::ButtonNo_RateUs)
        .Op("ButtonExit", &mainMenu::ButtonExit)
        .Op("ButtonYes_Exit", &mainMenu::ButtonYes_Exit)
        .Op("ButtonNo_Exit", &mainMenu::ButtonNo_Exit)
        .Op("ButtonMoreGames", &mainMenu::ButtonMoreGames)
        .Op("ButtonYes_MoreGames", &mainMenu::ButtonYes_MoreGames)
        .Op("SoicalMediaButtonClick", &mainMenu::SoicalMediaButtonClick)
        .Op("buttonDeleteALL", &mainMenu::buttonDeleteALL)
        .Op("OpenENventry", &mainMenu::OpenENventry)
        .Op("OpenMission", &mainMenu::OpenMission);
}

namespace {

void SetEngineQualityLevel(int32_t index) { engine::QualitySettings::SetQualityLevel(index); }

void LogEvent(const std::string& name) {
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent(name);
}
void LogEvent(OrvoAnalyticsEvent event) {
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent(event);
}
void ShowInterstitial(PlaceholderName placement) {
    if (auto* ads = OrvoAdsManager::Instance()) ads->ShowInterstitial(placement);
}
void HideCrossPromoIcons() {
    if (auto* promo = CrossPromoClientController::Instance()) promo->HideIcons();
}
void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (auto* object = o.get()) object->SetActive(active);
}
// The application identifier is a setting; it is encoded so it cannot change the address.
std::string QueryValue(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned: where char is signed, a byte above 127 would turn negative and c >> 4
    // would index before the start of hex.
    for (unsigned char c : text) {
        // These characters may stand unescaped in a query value, so an identifier such as
        // com.abc.game passes unchanged.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
            c == '-' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // The high four bits come first, then the low four: '&' is 0x26 and becomes %26, so it
            // cannot begin another query parameter.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
const char* BoolText(bool b) { return b ? "True" : "False"; }

}  // namespace

// Built once, at the first call. The position in the list is the id SoicalMediaButtonClick takes,
// so reordering the addresses changes what the bound buttons open.
const std::vector<std::string>& mainMenu::SocialLinks() {
    static const std::vector<std::string> links = {
        "https://www.youtube.com/@orvogames",
        "https://www.facebook.com/orvogames",
        "https://twitter.com/orvogames",
    };
    return links;
}

std::string mainMenu::StorePageLink() {
    return "https://play.google.com/store/apps/details?id=" + QueryValue(engine::AppInfo::Identifier());
}

int32_t mainMenu::QualityLevel() { return engine::QualitySettings::GetQualityLevel(); }

void mainMenu::Awake() {
    engine::Log::Debug("Awake Calling");
    if (auto* ads = OrvoAdsManager::Instance()) ads->showBanner();
}

// Puts the current settings in force before the player changes any: mixers and icons from
// statics_, then the quality level and its images from a single read of the preference.
void mainMenu::Start() {
    SetActive(loadingPanel, false);
    refreshSounds();
    const int32_t quality = playerPrefz::GetQualityLevel();
    SetEngineQualityLevel(quality);
    UpdateQualityLevelsUI(quality);
}

void mainMenu::playButtonSound() {
    if (!statics_::sound) return;
    if (auto* source = buttonSound.get()) source->Play();
}

// Works from the switches as they stand, not from a change, so it serves both start-up and every
// toggle and can be repeated with the same result.
void mainMenu::refreshSounds() {
    if (statics_::music) {
        // A null override lets the image show its own sprite again, so only the off pictures have
        // to be supplied.
        if (auto* icon = I_Music.get()) icon->overrideSprite = nullptr;
        SetMusic(kOnDb);
    } else {
        if (auto* icon = I_Music.get()) icon->overrideSprite = S_MusicOff;
        SetMusic(kOffDb);
    }
    // This switch drives two mixers: on gives vFX 0 dB and the character mixer 5 dB, off puts both
    // at -80 dB.
    if (statics_::sound) {
        if (auto* icon = I_Sound.get()) icon->overrideSprite = nullptr;
        SetFX(kOnDb);
        SetCharacterMaster(kCharacterOnDb);
    } else {
        if (auto* icon = I_Sound.get()) icon->overrideSprite = S_SoundOff;
        SetFX(kOffDb);
        SetCharacterMaster(kOffDb);
    }
}

void mainMenu::SetMusic(int vol) {
    if (masterMixer) masterMixer.SetFloat("vM", static_cast<float>(vol));
}
void mainMenu::SetFX(int vol) {
    if (masterMixer) masterMixer.SetFloat("vFX", static_cast<float>(vol));
}
void mainMenu::SetCharacterMaster(int vol) {
    if (CharacterMixer) CharacterMixer.SetFloat("Master", static_cast<float>(vol));
}

void mainMenu::music() {
    statics_::music = !statics_::music;
    // Logged after the flip, so the name carries the new state: switching music off sends
    // settings_music_False.
    LogEvent(std::string("settings_music_") + BoolText(statics_::music));
    refreshSounds();
}

void mainMenu::soundFX() {
    statics_::sound = !statics_::sound;
    LogEvent(std::string("settings_sound_") + BoolText(statics_::sound));
    refreshSounds();
}

// Applies, shows and stores the level; Start reads the stored value back the next time the menu is
// created.
void mainMenu::SetQualitySettings(int index) {
    SetEngineQualityLevel(index);
    UpdateQualityLevelsUI(index);
    playerPrefz::SetQualityLevel(index);
    playButtonSound();
}

// The position in qualityImages is the level, so an index outside the list gives every image the
// off sprite.
void mainMenu::UpdateQualityLevelsUI(int index) {
    for (size_t i = 0; i < qualityImages.size(); ++i)
        if (auto* image = qualityImages[i].get())
            image->sprite = static_cast<int>(i) == index ? qualityOnSprite : qualityOffSprite;
}

void mainMenu::playButton() {
    if (auto* ads = OrvoAdsManager::Instance()) {
        ads->ShowInterstitial(PlaceholderName::MainMenu);
        LogEvent(OrvoAnalyticsEvent::PlayBtn);
    }
    HideCrossPromoIcons();
    // Started with or without an ads manager, so play does not depend on an ad.
    StartCoroutine(PlayAfterDelay());
}

engine::Routine mainMenu::PlayAfterDelay() {
    co_await engine::WaitForSeconds(3);
    // Hiding the menu canvas stops this routine at its next wait; the steps below have none.
    if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
    statics_::bd_mainMenuFirst = false;
    SetActive(gameplayObjects, true);
    if (auto* flow = mainSceneFlow::instance.get()) {
        // Started on flow, not on this menu: a routine owned by the menu would stop at its next
        // wait now that the canvas is hidden.
        flow->StartCoroutine(flow->closeLoadingPanel(true, 0));
        flow->startProcedure();
    }
}

void mainMenu::ButtonSettings() {
    LogEvent(OrvoAnalyticsEvent::SettingsBtn);
    ShowInterstitial(PlaceholderName::Settings);
    HideCrossPromoIcons();
}

void mainMenu::ButtonRate() {
    LogEvent(OrvoAnalyticsEvent::RateUsBtn);
    // Android opens the store page and iPhone makes the native rating call; on other platforms the
    // press is only logged.
    switch (engine::AppInfo::Platform()) {
        case engine::RuntimePlatform::Android: engine::Links::Open(StorePageLink()); break;
        case engine::RuntimePlatform::IPhonePlayer: OrvoNativeRateUs::openNativeRateUs(); break;
        default: break;
    }
}

void mainMenu::ButtonNo_RateUs() {
    LogEvent("RateUs_button_no");
    SetActive(PanelRateUs, false);
}

void mainMenu::ButtonExit() {
    LogEvent(OrvoAnalyticsEvent::ExitBtn);
    SetActive(PanelExit, true);
}

void mainMenu::ButtonYes_Exit() {
    LogEvent("exit_button_yes");
    engine::Application::Quit();
}

void mainMenu::ButtonNo_Exit() {
    LogEvent("exit_button_no");
    SetActive(PanelExit, false);
}

void mainMenu::ButtonMoreGames() {
    SetActive(PanelMoreGames, true);
    LogEvent(OrvoAnalyticsEvent::MoreGamesBtn);
}

void mainMenu::ButtonYes_MoreGames() {
    switch (engine::AppInfo::Platform()) {
        case engine::RuntimePlatform::Android: engine::Links::Open(MoreGamesURL); break;
        case engine::RuntimePlatform::IPhonePlayer: engine::Links::Open(kIPhoneDeveloperPage); break;
        default: break;
    }
    // Reached on every platform, so the panel closes even where there is no page to open.
    SetActive(PanelMoreGames, false);
}

void mainMenu::SoicalMediaButtonClick(int id) {
    const auto& links = SocialLinks();
    // With three links, ids 0 to 2 open a page, while -1 or 3 is ignored.
    if (id < 0 || id >= static_cast<int>(links.size())) return;
    engine::Links::Open(links[static_cast<size_t>(id)]);
}

void mainMenu::buttonDeleteALL() {
    // Deleted before the load, so objects created with scene 0 no longer find the old values.
    engine::PlayerPrefs::DeleteAll();
    engine::SceneManager::LoadScene(0);
}

void mainMenu::OpenENventry() { ShowInterstitial(PlaceholderName::Location2); }
void mainMenu::OpenMission() { ShowInterstitial(PlaceholderName::Location1); }
