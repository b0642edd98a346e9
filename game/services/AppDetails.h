#pragma once
// One promoted application as the cross-promotion client delivers it: its store page, its package
// identifier and one downloaded picture (an icon, an interstitial or a banner, by list). Shared
// read-only with the presenters.
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/texture.h"

struct AppDetails {
    AppDetails(std::string url, std::shared_ptr<engine::Sprite> icon, std::string packageName)
        : url(std::move(url)), packageName(std::move(packageName)), icon(std::move(icon)) {}

    std::string url;          // store prefix + packageName
    std::string packageName;  // as the server lists it (identifier characters only)
    std::shared_ptr<engine::Sprite> icon;
};
