#include "engine/render/scene_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/snapshot.h"
#include "engine/core/world.h"
#include "engine/platform/texture.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_asset.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr size_t kTextCacheLimit = 400;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
Color Scale(const Color& c, const Color& by) { return {c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a}; }

// The camera's yaw as a unit direction on the ground (x, z). Forward and up together give it at any
// pitch from level to straight down: forward alone vanishes looking down, up alone looking level.
Vector2 HeadingOf(const Transform& t) {
    const Vector3 f = t.forward() + t.up();
    const float len = std::sqrt(f.x * f.x + f.z * f.z);
    if (len < 1e-6f) return {0, 1};
    return {f.x / len, f.z / len};
}

// Andrew's monotone chain; the hull counter-clockwise, without repeated points.
std::vector<SDL_FPoint> ConvexHull(std::vector<SDL_FPoint> p) {
    if (p.size() < 3) return p;
    std::sort(p.begin(), p.end(), [](const SDL_FPoint& a, const SDL_FPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const SDL_FPoint& o, const SDL_FPoint& a, const SDL_FPoint& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<SDL_FPoint> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
};

struct CachedSprite {
    SDL_Texture* texture = nullptr;
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0;
};

}  // namespace

struct SceneRenderer::State {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string error;
    bool ttf = false;
    std::map<int, TTF_Font*> fonts;
    std::unordered_map<std::string, CachedText> texts;
    std::unordered_map<const void*, CachedSprite> sprites;
    uint64_t frame = 0;

    // The view of this draw.
    int w = 0, h = 0;
    Vector3 eye{0, 0, 0};
    Vector2 heading{0, 1};  // the camera's heading on the ground (x, z): up the picture
    float unitsPerPixel = 0.05f;
    float farClip = 1000;
    bool flat = false;  // orthographic camera: lines and particles in x-y
    Color tint = Colors::white;

    ~State() { Release(); }

    void Release() {
        DropTextures();
        for (auto& [size, font] : fonts) TTF_CloseFont(font);
        fonts.clear();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
        if (ttf) TTF_Quit();
        ttf = false;
    }

    void DropTextures() {
        for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
        texts.clear();
        for (auto& [key, s] : sprites) SDL_DestroyTexture(s.texture);
        sprites.clear();
    }

    bool Create(int width, int height) {
        DropTextures();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return Fail("cannot make a picture surface");
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) return Fail("cannot make a software renderer");
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }

    bool Fail(const std::string& what) {
        error = what + ": " + SDL_GetError();
        Log::Error("renderer: " + error);
        return false;
    }

    TTF_Font* Font(int pixelSize) {
        if (!ttf) return nullptr;
        pixelSize = std::clamp(pixelSize, 1, 400);
        if (auto it = fonts.find(pixelSize); it != fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(kFontFile, pixelSize);
        if (!font) {
            Log::Error(std::string("renderer: cannot open the UI font ") + kFontFile + ": " + TTF_GetError());
            ttf = false;  // say it once; texts are then left out
            TTF_Quit();
            return nullptr;
        }
        fonts[pixelSize] = font;
        return font;
    }

    // --- the scene ---------------------------------------------------------------------------

    SDL_FPoint Ground(const Vector3& p) const {  // x-z plane, turned so the camera's heading is up
        const float dx = p.x - eye.x, dz = p.z - eye.z;
        const float across = dx * heading.y - dz * heading.x, ahead = dx * heading.x + dz * heading.y;
        return {w * 0.5f + across / unitsPerPixel, h * 0.5f - ahead / unitsPerPixel};
    }
    SDL_FPoint Flat(const Vector3& p) const {  // x-y plane
        return {w * 0.5f + (p.x - eye.x) / unitsPerPixel, h * 0.5f - (p.y - eye.y) / unitsPerPixel};
    }
    SDL_FPoint Plane(const Vector3& p) const { return flat ? Flat(p) : Ground(p); }

    bool BeyondFarClip(const Bounds& b) const {
        const Vector3 closest = glm::clamp(eye, b.min(), b.max());
        return glm::length(closest - eye) > farClip;
    }

    // The scene's shapes are convex polygons filled straight into the surface's pixels, a span per
    // row: the software renderer's triangle path costs several times more per pixel. Anything the
    // SDL renderer has queued is flushed first so the order of drawing holds.
    void FillPolygon(const std::vector<SDL_FPoint>& poly, const Color& c) {
        if (poly.size() < 3 || c.a <= 0) return;
        SDL_RenderFlush(renderer);
        float top = poly[0].y, bottom = poly[0].y;
        for (const SDL_FPoint& p : poly) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        const int y0 = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
        const int y1 = std::min(h - 1, static_cast<int>(std::floor(bottom - 0.5f)));
        const SDL_Color col = ToSdl(c);
        auto* pixels = static_cast<uint8_t*>(surface->pixels);
        for (int y = y0; y <= y1; ++y) {
            const float yc = y + 0.5f;
            float left = 1e30f, right = -1e30f;
            for (size_t i = 0, n = poly.size(); i < n; ++i) {
                const SDL_FPoint& a = poly[i];
                const SDL_FPoint& b = poly[(i + 1) % n];
                if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y)) {
                    const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            if (left > right) continue;
            const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
            const int x1 = std::min(w - 1, static_cast<int>(std::floor(right - 0.5f)));
            if (x0 > x1) continue;
            Span(reinterpret_cast<uint32_t*>(pixels + y * surface->pitch), x0, x1, col);
        }
    }

    // Pixels x0..x1 of a row in the surface's ARGB8888, blended by the colour's alpha.
    static void Span(uint32_t* row, int x0, int x1, SDL_Color c) {
        if (c.a == 255) {
            std::fill(row + x0, row + x1 + 1, 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
            return;
        }
        const uint32_t a = c.a, ia = 255 - a;
        const uint32_t sr = c.r * a, sg = c.g * a, sb = c.b * a;
        for (int x = x0; x <= x1; ++x) {
            const uint32_t d = row[x];
            const uint32_t r = (sr + ((d >> 16) & 0xFF) * ia) / 255;
            const uint32_t g = (sg + ((d >> 8) & 0xFF) * ia) / 255;
            const uint32_t b = (sb + (d & 0xFF) * ia) / 255;
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }

    void Outline(const std::vector<SDL_FPoint>& poly, const Color& c) {
        if (poly.size() < 2) return;
        SDL_RenderFlush(renderer);
        const SDL_Color col = ToSdl(c);
        auto* pixels = static_cast<uint8_t*>(surface->pixels);
        for (size_t i = 0, n = poly.size(); i < n; ++i) {
            const SDL_FPoint a = poly[i], b = poly[(i + 1) % n];
            const int steps = static_cast<int>(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)))) + 1;
            for (int k = 0; k <= steps; ++k) {
                const float t = static_cast<float>(k) / steps;
                const int x = static_cast<int>(a.x + (b.x - a.x) * t), y = static_cast<int>(a.y + (b.y - a.y) * t);
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                Span(reinterpret_cast<uint32_t*>(pixels + y * surface->pitch), x, x, col);
            }
        }
    }

    std::vector<SDL_FPoint> Circle(SDL_FPoint c, float radiusPx, int segments = 20) const {
        std::vector<SDL_FPoint> out;
        radiusPx = std::max(radiusPx, 1.0f);
        for (int i = 0; i < segments; ++i) {
            const float a = 6.2831853f * i / segments;
            out.push_back({c.x + radiusPx * std::cos(a), c.y + radiusPx * std::sin(a)});
        }
        return out;
    }

    void DrawMesh(const MeshRenderer& m) {
        const glm::mat4 toWorld = m.transform().localToWorldMatrix();
        const Bounds local = m.localBounds();
        const Vector3 lo = local.min(), hi = local.max(), e = local.extents();
        std::vector<SDL_FPoint> points;
        auto add = [&](const Vector3& p) { points.push_back(Ground(Vector3(toWorld * glm::vec4(p, 1)))); };
        if (m.shape == PrimitiveType::Cube || m.shape == PrimitiveType::Plane || m.shape == PrimitiveType::Quad) {
            for (int i = 0; i < 8; ++i) add({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        } else {
            // Rings across the round shape's height; their hull is its outline from above.
            std::vector<float> levels{local.center.y};
            if (m.shape == PrimitiveType::Cylinder) levels = {lo.y, hi.y};
            if (m.shape == PrimitiveType::Capsule) levels = {lo.y + std::min(e.x, e.y), hi.y - std::min(e.x, e.y)};
            for (float y : levels)
                for (int i = 0; i < 16; ++i) {
                    const float a = 6.2831853f * i / 16;
                    add({local.center.x + e.x * std::cos(a), y, local.center.z + e.z * std::sin(a)});
                }
        }
        std::vector<SDL_FPoint> hull = ConvexHull(std::move(points));
        const Color c = Scale(m.color, tint);
        FillPolygon(hull, c);
        Outline(hull, {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, std::max(c.a, 0.6f)});
    }

    SDL_Texture* SpriteTexture(const SpritePixels& px) {
        auto it = sprites.find(px.textureKey);
        if (it != sprites.end() && it->second.pixels == px.rgba && it->second.width == px.textureWidth &&
            it->second.height == px.textureHeight)
            return it->second.texture;
        if (it != sprites.end()) {
            SDL_DestroyTexture(it->second.texture);
            sprites.erase(it);
        }
        if (sprites.size() > 256) {
            for (auto& [k, s] : sprites) SDL_DestroyTexture(s.texture);
            sprites.clear();
        }
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.rgba), px.textureWidth, px.textureHeight,
                                                              32, px.textureWidth * 4, SDL_PIXELFORMAT_RGBA32);
        if (!src) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, src);
        SDL_FreeSurface(src);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        sprites[px.textureKey] = {t, px.rgba, px.textureWidth, px.textureHeight};
        return t;
    }

    // A textured (or plain, without texture) quad; corners bottom-left, top-left, top-right,
    // bottom-right with their texture coordinates.
    void Quad(SDL_Texture* texture, const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], const Color& c) {
        const SDL_Color col = ToSdl(c);
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {p[i], col, uv[i]};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, texture, v, 4, idx, 6);
    }

    void DrawSprite(const SpriteRenderer& r) {
        if (!r.sprite) return;
        SpritePixels px;
        if (!PixelsOf(*r.sprite, px)) return;
        SDL_Texture* t = SpriteTexture(px);
        if (!t) return;
        const Bounds b = r.localBounds();
        const glm::mat4 toWorld = r.transform().localToWorldMatrix();
        const Vector3 lo = b.min(), hi = b.max();
        const Vector3 corners[4] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i) p[i] = Flat(Vector3(toWorld * glm::vec4(corners[i], 1)));
        float u0 = px.rect.xMin() / px.textureWidth, u1 = px.rect.xMax() / px.textureWidth;
        float vBottom = 1 - px.rect.yMin() / px.textureHeight, vTop = 1 - px.rect.yMax() / px.textureHeight;
        if (r.flipX) std::swap(u0, u1);
        if (r.flipY) std::swap(vBottom, vTop);
        const SDL_FPoint uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
        Quad(t, p, uv, Scale(r.color, tint));
    }

    void DrawLine(const LineRenderer& l) {
        std::vector<Vector3> world = l.WorldPositions();
        if (world.size() < 2) return;
        if (l.loop) world.push_back(world.front());
        const Color c = l.color;
        std::vector<SDL_FPoint> points;
        points.reserve(world.size());
        for (const Vector3& p : world) points.push_back(Plane(p));
        // The width tapers by the length drawn so far, on the picture.
        float total = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) total += std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y);
        auto halfAt = [&](float along) {
            const float t = total > 0 ? along / total : 0;
            return std::max((l.startWidth + (l.endWidth - l.startWidth) * t) / unitsPerPixel, 1.0f) / 2;
        };
        float along = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const SDL_FPoint a = points[i], b = points[i + 1];
            float dx = b.x - a.x, dy = b.y - a.y;
            const float len = std::sqrt(dx * dx + dy * dy);
            if (len < 1e-4f) continue;
            dx /= len;
            dy /= len;
            const float ha = halfAt(along), hb = halfAt(along + len);
            along += len;
            const SDL_FPoint na{-dy * ha, dx * ha}, nb{-dy * hb, dx * hb};
            FillPolygon({{a.x + na.x, a.y + na.y}, {b.x + nb.x, b.y + nb.y}, {b.x - nb.x, b.y - nb.y}, {a.x - na.x, a.y - na.y}}, c);
        }
    }

    void DrawScene() {
        World& world = World::Current();
        Camera* camera = Camera::main();
        eye = camera ? camera->transform().position() : Vector3{0, 0, 0};
        heading = camera ? HeadingOf(camera->transform()) : Vector2{0, 1};
        const float viewHeight = camera ? camera->viewHeight() : Camera().viewHeight();
        unitsPerPixel = viewHeight / static_cast<float>(h);
        farClip = camera ? camera->farClipPlane : 1e9f;
        flat = camera && camera->orthographic;
        Color background = camera ? camera->backgroundColor : Color{0.19f, 0.30f, 0.47f, 1};

        std::vector<const MeshRenderer*> meshes;
        std::vector<const SpriteRenderer*> spriteList;
        std::vector<const LineRenderer*> lines;
        std::vector<const ParticleSystem*> particles;
        std::vector<const Light*> lights;
        const Light* sun = nullptr;
        world.ForEachObject([&](GameObject& o) {
            for (const auto& c : o.components()) {
                Component* comp = c.get();
                if (!comp->isActiveAndEnabled()) continue;
                if (auto* m = dynamic_cast<const MeshRenderer*>(comp)) meshes.push_back(m);
                else if (auto* s = dynamic_cast<const SpriteRenderer*>(comp)) spriteList.push_back(s);
                else if (auto* l = dynamic_cast<const LineRenderer*>(comp)) lines.push_back(l);
                else if (auto* p = dynamic_cast<const ParticleSystem*>(comp)) particles.push_back(p);
                else if (auto* li = dynamic_cast<const Light*>(comp)) {
                    if (li->type == LightType::Directional) {
                        if (!sun) sun = li;
                    } else {
                        lights.push_back(li);
                    }
                }
            }
        });

        // A directional light colours the whole picture by its colour and intensity.
        tint = Colors::white;
        if (sun) {
            const float k = std::clamp(sun->intensity, 0.0f, 2.0f);
            tint = {0.35f + 0.65f * sun->color.r * k, 0.35f + 0.65f * sun->color.g * k, 0.35f + 0.65f * sun->color.b * k, 1};
        }
        const SDL_Color bg = ToSdl(Scale(background, tint));
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer);

        for (const Light* l : lights) {
            const SDL_FPoint c = Plane(l->transform().position());
            Color glow = l->color;
            glow.a = 0.15f * std::clamp(l->intensity, 0.0f, 2.0f);
            FillPolygon(Circle(c, l->range / unitsPerPixel, 32), glow);
        }

        // Taller things cover lower ones.
        std::vector<std::pair<float, const MeshRenderer*>> sorted;
        sorted.reserve(meshes.size());
        for (const MeshRenderer* m : meshes) {
            const Bounds b = m->bounds();
            if (!BeyondFarClip(b)) sorted.emplace_back(b.max().y, m);
        }
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [top, m] : sorted) DrawMesh(*m);

        std::stable_sort(spriteList.begin(), spriteList.end(),
                         [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
        for (const SpriteRenderer* s : spriteList)
            if (!BeyondFarClip(s->bounds())) DrawSprite(*s);
        for (const LineRenderer* l : lines) DrawLine(*l);
        for (const ParticleSystem* p : particles) {
            if (!p->isPlaying()) continue;
            Color c = p->startColor;
            c.a *= 0.8f;
            FillPolygon(Circle(Plane(p->transform().position()), p->radius / unitsPerPixel, 12), c);
        }
    }

    // --- the UI ------------------------------------------------------------------------------

    void DrawImage(const Image& image, const UIElement& e, Color color) {
        if (color.a <= 0) return;
        Rect r = e.screenRect;
        SDL_Texture* texture = nullptr;
        SpritePixels px;
        float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
        if (const SpritePtr& sprite = image.activeSprite(); sprite && PixelsOf(*sprite, px)) {
            texture = SpriteTexture(px);
            u0 = px.rect.xMin() / px.textureWidth;
            u1 = px.rect.xMax() / px.textureWidth;
            vBottom = 1 - px.rect.yMin() / px.textureHeight;
            vTop = 1 - px.rect.yMax() / px.textureHeight;
            if (image.preserveAspect && px.rect.height > 0 && r.height > 0) {
                const float aspect = px.rect.width / px.rect.height;
                if (r.width / r.height > aspect) {
                    const float w2 = r.height * aspect;
                    r = {r.x + (r.width - w2) / 2, r.y, w2, r.height};
                } else {
                    const float h2 = r.width / aspect;
                    r = {r.x, r.y + (r.height - h2) / 2, r.width, h2};
                }
            }
        }
        if (image.type == ImageType::Sliced && texture) {
            const SpriteBorder border = BorderOf(image.activeSprite());
            if (!border.empty()) {
                DrawSliced(texture, px, border, image.activeSprite()->pixelsPerUnit(), r, e.frame.scale, color);
                return;
            }
        }
        const float fill = Clamp01(image.fillAmount);
        if (image.type == ImageType::Filled && fill < 1) {
            if (fill <= 0) return;
            if (image.fillMethod == FillMethod::Horizontal) {
                const float cut = r.width * fill, du = (u1 - u0) * fill;
                if (image.fillOrigin == 1) {
                    r = {r.xMax() - cut, r.y, cut, r.height};
                    u0 = u1 - du;
                } else {
                    r = {r.x, r.y, cut, r.height};
                    u1 = u0 + du;
                }
            } else if (image.fillMethod == FillMethod::Vertical) {
                const float cut = r.height * fill, dv = (vBottom - vTop) * fill;
                if (image.fillOrigin == 1) {
                    r = {r.x, r.yMax() - cut, r.width, cut};
                    vBottom = vTop + dv;
                } else {
                    r = {r.x, r.y, r.width, cut};
                    vTop = vBottom - dv;
                }
            } else {
                DrawRadial(texture, r, {u0, u1, vTop, vBottom}, image, fill, color);
                return;
            }
        }
        // Straight rectangles take the renderer's fill and scaled-copy paths, much cheaper than geometry.
        const SDL_FRect dst{r.xMin(), h - r.yMax(), r.width, r.height};
        const SDL_Color col = ToSdl(color);
        if (!texture) {
            SDL_SetRenderDrawBlendMode(renderer, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(renderer, &dst);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        const float tw = static_cast<float>(px.textureWidth), th = static_cast<float>(px.textureHeight);
        const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(vTop * th)),
                           std::max(1, static_cast<int>(std::lround((u1 - u0) * tw))),
                           std::max(1, static_cast<int>(std::lround((vBottom - vTop) * th)))};
        SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(texture, col.a);
        SDL_RenderCopyF(renderer, texture, &src, &dst);
    }

    struct UvBox {
        float u0, u1, vTop, vBottom;
    };

    // Nine pieces: the corners keep the border's size (a sprite pixel is a canvas unit at 100 pixels
    // per unit, as the canvas scale then draws it), the edges stretch one way, the middle both. A
    // rectangle too small for two borders shrinks them in proportion.
    void DrawSliced(SDL_Texture* texture, const SpritePixels& px, const SpriteBorder& b, float pixelsPerUnit, const Rect& r,
                    Vector2 frameScale, const Color& color) {
        const float units = 100 / (pixelsPerUnit > 0 ? pixelsPerUnit : 100);
        float left = b.left * units * std::abs(frameScale.x), right = b.right * units * std::abs(frameScale.x);
        float bottom = b.bottom * units * std::abs(frameScale.y), top = b.top * units * std::abs(frameScale.y);
        if (left + right > r.width && left + right > 0) {
            const float k = r.width / (left + right);
            left *= k;
            right *= k;
        }
        if (bottom + top > r.height && bottom + top > 0) {
            const float k = r.height / (bottom + top);
            bottom *= k;
            top *= k;
        }
        // Cuts from left to right and from the bottom up, on the screen (y up) and in the sprite.
        const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
        const float us[4] = {px.rect.xMin(), px.rect.xMin() + b.left, px.rect.xMax() - b.right, px.rect.xMax()};
        const float vs[4] = {px.rect.yMin(), px.rect.yMin() + b.bottom, px.rect.yMax() - b.top, px.rect.yMax()};
        const SDL_Color col = ToSdl(color);
        SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(texture, col.a);
        const float th = static_cast<float>(px.textureHeight);
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0 || us[i + 1] - us[i] <= 0 || vs[j + 1] - vs[j] <= 0) continue;
                const SDL_Rect src{static_cast<int>(std::lround(us[i])), static_cast<int>(std::lround(th - vs[j + 1])),
                                   std::max(1, static_cast<int>(std::lround(us[i + 1] - us[i]))),
                                   std::max(1, static_cast<int>(std::lround(vs[j + 1] - vs[j])))};
                const SDL_FRect dst{xs[i], h - ys[j + 1], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                SDL_RenderCopyF(renderer, texture, &src, &dst);
            }
        }
    }

    // The swept part of a radial fill, as a fan from its centre: the rectangle's centre (Radial360),
    // the middle of an edge (Radial180) or a corner (Radial90). The fan has a point at every corner
    // of the rectangle inside the sweep, so its outline follows the rectangle exactly.
    void DrawRadial(SDL_Texture* texture, const Rect& r, UvBox uv, const Image& image, float fill, const Color& color) {
        const int origin = std::clamp(image.fillOrigin, 0, 3);
        Vector2 c = r.center();
        float start = 0, range = 360;  // degrees, anticlockwise from +x; where a clockwise sweep starts
        switch (image.fillMethod) {
            case FillMethod::Radial90: {
                // Origins: bottom-left, top-left, top-right, bottom-right.
                static constexpr float kCornerX[4] = {0, 0, 1, 1}, kCornerY[4] = {0, 1, 1, 0};
                c = {r.xMin() + r.width * kCornerX[origin], r.yMin() + r.height * kCornerY[origin]};
                start = 90.0f - 90.0f * origin;
                range = 90;
                break;
            }
            case FillMethod::Radial180: {
                // Origins: bottom, left, top, right edge.
                static constexpr float kEdgeX[4] = {0.5f, 0, 0.5f, 1}, kEdgeY[4] = {0, 0.5f, 1, 0.5f};
                c = {r.xMin() + r.width * kEdgeX[origin], r.yMin() + r.height * kEdgeY[origin]};
                start = 180.0f - 90.0f * origin;
                range = 180;
                break;
            }
            default: {
                // Origins: bottom, right, top, left.
                static constexpr float kStart[4] = {-90, 0, 90, 180};
                start = kStart[origin];
                break;
            }
        }
        // An anticlockwise sweep starts from the other side of the range.
        if (!image.fillClockwise) start -= range;
        const float sweep = range * fill;
        const float from = start, signedSweep = image.fillClockwise ? -sweep : sweep;
        auto vertexAt = [&](Vector2 p) {
            const float fx = r.width > 0 ? (p.x - r.xMin()) / r.width : 0;
            const float fy = r.height > 0 ? (p.y - r.yMin()) / r.height : 0;
            SDL_Vertex v;
            v.position = {p.x, h - p.y};
            v.color = ToSdl(color);
            v.tex_coord = {uv.u0 + (uv.u1 - uv.u0) * fx, uv.vBottom + (uv.vTop - uv.vBottom) * fy};
            return v;
        };
        // Where the ray from the centre at `degrees` leaves the rectangle.
        auto edgeAt = [&](float degrees) {
            const float a = glm::radians(degrees);
            const float dx = std::cos(a), dy = std::sin(a);
            float t = 1e9f;
            if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
            if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
            if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
            if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
            return Vector2{c.x + dx * std::max(t, 0.0f), c.y + dy * std::max(t, 0.0f)};
        };
        // The sweep's angles: its ends and the rectangle's corners between them, in sweep order.
        std::vector<float> angles{from};
        const Vector2 corners[4] = {{r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}, {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}};
        std::vector<float> between;
        for (const Vector2& k : corners) {
            const Vector2 d = k - c;
            if (std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f) continue;  // the centre itself
            float a = glm::degrees(std::atan2(d.y, d.x));
            // Measured along the sweep from its start, within one turn.
            float along = signedSweep < 0 ? from - a : a - from;
            along = std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
            if (along > 1e-3f && along < sweep - 1e-3f) between.push_back(along);
        }
        std::sort(between.begin(), between.end());
        for (float along : between) angles.push_back(signedSweep < 0 ? from - along : from + along);
        angles.push_back(from + signedSweep);
        std::vector<SDL_Vertex> v{vertexAt(c)};
        for (float a : angles) v.push_back(vertexAt(edgeAt(a)));
        std::vector<int> idx;
        for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
        SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    }

    // Draws `text` inside `area` (surface pixels, top-left origin), wrapped to its width and cut off
    // at its edges.
    void DrawText(const std::string& text, SDL_Rect area, int pixelSize, TextAnchor alignment, const Color& color) {
        if (text.empty() || color.a <= 0) return;
        TTF_Font* font = Font(pixelSize);
        if (!font) return;
        const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
        const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
        const int wrap = std::max(area.w, 1);
        std::string key = text;
        key += '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(wrap) + '\x1f' + std::to_string(column);
        auto it = texts.find(key);
        if (it == texts.end()) {
            TTF_SetFontWrappedAlign(font, column == 0 ? TTF_WRAPPED_ALIGN_LEFT : column == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
            if (!s) return;
            CachedText cached{SDL_CreateTextureFromSurface(renderer, s), s->w, s->h, 0};
            SDL_FreeSurface(s);
            if (!cached.texture) return;
            SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
            it = texts.emplace(std::move(key), cached).first;
        }
        CachedText& t = it->second;
        t.lastUsed = frame;
        const SDL_Color c = ToSdl(color);
        SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t.texture, c.a);
        SDL_Rect dst{area.x, area.y, t.width, t.height};
        if (column == 1) dst.x = area.x + (area.w - t.width) / 2;
        if (column == 2) dst.x = area.x + area.w - t.width;
        if (row == 1) dst.y = area.y + (area.h - t.height) / 2;
        if (row == 2) dst.y = area.y + area.h - t.height;
        // What overflows the rectangle is cut off; placed by the alignment first, so a text aligned
        // to the bottom loses its first lines and a centred one loses both ends.
        SDL_Rect shown;
        if (!SDL_IntersectRect(&dst, &area, &shown)) return;
        const SDL_Rect src{shown.x - dst.x, shown.y - dst.y, shown.w, shown.h};
        SDL_RenderCopy(renderer, t.texture, &src, &shown);
    }

    static SDL_Rect Pixels(float x, float y, float width, float height) {
        return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(width)),
                static_cast<int>(std::lround(height))};
    }

    void DrawUI() {
        UI::ForEachElement([&](const UIElement& e) {
            const Button* button = e.object->GetComponent<Button>();
            for (const auto& c : e.object->components()) {
                if (!c->isActiveAndEnabled()) continue;
                if (const auto* image = dynamic_cast<const Image*>(c.get())) {
                    Color color = image->color;
                    if (button && !button->interactable && button->image() == image)
                        color = Scale(color, {0.784f, 0.784f, 0.784f, 0.5f});
                    DrawImage(*image, e, color);
                } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
                    const Rect& r = e.screenRect;
                    const float scale = std::abs(e.frame.scale.y);
                    DrawText(text->text, Pixels(r.xMin(), h - r.yMax(), r.width, r.height),
                             static_cast<int>(std::lround(text->fontSize * scale)), text->alignment, text->color);
                }
            }
        });
        for (const GUILabel& l : GUI::labels())
            DrawText(l.text, Pixels(l.rect.x, l.rect.y, l.rect.width, l.rect.height), l.style.fontSize, l.style.alignment,
                     l.style.textColor);
    }

    void TrimTextCache() {
        if (texts.size() <= kTextCacheLimit) return;
        for (auto it = texts.begin(); it != texts.end();) {
            if (it->second.lastUsed + 1 < frame) {
                SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }
};

SceneRenderer::SceneRenderer(int width, int height) : s_(std::make_unique<State>()) {
    if (TTF_Init() == 0) {
        s_->ttf = true;
    } else {
        Log::Error(std::string("renderer: the font library did not start: ") + TTF_GetError());
    }
    s_->Create(width, height);
}

SceneRenderer::~SceneRenderer() = default;

const std::string& SceneRenderer::error() const { return s_->error; }
int SceneRenderer::width() const { return s_->surface ? s_->surface->w : 0; }
int SceneRenderer::height() const { return s_->surface ? s_->surface->h : 0; }
SDL_Surface* SceneRenderer::surface() const { return s_->surface; }

void SceneRenderer::Resize(int width, int height) {
    if (width == this->width() && height == this->height()) return;
    s_->Create(width, height);
}

void SceneRenderer::Clear() {
    if (s_->surface) SDL_FillRect(s_->surface, nullptr, SDL_MapRGB(s_->surface->format, 48, 77, 120));
}

void SceneRenderer::Draw() {
    if (!s_->renderer || !World::TryCurrent()) return;
    ++s_->frame;
    s_->w = s_->surface->w;
    s_->h = s_->surface->h;
    s_->DrawScene();
    s_->DrawUI();
    SDL_RenderFlush(s_->renderer);
    s_->TrimTextCache();
}

std::optional<std::string> SceneRenderer::WritePng(const std::filesystem::path& file) const {
    if (!s_->surface) return "no picture: " + s_->error;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s_->surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::string("cannot convert the picture: ") + SDL_GetError();
    const int ok = stbi_write_png(file.string().c_str(), rgba->w, rgba->h, 4, rgba->pixels, rgba->pitch);
    SDL_FreeSurface(rgba);
    if (!ok) return "cannot write " + file.string();
    return std::nullopt;
}

std::optional<std::string> WriteSnapshot(const std::filesystem::path& file) {
    static std::unique_ptr<SceneRenderer> renderer;
    if (!renderer) renderer = std::make_unique<SceneRenderer>(Screen::width(), Screen::height());
    renderer->Resize(Screen::width(), Screen::height());
    if (!renderer->error().empty()) return renderer->error();
    renderer->Draw();
    return renderer->WritePng(file);
}

namespace {
const bool kSnapshotWriterInstalled = [] {
    Snapshot::SetWriter([](const std::filesystem::path& file) { return WriteSnapshot(file); });
    return true;
}();
}  // namespace

}  // namespace engine
