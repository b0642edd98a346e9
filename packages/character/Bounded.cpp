/*
 * Formats a float as short text through %g: 1e30 gives "1e+30".
 */
#include "packages/character/Bounded.h"

#include <cstdio>

namespace character {

std::string FormatNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

}  // namespace character
