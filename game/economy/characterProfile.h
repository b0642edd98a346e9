#pragma once
// The character's profile: four stats that grow with play, kept in the store. No instance state.
#include <cstdint>

#include "engine/core/component.h"

class characterProfile : public engine::Component {
public:
    static constexpr const char* strength_key = "cpe_strength";
    static constexpr const char* stamina_key = "cpe_stamina";
    static constexpr const char* charm_key = "cpe_charm";
    static constexpr const char* respect_key = "cpe_respect";

    // Each adds 1 to its stored stat (stopping at the top of the stored range).
    static void increase_strength();
    static void increase_stamina();
    static void increase_charm();
    static void increase_respect();

    static int32_t strength();
    static int32_t stamina();
    static int32_t charm();
    static int32_t respect();
};
