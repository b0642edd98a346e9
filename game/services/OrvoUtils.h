#pragma once
#include <string>

#include "game/services/DomainName.h"

struct OrvoUtils {
    // The base address of a server choice; empty for NONE and any value that names no server.
    static std::string GetDomainStringFromEnum(DomainName domain);
};
