#pragma once
// The services layer's deployment settings: the base address of each configuration server, an
// absolute HTTPS address ending in "/". They are settings, not code: assets/app.json names them
// under "servicesHosts" (the shipped settings point TAVO_DOT_COM at the loopback services server).
#include <string>

struct OrvoConstants {
    static std::string KEY_TAVO_DOT_COM();
    static std::string KEY_QUILL_DOT_COM();
    static std::string KEY_ZANDOR_DOT_COM();
    static std::string KEY_BRELLA_DOT_COM();
};
