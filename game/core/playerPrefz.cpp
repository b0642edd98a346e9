/*
 * Wraps the engine's preference store in typed static calls that read and write straight through,
 * with no copy in memory, so a getter reflects the latest stored value. Numbered entries get their
 * name from Key, while single values use a constant directly. Changes to cash, item counts and the
 * bonus day are a read, a bounded calculation and a write, built so that the result still fits 32
 * bits.
 */
#include "game/core/playerPrefz.h"

#include <limits>

#include "engine/core/type_builder.h"
#include "engine/platform/player_prefs.h"

using engine::PlayerPrefs;

HALLPASS_COMPONENT(playerPrefz, "playerPrefz") {}

// With no separator, a prefix must not end in a digit: "A1" with 2 and "A" with 12 would both give
// "A12".
std::string playerPrefz::Key(const char* prefix, int32_t index) { return std::string(prefix) + std::to_string(index); }

void playerPrefz::onceInADevice() {
    // Without this return, each launch would put the open level count back to 1 and lose the
    // player's progress.
    if (PlayerPrefs::HasKey(kInitOnce)) return;
    PlayerPrefs::SetInt(kInitOnce, kInitOnceValue);
    PlayerPrefs::SetInt(kOpenLevels, 1);
    PlayerPrefs::SetInt(Key(kCurrentLevel, 1), 1);
}

int32_t playerPrefz::getOpenLevels() { return PlayerPrefs::GetInt(kOpenLevels); }
void playerPrefz::setOpenLevels(int32_t num) { PlayerPrefs::SetInt(kOpenLevels, num); }
int32_t playerPrefz::getCurrentLevel(int32_t mode) { return PlayerPrefs::GetInt(Key(kCurrentLevel, mode)); }
void playerPrefz::setCurrentLevel(int32_t mode, int32_t num) { PlayerPrefs::SetInt(Key(kCurrentLevel, mode), num); }

int32_t playerPrefz::getCash() { return PlayerPrefs::GetInt(kCash); }
void playerPrefz::setCash(int32_t cashi) { PlayerPrefs::SetInt(kCash, cashi); }

void playerPrefz::addCash(int32_t cashi) {
    // Saturate instead of wrapping: a huge reward must never turn the balance negative.
    const int64_t sum = int64_t{getCash()} + cashi;
    // Example: a balance of 2147483000 plus 1000 gives 2147484000 in 64 bits, which is above hi,
    // so 2147483647 is stored.
    const int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    setCash(static_cast<int32_t>(sum < lo ? lo : sum > hi ? hi : sum));
}

bool playerPrefz::deductCash(int32_t ded) {
    const int32_t cash = getCash();
    // A balance of 100 against a price of 300 stops here with nothing written; 300 against 300
    // goes on and leaves 0.
    if (cash < ded) return false;
    // Widened first, because subtracting a negative price from a large balance could overflow 32
    // bits.
    const int64_t rest = int64_t{cash} - ded;
    // A negative price would add cash past the top; keep the balance representable.
    if (rest > std::numeric_limits<int32_t>::max()) return false;
    setCash(static_cast<int32_t>(rest));
    return true;
}

bool playerPrefz::gunIsUnlocked(int32_t i) { return PlayerPrefs::GetInt(Key(kGuns, i)) != 0; }
void playerPrefz::unlockThisGun(int32_t i) { PlayerPrefs::SetInt(Key(kGuns, i), kUnlocked); }
void playerPrefz::lockThisGun(int32_t i) { PlayerPrefs::SetInt(Key(kGuns, i), kLocked); }
int32_t playerPrefz::getCurrentSword() { return PlayerPrefs::GetInt(kCurrentSword); }
void playerPrefz::setCurrentSword(int32_t x) { PlayerPrefs::SetInt(kCurrentSword, x); }

// The purchase flag has an index in its key ("WEAPONSPurc4" for weapon 4), while the value behind
// getWeapon is a single entry, "WEAPONS". Unlocking or locking a weapon leaves that value alone.
bool playerPrefz::weaponIsUnlocked(int32_t i) { return PlayerPrefs::GetInt(Key(kWeaponsPurc, i)) != 0; }
void playerPrefz::unlockThisWeapon(int32_t i) { PlayerPrefs::SetInt(Key(kWeaponsPurc, i), kUnlocked); }
void playerPrefz::lockThisWeapon(int32_t i) { PlayerPrefs::SetInt(Key(kWeaponsPurc, i), kLocked); }
int32_t playerPrefz::getWeapon() { return PlayerPrefs::GetInt(kWeapons); }
void playerPrefz::setWeapon(int32_t value) { PlayerPrefs::SetInt(kWeapons, value); }

// Flag and count are separate entries: item 2 has its flag in "ITEMSPurc2" and its count in
// "ITEMS2", and changing one does not touch the other.
bool playerPrefz::itemIsUnlocked(int32_t i) { return PlayerPrefs::GetInt(Key(kItemsPurc, i)) != 0; }
void playerPrefz::unlockThisItem(int32_t i) { PlayerPrefs::SetInt(Key(kItemsPurc, i), kUnlocked); }
void playerPrefz::lockThisItem(int32_t i) { PlayerPrefs::SetInt(Key(kItemsPurc, i), kLocked); }
int32_t playerPrefz::getThisItem(int32_t i) { return PlayerPrefs::GetInt(Key(kItems, i)); }
void playerPrefz::setThisItem(int32_t i, int32_t value) { PlayerPrefs::SetInt(Key(kItems, i), value); }

void playerPrefz::incrementThisItem(int32_t i) {
    const int32_t count = getThisItem(i);
    if (count == std::numeric_limits<int32_t>::max()) return;  // full; wrapping would lose the stock
    setThisItem(i, count + 1);
}

void playerPrefz::decrementThisItem(int32_t i) {
    const int32_t count = getThisItem(i);
    // A count that is already negative is also left as it is.
    if (count > 0) setThisItem(i, count - 1);
}

int32_t playerPrefz::getDailyInt() {
    // This getter writes: the repaired day is stored, so a later setDailyInt counts on from 1 and
    // gives 2.
    if (PlayerPrefs::GetInt(kDailyBonusI) <= 0) PlayerPrefs::SetInt(kDailyBonusI, 1);
    return PlayerPrefs::GetInt(kDailyBonusI);
}

void playerPrefz::setDailyInt() {
    // Day 5 becomes 6; day 6 gives 7, which is over the limit and becomes 1. The 64-bit sum lets
    // even the largest stored value take that path without overflowing.
    const int64_t next = int64_t{PlayerPrefs::GetInt(kDailyBonusI)} + 1;
    PlayerPrefs::SetInt(kDailyBonusI, next > 6 ? 1 : static_cast<int32_t>(next));
}

int32_t playerPrefz::GetQualityLevel() { return PlayerPrefs::GetInt(kQuality, 1); }
void playerPrefz::SetQualityLevel(int32_t index) { PlayerPrefs::SetInt(kQuality, index); }
std::string playerPrefz::GetLanguage() { return PlayerPrefs::GetString(kLanguage, "English"); }
void playerPrefz::SetLanguage(const std::string& lang) { PlayerPrefs::SetString(kLanguage, lang); }
int32_t playerPrefz::GetLanguageSettingsPref() { return PlayerPrefs::GetInt(kLanguageSettingsPanel, 0); }
void playerPrefz::SetLanguageSettingsPref() { PlayerPrefs::SetInt(kLanguageSettingsPanel, 1); }
