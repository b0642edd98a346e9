/*
 * Scans the name table for the value and falls back to its decimal text, so 7 gives "7".
 */
#include "game/services/DomainName.h"

std::string DomainNameText(DomainName domain) {
    for (const auto& [name, value] : engine::EnumNames<DomainName>::values)
        if (value == domain) return name;
    return std::to_string(static_cast<int32_t>(domain));
}
