/*
 * Maps a server choice to its configured address; the default branch yields an empty string, which
 * DownloadAllJsonData takes as no server chosen.
 */
#include "game/services/OrvoUtils.h"

#include "game/services/OrvoConstants.h"

std::string OrvoUtils::GetDomainStringFromEnum(DomainName domain) {
    switch (domain) {
        case DomainName::TAVO_DOT_COM: return OrvoConstants::KEY_TAVO_DOT_COM();
        case DomainName::QUILL_DOT_COM: return OrvoConstants::KEY_QUILL_DOT_COM();
        case DomainName::ZANDOR_DOT_COM: return OrvoConstants::KEY_ZANDOR_DOT_COM();
        case DomainName::BRELLA_DOT_COM: return OrvoConstants::KEY_BRELLA_DOT_COM();
        default: return {};
    }
}
