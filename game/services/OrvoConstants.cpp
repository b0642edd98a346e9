/*
 * Asks the application settings for a server's base address by name on each call; the strings must
 * match the keys under "servicesHosts".
 */
#include "game/services/OrvoConstants.h"

#include "engine/platform/app_info.h"

std::string OrvoConstants::KEY_TAVO_DOT_COM() { return engine::AppInfo::ServicesHost("TAVO_DOT_COM"); }
std::string OrvoConstants::KEY_QUILL_DOT_COM() { return engine::AppInfo::ServicesHost("QUILL_DOT_COM"); }
std::string OrvoConstants::KEY_ZANDOR_DOT_COM() { return engine::AppInfo::ServicesHost("ZANDOR_DOT_COM"); }
std::string OrvoConstants::KEY_BRELLA_DOT_COM() { return engine::AppInfo::ServicesHost("BRELLA_DOT_COM"); }
