/*
 * Loads pictures from under assets/, wraps them in sprites and hands their pixels to a renderer.
 * Both LoadSprite and the scene field reader go through LoadPicture, which checks the path,
 * decodes the file once and keeps the texture in a static map. The reader then checks the optional
 * rectangle, pivot, scale and border in that order, since the border is measured against the
 * rectangle. A border is attached by wrapping the sprite pointer, and BorderOf reads it back from
 * the wrapper.
 */
#include "engine/ui/sprite_asset.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <vector>

#include "engine/core/assets.h"
#include "engine/platform/texture.h"

namespace engine {

namespace {
// Decoded pictures by file: many sprites share one picture.
std::map<std::string, TexturePtr>& Pictures() {
    // Holds owning pointers and nothing here removes them, so a decoded texture stays in memory
    // after its last sprite is gone.
    static std::map<std::string, TexturePtr> pictures;
    return pictures;
}

TexturePtr LoadPicture(const std::string& relativePath, std::string& error) {
    auto& pictures = Pictures();
    const std::filesystem::path relative(relativePath);
    // The root name is tested separately because on Windows a path such as "C:a.png" counts as
    // relative and still names a drive.
    bool inside = !relative.empty() && relative.is_relative() && !relative.has_root_name() && !relative.has_root_directory();
    // Any ".." part is refused, even one that would stay inside, such as "a/../b.png".
    for (const auto& part : relative) inside = inside && part != "..";
    if (!inside) {
        error = "picture '" + relativePath + "' is not a path under assets/";
        return nullptr;
    }
    const std::filesystem::path file = Assets::PathOf(relativePath);
    if (auto it = pictures.find(file.string()); it != pictures.end()) return it->second;
    // A folder opens as a stream but throws once read.
    std::error_code ec;
    std::ifstream in;
    // The error_code form reports failure as false instead of throwing, so a missing file ends in
    // the same error as an unreadable one.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open() || !in) {
        error = "cannot read picture '" + relativePath + "'";
        return nullptr;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    DecodedPicture decoded = DecodePicture(bytes);
    if (!decoded) {
        error = "cannot decode picture '" + relativePath + "': " + decoded.error;
        return nullptr;
    }
    // Reached only after a successful decode; a failed file is not remembered and is tried again
    // at the next load.
    pictures[file.string()] = decoded.texture;
    return decoded.texture;
}
// The border rides on the sprite pointer's own control block (Sprite itself has no room for it):
// every copy of the pointer carries it, and the plain sprite lives as long as any of them.
struct BorderedSprite {
    SpritePtr base;
    SpriteBorder border;
    // Runs when the last strong copy goes. It deletes nothing itself but lets go of the base
    // pointer, whose own count decides when the sprite dies; resetting here matters because weak
    // pointers can keep this deleter object alive longer.
    void operator()(const Sprite*) { base.reset(); }
};
}  // namespace

SpriteBorder BorderOf(const SpritePtr& sprite) {
    // The lookup goes by deleter type, so a pointer not made by WithBorder yields null and falls
    // through to the zero border.
    if (const auto* b = std::get_deleter<BorderedSprite>(sprite)) return b->border;
    return {};
}

SpritePtr WithBorder(SpritePtr sprite, SpriteBorder border) {
    if (!sprite) return nullptr;
    // Taken before the move below empties the pointer. Wrapping an already bordered sprite is
    // allowed: the outer border is the one BorderOf finds.
    const Sprite* raw = sprite.get();
    return SpritePtr(raw, BorderedSprite{std::move(sprite), border});
}

// On false `out` is left untouched. On true it points into the texture's own memory, so the sprite
// or its texture must be kept alive while `out` is in use.
bool PixelsOf(const Sprite& sprite, SpritePixels& out) {
    const Texture* t = sprite.texture().get();
    if (!t || t->pixels().empty()) return false;
    const SpriteRect& r = sprite.rect();
    if (r.width <= 0 || r.height <= 0) return false;
    out.rgba = t->pixels().data();
    out.textureWidth = t->width();
    out.textureHeight = t->height();
    out.rect = {r.x, r.y, r.width, r.height};
    out.pivot = sprite.pivot();
    out.textureKey = t;
    return true;
}

Vector2 SpriteSize(const Sprite& sprite) { return {sprite.rect().width, sprite.rect().height}; }

SpritePtr LoadSprite(const std::string& relativePath, std::string& error) {
    TexturePtr texture = LoadPicture(relativePath, error);
    if (!texture) return nullptr;
    // Each call makes a new Sprite, even when the texture comes from the map.
    std::shared_ptr<Sprite> sprite = Sprite::Whole(std::move(texture));
    sprite->name = relativePath;
    return sprite;
}

void FieldCodec<SpritePtr>::Read(const Json& j, SpritePtr& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    std::string error;
    if (j.is_string()) {
        out = LoadSprite(j.get<std::string>(), error);
        if (!out) ctx.Fail(error);
        return;
    }
    if (!j.is_object()) ctx.Fail(std::string("expected a picture path, a sprite record or null, got ") + JsonKindName(j));
    // Unknown keys are errors, so a misspelt optional key cannot silently leave its default in
    // place.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "file" && it.key() != "rect" && it.key() != "pivot" && it.key() != "pixelsPerUnit" && it.key() != "border")
            ctx.Fail("unknown sprite key '" + it.key() + "' (file, rect, pivot, pixelsPerUnit, border)");
    if (!j.contains("file") || !j["file"].is_string()) ctx.Fail("a sprite record needs \"file\": a picture path");
    const std::string file = j["file"].get<std::string>();
    TexturePtr texture = LoadPicture(file, error);
    // The code below counts on Fail not returning, as the texture is used straight away.
    if (!texture) ctx.Fail(error);
    SpriteRect rect{0, 0, float(texture->width()), float(texture->height())};
    if (j.contains("rect")) {
        LoadContext::FieldScope scope(ctx, "rect");
        float r[4];
        ReadNumbers(j["rect"], r, 4, 4, ctx);
        // Touching the far edge is allowed. In a 64 x 32 picture [32, 0, 32, 32] passes, as 32 +
        // 32 = 64, while [33, 0, 32, 32] reaches 65 and fails.
        if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > texture->width() || r[1] + r[3] > texture->height())
            ctx.Fail("sprite rectangle lies outside picture '" + file + "' (" + std::to_string(texture->width()) + " x " +
                     std::to_string(texture->height()) + ")");
        rect = {r[0], r[1], r[2], r[3]};
    }
    Vector2 pivot{0.5f, 0.5f};
    if (j.contains("pivot")) {
        LoadContext::FieldScope scope(ctx, "pivot");
        ReadField(j["pivot"], pivot, ctx);
        // Values outside 0 to 1 are accepted and put the pivot outside the rectangle; only
        // infinities and NaN are refused.
        if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) ctx.Fail("pivot of '" + file + "' is out of range");
    }
    float pixelsPerUnit = 100;
    if (j.contains("pixelsPerUnit")) {
        LoadContext::FieldScope scope(ctx, "pixelsPerUnit");
        ReadField(j["pixelsPerUnit"], pixelsPerUnit, ctx);
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused too.
        if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) ctx.Fail("pixelsPerUnit of '" + file + "' must be a number above 0");
    }
    SpriteBorder border;
    if (j.contains("border")) {
        LoadContext::FieldScope scope(ctx, "border");
        float b[4];
        ReadNumbers(j["border"], b, 4, 4, ctx);
        for (float v : b)
            if (!(v >= 0) || !std::isfinite(v)) ctx.Fail("border of '" + file + "' needs four numbers of 0 or more");
        // The order is left, bottom, right, top, so opposite edges are b[0] with b[2] and b[1]
        // with b[3]. On a sprite 32 wide, 16 and 16 fit with no middle left, while 20 and 16 make
        // 36 and fail.
        if (b[0] + b[2] > rect.width || b[1] + b[3] > rect.height)
            ctx.Fail("border of '" + file + "' is wider or taller than the sprite (" + std::to_string(int(rect.width)) + " x " +
                     std::to_string(int(rect.height)) + ")");
        border = {b[0], b[1], b[2], b[3]};
    }
    std::shared_ptr<Sprite> sprite = Sprite::Create(std::move(texture), rect, pivot, pixelsPerUnit);
    sprite->name = file;
    // An all-zero border needs no wrapper, because BorderOf gives the same answer for a plain
    // sprite.
    out = border.empty() ? SpritePtr(std::move(sprite)) : WithBorder(std::move(sprite), border);
}

}  // namespace engine

namespace engine {
void FieldCodec<SpritePtr>::Hash(FieldHasher& h, const SpritePtr& sprite) { h.Text(sprite ? sprite->name : std::string()); }
}  // namespace engine
