// Fuzz target for the picture decoder: downloaded icons, banners and interstitials are outside
// input. Any bytes must end in a texture or an error text, never a crash or an unbounded
// allocation.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/platform/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const engine::DecodedPicture picture = engine::DecodePicture(bytes);
    if (picture) {
        const auto& t = *picture.texture;
        if (t.width() <= 0 || t.height() <= 0 || t.width() > engine::Texture::kMaxSide ||
            t.height() > engine::Texture::kMaxSide ||
            t.pixels().size() != static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4) {
            __builtin_trap();
        }
        engine::Sprite::Whole(picture.texture);
    } else if (picture.error.empty()) {
        __builtin_trap();  // a failure must say why
    }
    engine::Texture reused(100, 100);
    reused.LoadImage(bytes);
    return 0;
}
