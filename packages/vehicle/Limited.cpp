/*
 * Formats a number compactly: 0.5 becomes "0.5", 1e6 becomes "1e+06".
 */
#include "packages/vehicle/Limited.h"

#include <cstdio>

namespace vehicle {

std::string FormatLimit(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

}  // namespace vehicle
