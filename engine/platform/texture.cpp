#include "engine/platform/texture.h"

#include <algorithm>
#include <climits>

#include "engine/core/read_limits.h"

// The decoder is compiled here, from its header, rather than taken from the system's library: so
// it is built with this project's flags, and the sanitizers and the fuzzer's coverage reach into
// it. Static, so it cannot clash with the system library that the PNG writer comes from, and only
// the two formats the game downloads are built at all.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// stb sizes its PNG buffers from the chunk lengths the file declares, so a few bytes claiming a
// 2 GB chunk make it allocate that much. Every chunk must fit in the bytes we actually have.
bool PngChunksFit(std::span<const uint8_t> bytes) {
    size_t at = 8;  // after the signature
    while (at + 12 <= bytes.size()) {
        const uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
        if (length > bytes.size() - at - 12) return false;
        const bool end = bytes[at + 4] == 'I' && bytes[at + 5] == 'E' && bytes[at + 6] == 'N' && bytes[at + 7] == 'D';
        at += 12 + length;
        if (end) return true;
    }
    return at == bytes.size();  // a clean end without IEND is left for stb to judge
}

}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

std::array<uint8_t, 4> Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

bool Texture::LoadImage(std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (bytes.empty()) return fail("the picture is empty");
    const size_t cap = std::min(ReadLimits::Current().pictureBytes, static_cast<size_t>(INT_MAX));
    if (bytes.size() > cap) {
        return fail("the picture is " + DescribeBytes(bytes.size()) + "; at most " + DescribeBytes(cap) + " is read");
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    // stb reads many formats; only the two the game downloads are let through.
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr uint8_t kJpeg[] = {0xff, 0xd8, 0xff};
    auto startsWith = [&](std::span<const uint8_t> magic) {
        return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    if (!startsWith(kPng) && !startsWith(kJpeg)) return fail("not a PNG or JPEG picture");

    if (startsWith(kPng) && !PngChunksFit(bytes)) {
        return fail("the picture does not decode (a PNG chunk runs past the end of the data)");
    }

    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        const char* why = stbi_failure_reason();
        return fail(std::string("the picture's header does not read (") + (why ? why : "corrupt data") + ")");
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        return fail("the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                    " pixels; at most " + std::to_string(kMaxSide) + " on a side is taken");
    }
    stbi_uc* decoded = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!decoded) {
        const char* why = stbi_failure_reason();
        return fail(std::string("the picture does not decode (") + (why ? why : "corrupt data") + ")");
    }
    width_ = w;
    height_ = h;
    pixels_.assign(decoded, decoded + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(decoded);
    return true;
}

DecodedPicture DecodePicture(std::span<const uint8_t> bytes) {
    DecodedPicture out;
    auto texture = std::make_shared<Texture>(1, 1);
    if (texture->LoadImage(bytes, &out.error)) out.texture = std::move(texture);
    return out;
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, SpriteRect rect, Vector2 pivot, float pixelsPerUnit) {
    if (!texture) return nullptr;
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    rect.x = std::clamp(rect.x, 0.f, tw);
    rect.y = std::clamp(rect.y, 0.f, th);
    rect.width = std::clamp(rect.width, 0.f, tw - rect.x);
    rect.height = std::clamp(rect.height, 0.f, th - rect.y);
    std::shared_ptr<Sprite> s(new Sprite());
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    return s;
}

std::shared_ptr<Sprite> Sprite::Whole(TexturePtr texture) {
    if (!texture) return nullptr;
    const SpriteRect all{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), all, {0.5f, 0.5f});
}

}  // namespace engine
