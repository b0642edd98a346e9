/*
 * Keeps four integer stats in the preference store, one key each and no copy in memory: the
 * increase calls share one capped helper, and the readers fetch the stored number on each call.
 */
#include "game/economy/characterProfile.h"

#include <limits>

#include "engine/core/type_builder.h"
#include "engine/platform/player_prefs.h"

HALLPASS_COMPONENT(characterProfile, "characterProfile") {}

namespace {

void Increase(const char* key) {
    const int32_t v = engine::PlayerPrefs::GetInt(key);
    // At 2147483647 nothing is written, because v + 1 would overflow a signed integer.
    if (v < std::numeric_limits<int32_t>::max()) engine::PlayerPrefs::SetInt(key, v + 1);
}

}  // namespace

void characterProfile::increase_strength() { Increase(strength_key); }
void characterProfile::increase_stamina() { Increase(stamina_key); }
void characterProfile::increase_charm() { Increase(charm_key); }
void characterProfile::increase_respect() { Increase(respect_key); }

int32_t characterProfile::strength() { return engine::PlayerPrefs::GetInt(strength_key); }
int32_t characterProfile::stamina() { return engine::PlayerPrefs::GetInt(stamina_key); }
int32_t characterProfile::charm() { return engine::PlayerPrefs::GetInt(charm_key); }
int32_t characterProfile::respect() { return engine::PlayerPrefs::GetInt(respect_key); }
