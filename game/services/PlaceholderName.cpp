/*
 * Searches the name table in order; a number without an entry, such as 99, gives "99".
 */
#include "game/services/PlaceholderName.h"

std::string PlaceholderNameId(PlaceholderName placement) {
    for (const auto& [name, value] : engine::EnumNames<PlaceholderName>::values)
        if (value == placement) return name;
    return std::to_string(static_cast<int32_t>(placement));
}
