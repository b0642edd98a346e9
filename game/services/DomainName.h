#pragma once
// Which of the maker's servers the services layer talks to; chosen on the services root.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/field_codec.h"

enum class DomainName : int32_t {
    NONE = 0,
    TAVO_DOT_COM = 1,
    QUILL_DOT_COM = 2,
    ZANDOR_DOT_COM = 3,
    BRELLA_DOT_COM = 4,
};

// The member's name ("TAVO_DOT_COM"), or the decimal value for a number that names none.
std::string DomainNameText(DomainName domain);

template <>
struct engine::EnumNames<DomainName> {
    static constexpr std::array<std::pair<const char*, DomainName>, 5> values{{
        {"NONE", DomainName::NONE},
        {"TAVO_DOT_COM", DomainName::TAVO_DOT_COM},
        {"QUILL_DOT_COM", DomainName::QUILL_DOT_COM},
        {"ZANDOR_DOT_COM", DomainName::ZANDOR_DOT_COM},
        {"BRELLA_DOT_COM", DomainName::BRELLA_DOT_COM},
    }};
};
