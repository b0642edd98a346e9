/*
 * Shares render textures by name and copies their pixels back to memory. A registry of weak
 * pointers lets scene fields and code that use one name meet in one object, which dies with its
 * last owner. Each object holds two sizes: the wanted one, set here, and the graphics one, which
 * the renderer brings into line when a camera next draws. Reading back needs a current GL context
 * and a drawn picture.
 */
#include "engine/render/render_texture.h"

#include <algorithm>
#include <map>

#include "engine/core/load_context.h"
#include "engine/render/gl.h"
#include "engine/render/gl_context.h"

namespace engine {

namespace {
std::map<std::string, std::weak_ptr<RenderTexture>>& Registry() {
    static std::map<std::string, std::weak_ptr<RenderTexture>> registry;
    return registry;
}
constexpr int kMaxSide = 4096;
}  // namespace

RenderTexture::RenderTexture(std::string name, int width, int height)
    : name_(std::move(name)), width_(std::clamp(width, 1, kMaxSide)), height_(std::clamp(height, 1, kMaxSide)) {}

RenderTexture::~RenderTexture() {
    // Only with the context that made them current; at process end there may be none.
    if (!glTexture || !(gl::HeadlessContextCurrent() || gl::WindowContextCurrent())) return;
    glDeleteTextures(1, &glTexture);
    glDeleteRenderbuffers(1, &glDepth);
    glDeleteFramebuffers(1, &glFramebuffer);
}

std::shared_ptr<RenderTexture> RenderTexture::Named(const std::string& name) {
    auto& registry = Registry();
    if (auto it = registry.find(name); it != registry.end())
        if (auto live = it->second.lock()) return live;
    auto made = std::make_shared<RenderTexture>(name, 256, 256);
    // Reached when the name is new or its last owner has let go; an expired entry is overwritten.
    // The registry's pointer is weak, so the caller is the one who keeps the texture alive.
    registry[name] = made;
    return made;
}

std::shared_ptr<RenderTexture> RenderTexture::Named(const std::string& name, int width, int height) {
    auto texture = Named(name);
    texture->SetSize(width, height);
    return texture;
}

void RenderTexture::SetSize(int width, int height) {
    // Changes the wanted size alone. The pixels and glWidth stay as they are until the renderer
    // rebuilds the target, so ReadPixels returns the old size meanwhile.
    width_ = std::clamp(width, 1, kMaxSide);
    height_ = std::clamp(height, 1, kMaxSide);
}

std::vector<uint8_t> RenderTexture::ReadPixels() const {
    std::vector<uint8_t> out;
    if (!glFramebuffer || version_ == 0 || !(gl::HeadlessContextCurrent() || gl::WindowContextCurrent())) return out;
    out.resize(size_t(glWidth) * glHeight * 4);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, glFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, glWidth, glHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, previous);
    // GL's rows go up from the bottom; pictures here go down from the top.
    const size_t row = size_t(glWidth) * 4;
    // Swapping stops at the middle, and an odd middle row stays put: with 5 rows, 0 trades with 4
    // and 1 with 3.
    for (int y = 0; y < glHeight / 2; ++y)
        std::swap_ranges(out.begin() + y * row, out.begin() + (y + 1) * row, out.begin() + (glHeight - 1 - y) * row);
    return out;
}

std::array<uint8_t, 4> RenderTexture::PixelAt(int x, int y) const {
    const std::vector<uint8_t> px = ReadPixels();
    // Bounds are tested against the drawn size, not the wanted one, since `px` has glWidth x
    // glHeight pixels. Each call reads the whole picture back.
    if (px.empty() || x < 0 || y < 0 || x >= glWidth || y >= glHeight) return {0, 0, 0, 0};
    const size_t i = (size_t(y) * glWidth + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

void FieldCodec<RenderTexturePtr>::Read(const Json& j, RenderTexturePtr& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
    } else if (j.is_string() && !j.get<std::string>().empty()) {
        out = RenderTexture::Named(j.get<std::string>());
    } else if (j.is_object() && j.contains("name") && j["name"].is_string() && !j["name"].get<std::string>().empty()) {
        int w = 256, h = 256;
        for (auto [key, side] : {std::pair<const char*, int*>{"width", &w}, {"height", &h}}) {
            if (!j.contains(key)) continue;
            if (!j[key].is_number_integer() || j[key].get<long>() < 1 || j[key].get<long>() > kMaxSide)
                ctx.Fail(std::string("a render texture's ") + key + " is a whole number from 1 to 4096");
            *side = j[key].get<int>();
        }
        out = RenderTexture::Named(j["name"].get<std::string>(), w, h);
    } else {
        ctx.Fail(std::string("a render texture is a name or {\"name\", \"width\", \"height\"}, got ") + JsonKindName(j));
    }
}

}  // namespace engine
