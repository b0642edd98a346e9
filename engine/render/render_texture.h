#pragma once
// A texture a camera draws into (its targetTexture) and a UI raw image shows (engine/ui/raw_image.h):
// the minimap's way onto the screen. Render textures are shared by name, so scene data can wire a
// camera and an image to the same one:
//   "targetTexture": "minimap"                                     256 x 256 unless sized elsewhere
//   "targetTexture": {"name": "minimap", "width": 512, "height": 512}
// In code: `auto rt = RenderTexture::Named("minimap", 512, 512); camera->targetTexture = rt;
// rawImage->texture = rt;`. The renderer keeps its pixels on the graphics side; ReadPixels brings
// the last drawn picture back (tests use it).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_codec.h"

namespace engine {

class RenderTexture {
public:
    RenderTexture(std::string name, int width, int height);

    // The live render texture of that name, made (256 x 256) when there is none.
    static std::shared_ptr<RenderTexture> Named(const std::string& name);
    // The same, sized to width x height (an explicit size wins over a bare name).
    static std::shared_ptr<RenderTexture> Named(const std::string& name, int width, int height);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height);

    // Bumped each time a camera has drawn into it.
    uint64_t version() const { return version_; }
    // The last picture drawn into it, RGBA rows from the top; empty before the first.
    std::vector<uint8_t> ReadPixels() const;
    std::array<uint8_t, 4> PixelAt(int x, int y) const;  // y from the top

    // For the renderer: its graphics objects, and what it drew.
    unsigned glTexture = 0, glFramebuffer = 0, glDepth = 0;
    int glWidth = 0, glHeight = 0;
    void MarkDrawn() { ++version_; }
    ~RenderTexture();

private:
    std::string name_;
    int width_, height_;
    uint64_t version_ = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

template <>
struct FieldCodec<RenderTexturePtr> {
    static void Read(const Json& j, RenderTexturePtr& out, LoadContext& ctx);
};

}  // namespace engine
