/*
 * Prints a float in %g form, so 1000000 becomes 1e+06.
 */
#include "engine/core/bounded.h"

#include <cstdio>

namespace engine {

std::string FormatNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

}  // namespace engine
