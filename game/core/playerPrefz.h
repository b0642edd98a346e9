#pragma once
// The shared vocabulary of the preference store: levels, cash, guns, weapons, items, the daily
// bonus day, quality and language. Every operation is static and keeps no state; the component
// exists only so an instance may sit in a scene.
//
// Encodings other features rely on:
//   composite keys append the decimal index to a prefix with no separator ("GUNS3", "CURRENTLEVEL1");
//   unlock flags are written as 10 (unlocked) and 0 (locked) and any non-zero value reads unlocked;
//   the first-run marker "initOnce" holds 100 and only its presence is tested.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

class playerPrefz : public engine::Component {
public:
    // Keys.
    static constexpr const char* kInitOnce = "initOnce";
    static constexpr const char* kOpenLevels = "OPENLEVELS";
    static constexpr const char* kCurrentLevel = "CURRENTLEVEL";  // + mode
    static constexpr const char* kCash = "CASH";
    static constexpr const char* kGuns = "GUNS";                  // + gun index
    static constexpr const char* kCurrentSword = "currentSword";
    static constexpr const char* kWeapons = "WEAPONS";
    static constexpr const char* kWeaponsPurc = "WEAPONSPurc";    // + weapon index
    static constexpr const char* kItems = "ITEMS";                // + item index
    static constexpr const char* kItemsPurc = "ITEMSPurc";        // + item index
    static constexpr const char* kDailyBonusI = "DAILYBONUSI";
    static constexpr const char* kQuality = "Quality";
    static constexpr const char* kLanguage = "Language";
    static constexpr const char* kLanguageSettingsPanel = "LanguageSettingsPanel";

    static constexpr int32_t kInitOnceValue = 100;
    static constexpr int32_t kUnlocked = 10;
    static constexpr int32_t kLocked = 0;

    void Start() override {}

    // First-run initialisation: on a store without "initOnce", opens level 1 and makes level 1
    // of mode 1 current. Later calls change nothing.
    static void onceInADevice();

    static int32_t getOpenLevels();
    static void setOpenLevels(int32_t num);
    static int32_t getCurrentLevel(int32_t mode);
    static void setCurrentLevel(int32_t mode, int32_t num);

    static int32_t getCash();
    static void setCash(int32_t cashi);
    static void addCash(int32_t cashi);
    // Pays `ded` when the balance covers it (a balance equal to the price pays); false otherwise,
    // and then nothing changes.
    static bool deductCash(int32_t ded);

    static bool gunIsUnlocked(int32_t i);
    static void unlockThisGun(int32_t i);
    static void lockThisGun(int32_t i);
    static int32_t getCurrentSword();
    static void setCurrentSword(int32_t x);

    static bool weaponIsUnlocked(int32_t i);
    static void unlockThisWeapon(int32_t i);
    static void lockThisWeapon(int32_t i);
    static int32_t getWeapon();
    static void setWeapon(int32_t value);

    static bool itemIsUnlocked(int32_t i);
    static void unlockThisItem(int32_t i);
    static void lockThisItem(int32_t i);
    static int32_t getThisItem(int32_t i);
    static void setThisItem(int32_t i, int32_t value);
    static void incrementThisItem(int32_t i);
    // Never below 0: at 0 nothing changes.
    static void decrementThisItem(int32_t i);

    // The daily bonus day 1..6; a missing or non-positive day is repaired to 1 first.
    static int32_t getDailyInt();
    // Advances the day: 1, 2, ..., 6 and back to 1.
    static void setDailyInt();

    static int32_t GetQualityLevel();  // default 1
    static void SetQualityLevel(int32_t index);
    static std::string GetLanguage();  // default "English"
    static void SetLanguage(const std::string& lang);
    static int32_t GetLanguageSettingsPref();  // default 0
    static void SetLanguageSettingsPref();     // always writes 1

    // "prefix" followed by the decimal text of `index`.
    static std::string Key(const char* prefix, int32_t index);
};
