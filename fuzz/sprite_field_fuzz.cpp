// Any bytes as a sprite field of scene data, over the shipped pictures: a sprite that is taken lies
// inside its picture with usable numbers and comes from under the assets folder; a rejected one
// says why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/load_context.h"
#include "engine/platform/texture.h"
#include "engine/ui/sprite_asset.h"

namespace {
bool InsideAssets(const std::string& path) {
    const std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::Json doc = engine::Json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    engine::LoadContext ctx("fuzz.json", nullptr);
    engine::SpritePtr sprite;
    try {
        engine::ReadField(doc, sprite, ctx);
    } catch (const engine::SceneError& e) {
        if (std::string(e.what()).empty()) std::abort();
        return 0;
    }
    if (!sprite) {
        if (!doc.is_null()) std::abort();  // only null stands for no sprite
        return 0;
    }
    if (!InsideAssets(sprite->name)) std::abort();
    const engine::Texture* t = sprite->texture().get();
    const engine::SpriteRect& r = sprite->rect();
    if (!t || !(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= t->width() &&
                r.y + r.height <= t->height()))
        std::abort();
    const engine::Vector2 pivot = sprite->pivot();
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) std::abort();
    if (!std::isfinite(sprite->pixelsPerUnit()) || sprite->pixelsPerUnit() <= 0) std::abort();
    return 0;
}
