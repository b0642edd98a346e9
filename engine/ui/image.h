#pragma once
// A UI image: a sprite (or the override sprite, when set) stretched over its rectangle and tinted by
// its colour; with no sprite, a plain rectangle of its colour. A sliced image whose sprite has a
// border draws it in nine pieces, the corners unscaled. A filled image shows only the part
// `fillAmount` (0..1) of itself: cut from the left (or right) edge, the bottom (or top), or swept
// round a corner (Radial90), the middle of an edge (Radial180) or its centre (Radial360).
#include <memory>

#include "engine/core/field_codec.h"
#include "engine/ui/graphic.h"

namespace engine {

class Sprite;  // engine/platform/texture.h
using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite field in scene data (engine/ui/sprite_asset.h describes the forms).
template <>
struct FieldCodec<SpritePtr> {
    static void Read(const Json& j, SpritePtr& out, LoadContext& ctx);
    // By the sprite's name (none for an empty one).
    static void Hash(FieldHasher& h, const SpritePtr& sprite);
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::pair<const char*, ImageType>, 4> values{{
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled},
    }};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::pair<const char*, FillMethod>, 5> values{{
        {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial90", FillMethod::Radial90},
        {"Radial180", FillMethod::Radial180}, {"Radial360", FillMethod::Radial360},
    }};
};

class Image : public Graphic {
public:
    SpritePtr sprite;
    SpritePtr overrideSprite;  // shown instead of `sprite` while set
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90 (the corner): 0 bottom-left,
    // 1 top-left, 2 top-right, 3 bottom-right. Radial180 (the edge): 0 bottom, 1 left, 2 top, 3 right.
    // Radial360 (where the sweep starts): 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    // The sprite drawn: the override sprite when set, else the sprite.
    const SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Sizes the rectangle to the drawn sprite's pixel size (anchors brought together at anchorMin).
    // Nothing happens without a sprite or a RectTransform.
    void SetNativeSize();
};

}  // namespace engine
