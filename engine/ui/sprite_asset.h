#pragma once
// Sprites in scene data and the pixels behind a sprite, for the renderer and for native sizes.
//
// A sprite field is a picture under assets/: "sprites/menu/play.png" (the whole picture, pivot at
// its centre), or {"file": "sprites/atlas.png", "rect": [x, y, w, h], "pivot": [0.5, 0],
// "border": [l, b, r, t]} (rect in pixels from the picture's bottom-left corner; pivot as fractions
// of the rectangle; border in pixels of the rectangle kept unscaled at each edge when a sliced
// image draws it), or null. A missing or undecodable picture, a path that leaves assets/, and
// numbers out of range are load errors naming the file. Pictures are decoded once per file.
#include <cstdint>
#include <string>

#include "engine/core/field_codec.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"

namespace engine {

// What a renderer needs to draw a sprite.
struct SpritePixels {
    const uint8_t* rgba = nullptr;  // the whole texture, rows from the top, 4 bytes per pixel
    int textureWidth = 0, textureHeight = 0;
    Rect rect;                      // the sprite's part, in pixels from the texture's bottom-left corner
    Vector2 pivot{0.5f, 0.5f};      // fractions of rect
    const void* textureKey = nullptr;  // the same for every sprite of one texture while it lives
};

// A sprite's nine-slice border, in pixels of its rectangle.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// The border given to `sprite` with WithBorder (none for other sprites).
SpriteBorder BorderOf(const SpritePtr& sprite);
// `sprite` with a border; the sprite itself is shared, not copied.
SpritePtr WithBorder(SpritePtr sprite, SpriteBorder border);

// The pixels of `sprite`; false when it has none to show.
bool PixelsOf(const Sprite& sprite, SpritePixels& out);
// The sprite's size in pixels.
Vector2 SpriteSize(const Sprite& sprite);

// A sprite read from the picture at `relativePath` under assets/ (whole picture, centre pivot);
// nullptr with `error` set when it cannot be read or decoded.
SpritePtr LoadSprite(const std::string& relativePath, std::string& error);

}  // namespace engine
