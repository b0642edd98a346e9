#pragma once
// Pictures: textures decoded from PNG or JPEG bytes (a downloaded icon, banner or interstitial),
// and sprites that show a rectangle of a texture.
//
// Pixels are RGBA, 8 bits per channel, rows from the top. A picture that does not decode is a
// result with an error text; the texture it was meant for keeps what it had.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture {
public:
    // A blank (transparent black) texture; sizes below 1 become 1.
    explicit Texture(int width = 2, int height = 2);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Pixel (x, y), y from the top; {0,0,0,0} outside the texture.
    std::array<uint8_t, 4> PixelAt(int x, int y) const;

    // Replaces size and pixels with the decoded picture ("resized by decoding"). On failure
    // nothing changes and the error text says why.
    bool LoadImage(std::span<const uint8_t> bytes, std::string* error = nullptr);

    // Pictures larger than this on either side are refused before any pixel memory is taken
    // (64 MiB of pixels at most; the game's largest pictures are full-screen interstitials).
    static constexpr int kMaxSide = 4096;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

using TexturePtr = std::shared_ptr<Texture>;

struct DecodedPicture {
    TexturePtr texture;  // empty when decoding failed
    std::string error;   // why, when it failed
    explicit operator bool() const { return static_cast<bool>(texture); }
};

// Decodes PNG or JPEG bytes into a new texture.
DecodedPicture DecodePicture(std::span<const uint8_t> bytes);

// A rectangle of a texture, in pixels from its bottom-left corner, with a pivot in fractions of
// the rectangle ((0.5, 0.5) is the centre).
struct SpriteRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Sprite {
public:
    // The rectangle is clamped to the texture. A sprite without a texture is refused (null).
    static std::shared_ptr<Sprite> Create(TexturePtr texture, SpriteRect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.f);
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> Whole(TexturePtr texture);

    const TexturePtr& texture() const { return texture_; }
    const SpriteRect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    std::string name;

private:
    Sprite() = default;
    TexturePtr texture_;
    SpriteRect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.f;
};

}  // namespace engine
