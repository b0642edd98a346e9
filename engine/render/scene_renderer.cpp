/*
 * Draws the current World and its UI with OpenGL into an offscreen picture, then copies that to an
 * SDL surface or blits it to a window. A frame gathers the enabled components once, then runs each
 * camera: shadow map, clear, opaque batches, sprites, lines, particles and at last transparent
 * meshes. Screen cameras share a picture at the quality level's scale and sample count, which is
 * resolved and stretched to full size before the UI goes on top. GL objects and caches live in one
 * State, so drawing needs a successful Setup and a current context.
 */
#include "engine/render/scene_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/snapshot.h"
#include "engine/core/world.h"
#include "engine/platform/texture.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/gl_context.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderers.h"
#include "engine/render/shaders.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite_asset.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr size_t kTextCacheLimit = 400;
constexpr float kShadowDistance = 60;  // world units in front of the camera that get shadows
constexpr int kMaxLights = 4;
const Color kNoCameraColor{0.19f, 0.30f, 0.47f, 1};

Color Scale(const Color& c, const Color& by) { return {c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a}; }

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    bool Build(const char* vs, const char* fs, std::string& error) {
        GLuint v = Compile(GL_VERTEX_SHADER, vs, error), f = Compile(GL_FRAGMENT_SHADER, fs, error);
        if (!v || !f) return false;
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            error = std::string("program: ") + log;
            return false;
        }
        return true;
    }
    // Looks a uniform up once and remembers the answer, including -1 for a name the linked program
    // does not have; GL ignores a glUniform call on location -1. The locations belong to this link
    // of the program.
    GLint At(const char* name) {
        auto it = locations.find(name);
        if (it == locations.end()) it = locations.emplace(name, glGetUniformLocation(id, name)).first;
        return it->second;
    }
    void Use() const { glUseProgram(id); }
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// Copied to the graphics side as raw bytes, so its layout is tied to attributes 3 to 7 in Mesh():
// the matrix fills floats 0 to 15 and the colour starts at float 16. A new field means checking
// the stride and offsets there.
struct Instance {
    glm::mat4 model;
    Color color;
};

// One vertex of sprites, particles, lines (world space) and the UI (screen pixels, z unused).
struct FlatVertex {
    // The order must match both Setup's attribute offsets (position at float 0, uv at 3, colour at
    // 5) and the braces in PushQuad.
    float x, y, z, u, v, r, g, b, a;
};

struct GpuTexture {
    GLuint id = 0;
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0;
};

struct CachedText {
    GLuint id = 0;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
};

// An offscreen picture: colour and depth, multisampled or not.
struct Framebuffer {
    GLuint fbo = 0, color = 0, colorRbo = 0, depth = 0;
    int width = 0, height = 0, samples = 1;
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteTextures(1, &color);
        if (colorRbo) glDeleteRenderbuffers(1, &colorRbo);
        if (depth) glDeleteRenderbuffers(1, &depth);
        *this = {};
    }
    // Keeps the buffers while size and sample count stay the same, otherwise rebuilds them, so it
    // can be called each frame. A multisampled picture gets a colour renderbuffer, which has to be
    // resolved by a blit; a single-sampled one gets a texture in `color`. After a rebuild the new
    // framebuffer is left bound.
    bool Make(int w, int h, int s, bool withDepth) {
        if (fbo && w == width && h == height && s == samples) return true;
        Release();
        width = std::max(1, w);
        height = std::max(1, h);
        samples = std::max(1, s);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (samples > 1) {
            glGenRenderbuffers(1, &colorRbo);
            glBindRenderbuffer(GL_RENDERBUFFER, colorRbo);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRbo);
        } else {
            glGenTextures(1, &color);
            glBindTexture(GL_TEXTURE_2D, color);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        }
        if (withDepth) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
            else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
};

// The six planes of a view, pointing inwards (a, b, c, d with a x + b y + c z + d >= 0 inside).
struct Frustum {
    glm::vec4 planes[6];
    // Reads the planes off the combined matrix. A point is inside when x, y and z lie between -w
    // and w in clip space, and each of those six tests is the sum or difference of the w row and
    // another row. GLM stores columns, hence the transpose to reach rows. The planes are not
    // normalised, which Sees() allows because all terms of its test scale alike.
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
    }
    // Tests the box against one plane at a time; `r` is how far the box reaches along the plane's
    // normal. For the plane (1, 0, 0, 5) and a half-width of 2, a centre at x = -6 gives -6 + 5 +
    // 2 = 1 and stays, while -8 gives -1 and is rejected. A box near a corner can pass though it
    // is outside; that costs a draw and loses nothing.
    bool Sees(const Bounds& b) const {
        const Vector3 c = b.center, e = b.extents();
        for (const glm::vec4& p : planes) {
            const float r = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
            if (glm::dot(Vector3(p), c) + p.w + r < 0) return false;
        }
        return true;
    }
};

// A batch of opaque meshes: one mesh with one material.
struct BatchKey {
    // Colour is absent from the key since each instance carries its own: fifty crates in fifty
    // colours are still one draw. Emission is a uniform, so it has to split batches. `texture` is
    // an identity to compare, null for none.
    const MeshData* mesh;
    const void* texture;
    float er, eg, eb;
    bool operator<(const BatchKey& o) const {
        return std::tie(mesh, texture, er, eg, eb) < std::tie(o.mesh, o.texture, o.er, o.eg, o.eb);
    }
};

struct SceneLists {
    std::vector<const MeshRenderer*> meshes;
    std::vector<const SpriteRenderer*> sprites;
    std::vector<const LineRenderer*> lines;
    std::vector<const ParticleSystem*> particles;
    std::vector<const Light*> lights;
    const Light* sun = nullptr;
    std::vector<Camera*> cameras;
};

// Scrambles the bits so that neighbouring seeds give unrelated values. It keeps no state: the same
// seed gives the same number, which is how a particle keeps its direction from frame to frame
// without being stored.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
// Maps a seed to 0..1, both ends included. 24 bits are used because a float holds every 24-bit
// whole number exactly.
float Unit(uint32_t seed) { return (Hash(seed) & 0xFFFFFF) / float(0xFFFFFF); }

}  // namespace

// Holds what outlives a frame (GL objects, caches, the surface) and the view of the camera being
// drawn. The view fields and shadowsOn are written by RenderCamera and ShadowPass and read by the
// draw helpers, so those helpers depend on being called from RenderCamera.
struct SceneRenderer::State {
    Target target = Target::Headless;
    std::string error;
    int w = 0, h = 0;
    bool ready = false;
    bool ttf = false;
    std::map<int, TTF_Font*> fonts;
    std::unordered_map<std::string, CachedText> texts;
    std::unordered_map<const void*, GpuTexture> textures;
    std::unordered_map<const MeshData*, GpuMesh> meshes;
    uint64_t frame = 0;
    FrameStats stats;

    Program meshProgram, shadowProgram, worldProgram, screenProgram, skyProgram;
    GLuint instanceVbo = 0, flatVao = 0, flatVbo = 0, emptyVao = 0, white = 0;
    struct Batch {
        std::vector<Instance> list;
        GLuint texture = 0;
    };
    std::map<BatchKey, Batch> batches;  // the opaque draws of the camera being drawn
    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    // Cameras without a target texture draw into `scene`; `resolved` takes its samples merged to
    // one when multisampling is on; `final` has the full size and is what gets read back or
    // presented.
    Framebuffer scene, resolved, final;
    SDL_Surface* surface = nullptr;

    // The view being drawn.
    glm::mat4 view{1}, projection{1}, viewProj{1}, lightViewProj{1};
    Vector3 eye{0, 0, 0}, camRight{1, 0, 0}, camUp{0, 1, 0};
    bool shadowsOn = false;

    ~State() { Release(); }

    bool Fail(const std::string& what) {
        error = what;
        Log::Error("renderer: " + error);
        return false;
    }

    // For a window the caller's context is taken to be current already; a headless renderer asks
    // for its own on each call.
    bool MakeCurrent() {
        if (target == Target::Window) return true;
        if (auto err = gl::UseHeadlessContext()) return Fail(*err);
        return true;
    }

    bool Setup() {
        if (!MakeCurrent()) return false;
        std::string err;
        if (!meshProgram.Build(shaders::kMeshVertex, shaders::kMeshFragment, err) ||
            !shadowProgram.Build(shaders::kShadowVertex, shaders::kShadowFragment, err) ||
            !worldProgram.Build(shaders::kWorldVertex, shaders::kTexturedFragment, err) ||
            !screenProgram.Build(shaders::kScreenVertex, shaders::kTexturedFragment, err) ||
            !skyProgram.Build(shaders::kSkyVertex, shaders::kSkyFragment, err))
            return Fail(err);
        // This buffer must exist before the first Mesh() call, because each mesh's vertex array
        // records its name for the per-instance attributes.
        glGenBuffers(1, &instanceVbo);
        // The sky triangle has no vertex attributes, yet a core-profile context refuses to draw
        // without a vertex array bound.
        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &flatVao);
        glGenBuffers(1, &flatVbo);
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
        glEnableVertexAttribArray(0);
        // A FlatVertex is nine floats: position at byte 0, uv at byte 12, colour at byte 20, with
        // a stride of 36. The vertex array remembers flatVbo from this call, so later uploads to
        // that buffer need no new setup.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(5 * sizeof(float)));
        glBindVertexArray(0);
        const uint8_t px[4] = {255, 255, 255, 255};
        // One white texel stands in wherever a draw has no texture, so multiplying the texture
        // into the colour leaves the colour unchanged.
        white = Upload(px, 1, 1, true);
        ready = true;
        return true;
    }

    // The fonts and the surface need no GL and go first, even if Setup failed; fonts must be
    // closed before TTF_Quit. The GL half runs only after a complete Setup and with a current
    // context. `ready` and the cleared handles let the function be called twice.
    void Release() {
        for (auto& [size, font] : fonts) TTF_CloseFont(font);
        fonts.clear();
        if (ttf) TTF_Quit();
        ttf = false;
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
        if (!ready || !MakeCurrent()) return;
        for (auto& [k, t] : texts) glDeleteTextures(1, &t.id);
        for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
        for (auto& [k, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        texts.clear();
        textures.clear();
        meshes.clear();
        for (Program* p : {&meshProgram, &shadowProgram, &worldProgram, &screenProgram, &skyProgram}) glDeleteProgram(p->id);
        glDeleteBuffers(1, &instanceVbo);
        glDeleteBuffers(1, &flatVbo);
        glDeleteVertexArrays(1, &flatVao);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteTextures(1, &white);
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTexture);
        scene.Release();
        resolved.Release();
        final.Release();
        ready = false;
    }

    GLuint Upload(const uint8_t* rgba, int width, int height, bool linear) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return id;
    }

    // A sprite's texture on the graphics side; rows from the top, so v = 0 is its top edge.
    GLuint SpriteTexture(const SpritePixels& px) {
        // A cached texture is reused while the pixel pointer and both sizes still match. When one
        // differs, the same key now has another picture, so the old texture is deleted before the
        // new upload.
        auto it = textures.find(px.textureKey);
        if (it != textures.end() && it->second.pixels == px.rgba && it->second.width == px.textureWidth &&
            it->second.height == px.textureHeight)
            return it->second.id;
        if (it != textures.end()) {
            glDeleteTextures(1, &it->second.id);
            textures.erase(it);
        }
        if (textures.size() > 256) {
            for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
            textures.clear();
        }
        // Nearest texels: pictures of few pixels (sliced frames, icons) keep their hard edges.
        const GLuint id = Upload(px.rgba, px.textureWidth, px.textureHeight, false);
        textures[px.textureKey] = {id, px.rgba, px.textureWidth, px.textureHeight};
        return id;
    }

    // Uploads a mesh the first time it is drawn and returns the cached copy afterwards, keyed by
    // the MeshData's address. The data has to stay unchanged from then on, as it is not uploaded
    // again.
    GpuMesh& Mesh(const MeshData& m) {
        auto it = meshes.find(&m);
        if (it != meshes.end()) return it->second;
        GpuMesh g;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, m.vertices.size() * sizeof(float), m.vertices.data(), GL_STATIC_DRAW);
        const GLsizei stride = MeshData::kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, m.indices.size() * sizeof(uint32_t), m.indices.data(), GL_STATIC_DRAW);
        // Per instance: the model matrix (four columns) and the colour, from the shared buffer.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // A matrix attribute takes four vec4 slots, 3 to 6. The divisor of 1 moves these slots on
        // once per instance, where 0 would advance them per vertex.
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(3 + c);
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(c * 4 * sizeof(float)));
            glVertexAttribDivisor(3 + c, 1);
        }
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(16 * sizeof(float)));
        glVertexAttribDivisor(7, 1);
        glBindVertexArray(0);
        g.indexCount = static_cast<GLsizei>(m.indices.size());
        return meshes.emplace(&m, g).first->second;
    }

    // Draws all instances with one call, using whichever program is bound. Replacing the buffer's
    // whole storage lets the driver hand out fresh memory instead of waiting for earlier draws.
    // The shadow pass comes through here too, so its draws count in the stats: 50 cubes of 12
    // triangles add 1 call, 50 instances and 600 triangles.
    void DrawInstances(const MeshData& m, const std::vector<Instance>& list) {
        if (list.empty()) return;
        GpuMesh& g = Mesh(m);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, list.size() * sizeof(Instance), list.data(), GL_STREAM_DRAW);
        glBindVertexArray(g.vao);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(list.size()));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(list.size());
        stats.triangles += static_cast<long>(m.triangleCount() * list.size());
    }

    // A vertex is stretched by the size, moved by the centre, then carried by the object. With
    // size 4 and centre 1, x = 0.5 becomes 0.5 * 4 + 1 = 3 in the object's axes. The renderer's
    // bounds have to follow the same order, or culling would drop visible meshes.
    static glm::mat4 ModelOf(const MeshRenderer& r) {
        return glm::scale(glm::translate(r.transform().localToWorldMatrix(), r.center), r.size);
    }

    // --- the scene -------------------------------------------------------------------------------

    SceneLists Collect() {
        SceneLists s;
        World::Current().ForEachObject([&](GameObject& o) {
            for (const auto& c : o.components()) {
                Component* comp = c.get();
                if (!comp->isActiveAndEnabled()) continue;
                if (auto* m = dynamic_cast<const MeshRenderer*>(comp)) s.meshes.push_back(m);
                else if (auto* sp = dynamic_cast<const SpriteRenderer*>(comp)) s.sprites.push_back(sp);
                else if (auto* l = dynamic_cast<const LineRenderer*>(comp)) s.lines.push_back(l);
                else if (auto* p = dynamic_cast<const ParticleSystem*>(comp)) s.particles.push_back(p);
                else if (auto* li = dynamic_cast<const Light*>(comp)) {
                    if (li->type == LightType::Directional) {
                        // The first enabled directional light in scene order is the sun; further
                        // ones are ignored, and so are area lights.
                        if (!s.sun) s.sun = li;
                    } else if (li->type != LightType::Area) {
                        s.lights.push_back(li);
                    }
                } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
                    s.cameras.push_back(cam);
                }
            }
        });
        // Render-texture cameras first, then the screen's; each group by depth, ties in scene order.
        std::stable_sort(s.cameras.begin(), s.cameras.end(), [](const Camera* a, const Camera* b) {
            const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
            if (ta != tb) return ta;
            return a->depth < b->depth;
        });
        return s;
    }

    void EnsureShadowMap(int size) {
        if (size == shadowSize && shadowTexture) return;
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
        if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a shadow lookup returns whether the given depth is no farther than
        // the stored one, and linear filtering blends neighbouring results, which softens the edge
        // a little.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowSize = size;
    }

    // The sun's shadow map over the part of the world in front of `camera`.
    void ShadowPass(const Camera& camera, const SceneLists& s) {
        const int size = QualitySettings::shadowMapSize();
        shadowsOn = size > 0 && s.sun && s.sun->shadows && s.sun->intensity > 0;
        if (!shadowsOn) return;
        EnsureShadowMap(size);
        const Vector3 dir = glm::normalize(s.sun->transform().forward());
        // The map covers a box around a point half the reach ahead. With a far plane of 1000 the
        // reach is 60, the centre lies 30 units in front, the radius is 45, the light's eye sits
        // 90 units back and the box is 180 deep. A longer reach would spread the same texels
        // thinner.
        const float reach = std::min(camera.farClipPlane, kShadowDistance);
        const Vector3 centre = camera.transform().position() + camera.transform().forward() * (reach * 0.5f);
        const float radius = reach * 0.75f;
        // lookAt breaks down when the up vector is parallel to the view direction, so a sun
        // pointing almost straight down or up uses z instead.
        const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
        const glm::mat4 lightView = glm::lookAt(centre - dir * (radius * 2), centre, up);
        lightViewProj = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 4) * lightView;
        const Frustum box(lightViewProj);
        std::map<const MeshData*, std::vector<Instance>> casters;
        for (const MeshRenderer* m : s.meshes) {
            // Transparent meshes cast no shadow. Culling is against the light's box, not the
            // camera's view, since something out of sight can still throw its shadow into the
            // picture.
            if (!m->castShadows || m->color.a < 1 || !camera.Shows(m->gameObject().layer()) || !box.Sees(m->bounds())) continue;
            casters[&m->meshData()].push_back({ModelOf(*m), m->color});
        }
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, size, size);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes stored depths slightly away from the light, so a lit surface does not shadow
        // itself through rounding. It is switched off again before the camera's own draws.
        glPolygonOffset(1.5f, 2.0f);
        shadowProgram.Use();
        glUniformMatrix4fv(shadowProgram.At("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
        for (auto& [mesh, list] : casters) DrawInstances(*mesh, list);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Binds the mesh program and sends what is the same for all meshes of this camera. It reads
    // viewProj, eye, lightViewProj and shadowsOn, so it has to come after ShadowPass.
    void SetMeshUniforms(const Camera& camera, const SceneLists& s) {
        Program& p = meshProgram;
        p.Use();
        glUniformMatrix4fv(p.At("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(p.At("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
        Vector3 sunDir{0, -1, 0}, sunColor{0, 0, 0};
        if (s.sun) {
            sunDir = glm::normalize(s.sun->transform().forward());
            sunColor = Vector3(s.sun->color.r, s.sun->color.g, s.sun->color.b) * std::max(s.sun->intensity, 0.0f);
        }
        glUniform3fv(p.At("uSunDirection"), 1, glm::value_ptr(sunDir));
        glUniform3fv(p.At("uSunColor"), 1, glm::value_ptr(sunColor));
        const Color& amb = RenderSettings::ambientLight;
        glUniform3f(p.At("uAmbient"), amb.r, amb.g, amb.b);
        glUniform1i(p.At("uShadowMode"), shadowsOn ? (QualitySettings::softShadows() ? 2 : 1) : 0);
        glUniform1f(p.At("uShadowTexel"), shadowSize > 0 ? 1.0f / shadowSize : 0);
        glUniform1i(p.At("uTexture"), 0);
        glUniform1i(p.At("uShadowMap"), 1);
        glActiveTexture(GL_TEXTURE1);
        // The shadow map sits on unit 1. Unit 0 is made active again at once, because the material
        // and sprite binds that follow assume it.
        glBindTexture(GL_TEXTURE_2D, shadowsOn ? shadowTexture : 0);
        glActiveTexture(GL_TEXTURE0);
        // The strongest point and spot lights near the camera.
        std::vector<const Light*> near = s.lights;
        // Ranks a light by strength times range, fading with distance: intensity 2 and range 10 at
        // 4 units gives 20 / 5 = 4, ahead of intensity 1 and range 30 at 9 units with 30 / 10 = 3.
        // The added 1 avoids a division by zero at the eye.
        auto weight = [&](const Light* l) {
            const float d = glm::length(l->transform().position() - eye);
            return l->intensity * l->range / (1 + d);
        };
        std::sort(near.begin(), near.end(), [&](const Light* a, const Light* b) { return weight(a) > weight(b); });
        // Lights on layers this camera does not show are dropped before the count is cut to
        // kMaxLights, so they take no slot.
        near.erase(std::remove_if(near.begin(), near.end(), [&](const Light* l) { return !camera.Shows(l->gameObject().layer()); }),
                   near.end());
        const int count = std::min<int>(kMaxLights, static_cast<int>(near.size()));
        glm::vec4 pos[kMaxLights], col[kMaxLights], axis[kMaxLights];
        for (int i = 0; i < count; ++i) {
            const Light* l = near[i];
            pos[i] = glm::vec4(l->transform().position(), std::max(l->range, 1e-3f));
            // A spot light sends the cosine of half its angle: 60 degrees gives cos 30, about
            // 0.87. A point light sends -2, lower than any cosine, so no direction falls outside
            // its cone.
            const float cone = l->type == LightType::Spot ? std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f)) / 2) : -2;
            col[i] = glm::vec4(l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, cone);
            axis[i] = glm::vec4(glm::normalize(l->transform().forward()), 0);
        }
        glUniform1i(p.At("uLightCount"), count);
        if (count > 0) {
            glUniform4fv(p.At("uLightPosition"), count, glm::value_ptr(pos[0]));
            glUniform4fv(p.At("uLightColor"), count, glm::value_ptr(col[0]));
            glUniform4fv(p.At("uLightAxis"), count, glm::value_ptr(axis[0]));
        }
        glUniform3fv(p.At("uEye"), 1, glm::value_ptr(eye));
        glUniform1i(p.At("uFog"), RenderSettings::fog ? 1 : 0);
        const Color& fc = RenderSettings::fogColor;
        glUniform3f(p.At("uFogColor"), fc.r, fc.g, fc.b);
        glUniform2f(p.At("uFogRange"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    }

    void SetMaterial(const void* textureKey, GLuint texture, const Color& emission) {
        glUniform1i(meshProgram.At("uHasTexture"), texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture ? texture : white);
        glUniform3f(meshProgram.At("uEmission"), emission.r, emission.g, emission.b);
    }

    // `key` identifies the picture for batching. A renderer without a texture, or whose pixels are
    // not to be had, gives a null key and texture 0, and is drawn untextured.
    GLuint TextureOf(const Renderer& r, const void*& key) {
        key = nullptr;
        SpritePixels px;
        if (!r.texture || !PixelsOf(*r.texture, px)) return 0;
        key = px.textureKey;
        return SpriteTexture(px);
    }

    // Draws loose triangles with the bound program and blend state. It does not count the draw
    // call, so the callers do.
    void DrawFlat(const std::vector<FlatVertex>& v, GLuint texture) {
        if (v.empty()) return;
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
        glBufferData(GL_ARRAY_BUFFER, v.size() * sizeof(FlatVertex), v.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, texture ? texture : white);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    }

    // Corners must go round the rim, since the triangles 0-1-2 and 0-2-3 share the diagonal 0-2; a
    // crossed order would not fill the quad.
    static void PushQuad(std::vector<FlatVertex>& out, const Vector3 (&p)[4], const float (&uv)[4][2], const Color& c) {
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int i : order) out.push_back({p[i].x, p[i].y, p[i].z, uv[i][0], uv[i][1], c.r, c.g, c.b, c.a});
    }

    void DrawSprites(const Camera& camera, const Frustum& view, const SceneLists& s) {
        std::vector<const SpriteRenderer*> list;
        for (const SpriteRenderer* r : s.sprites)
            if (r->sprite && camera.Shows(r->gameObject().layer()) && view.Sees(r->bounds())) list.push_back(r);
            else if (r->sprite) ++stats.culled;
        std::stable_sort(list.begin(), list.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
        std::vector<FlatVertex> batch;
        GLuint current = 0;
        // Sends off the sprites gathered so far. A change of texture forces this, so neighbours in
        // the sort order that share a texture cost one draw. Sorting order comes before batching
        // because later sprites blend over earlier ones.
        auto flush = [&] {
            if (batch.empty()) return;
            DrawFlat(batch, current);
            ++stats.drawCalls;
            batch.clear();
        };
        for (const SpriteRenderer* r : list) {
            SpritePixels px;
            if (!PixelsOf(*r->sprite, px)) continue;
            const GLuint t = SpriteTexture(px);
            if (t != current) {
                flush();
                current = t;
            }
            const Bounds b = r->localBounds();
            const glm::mat4 toWorld = r->transform().localToWorldMatrix();
            const Vector3 lo = b.min(), hi = b.max();
            const Vector3 corners[4] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
            Vector3 p[4];
            for (int i = 0; i < 4; ++i) p[i] = Vector3(toWorld * glm::vec4(corners[i], 1));
            float u0 = px.rect.xMin() / px.textureWidth, u1 = px.rect.xMax() / px.textureWidth;
            // The sprite's rectangle counts y up from the bottom while texture rows start at the
            // top. For a 64-pixel texture, a rectangle from y = 0 to 16 gives vBottom = 1 and vTop
            // = 0.75.
            float vBottom = 1 - px.rect.yMin() / px.textureHeight, vTop = 1 - px.rect.yMax() / px.textureHeight;
            if (r->flipX) std::swap(u0, u1);
            if (r->flipY) std::swap(vBottom, vTop);
            const float uv[4][2] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
            PushQuad(batch, p, uv, r->color);
        }
        flush();
    }

    void DrawParticles(const Camera& camera, const Frustum& view, const SceneLists& s) {
        std::vector<FlatVertex> batch;
        const int budget = QualitySettings::particleBudget();
        for (const ParticleSystem* ps : s.particles) {
            if (!ps->isPlaying() || !camera.Shows(ps->gameObject().layer())) continue;
            const Vector3 origin = ps->transform().position();
            if (!view.Sees({origin, Vector3(ps->radius * 2.5f)})) {
                ++stats.culled;
                continue;
            }
            const int count = std::min(ps->maxParticles, budget);
            const float size = std::max(ps->radius * 0.12f, 0.02f);
            for (int i = 0; i < count; ++i) {
                // Each particle flies out along its own direction and starts again when it is spent.
                const uint32_t seed = static_cast<uint32_t>(i) * 3 + 1;
                // Position is a pure function of time, with nothing stored per particle. One
                // flight lasts 1 / 0.8 = 1.25 seconds. At time 1 with a phase of 0.5, the sum 1.3
                // wraps to 0.3: 30% of the way out, with 70% of the alpha left.
                const float life = std::fmod(ps->time() * 0.8f + Unit(seed), 1.0f);
                // An even height and an even angle spread directions evenly over the sphere;
                // picking two even angles would crowd the poles.
                const float a = Unit(seed + 1) * 6.2831853f, z = Unit(seed + 2) * 2 - 1;
                const float r = std::sqrt(std::max(0.0f, 1 - z * z));
                const Vector3 p = origin + Vector3(r * std::cos(a), z, r * std::sin(a)) * (ps->radius * life);
                Color c = ps->startColor;
                c.a *= 1 - life;
                const Vector3 dx = camRight * size, dy = camUp * size;
                const Vector3 corners[4] = {p - dx - dy, p - dx + dy, p + dx + dy, p + dx - dy};
                const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
                PushQuad(batch, corners, uv, c);
            }
        }
        if (!batch.empty()) {
            DrawFlat(batch, 0);
            ++stats.drawCalls;
        }
    }

    void DrawLines(const Camera& camera, const Frustum& view, const SceneLists& s) {
        std::vector<FlatVertex> batch;
        for (const LineRenderer* l : s.lines) {
            if (!camera.Shows(l->gameObject().layer())) continue;
            if (!view.Sees(l->bounds())) {
                ++stats.culled;
                continue;
            }
            std::vector<Vector3> pts = l->WorldPositions();
            if (pts.size() < 2) continue;
            // The closing segment is added before measuring, so the width also runs along it.
            if (l->loop) pts.push_back(pts.front());
            float total = 0;
            for (size_t i = 0; i + 1 < pts.size(); ++i) total += glm::length(pts[i + 1] - pts[i]);
            float along = 0;
            auto halfAt = [&](float d) {
                // Width goes by distance, not by point number: from 0.1 to 0.3 over a length of
                // 10, distance 5 gives a width of 0.2 and a half of 0.1. The total is 0 when all
                // points coincide.
                const float t = total > 0 ? d / total : 0;
                return (l->startWidth + (l->endWidth - l->startWidth) * t) / 2;
            };
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                const Vector3 a = pts[i], b = pts[i + 1];
                const float len = glm::length(b - a);
                if (len < 1e-5f) continue;
                // The ribbon faces the camera: its side is across both the line and the view.
                Vector3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
                // The cross product vanishes when the segment points straight at the eye. The
                // camera's right then stands in, as normalising a zero vector would give NaN.
                side = glm::length(side) > 1e-6f ? glm::normalize(side) : camRight;
                const float ha = halfAt(along), hb = halfAt(along + len);
                along += len;
                const Vector3 q[4] = {a - side * ha, a + side * ha, b + side * hb, b - side * hb};
                const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                PushQuad(batch, q, uv, l->color);
            }
        }
        if (!batch.empty()) {
            DrawFlat(batch, 0);
            ++stats.drawCalls;
        }
    }

    void DrawSky(const Camera& camera) {
        skyProgram.Use();
        const glm::mat4 inverse = glm::inverse(viewProj);
        glUniformMatrix4fv(skyProgram.At("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
        glUniform3f(skyProgram.At("uSky"), camera.skyColor.r, camera.skyColor.g, camera.skyColor.b);
        glUniform3f(skyProgram.At("uHorizon"), camera.horizonColor.r, camera.horizonColor.g, camera.horizonColor.b);
        glUniform3f(skyProgram.At("uGround"), camera.groundColor.r, camera.groundColor.g, camera.groundColor.b);
        // The sky is a background: it neither tests nor writes depth, so whatever follows covers
        // it. The depth mask is restored here, the depth test by RenderCamera.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
    }

    // One camera into `fbo` (a target of width x height pixels).
    void RenderCamera(Camera& camera, const SceneLists& s, GLuint fbo, int width, int height) {
        // The rect holds fractions of the target. The size is cut to what is left beyond the
        // corner: at 800 pixels, x = 0.75 and a width of 0.5 give a start of 600 and a width of
        // 200, not 400. At least one pixel remains, which keeps the aspect ratio finite.
        const Vector4 r = camera.rect;
        const int vx = static_cast<int>(std::lround(std::clamp(r.x, 0.0f, 1.0f) * width));
        const int vy = static_cast<int>(std::lround(std::clamp(r.y, 0.0f, 1.0f) * height));
        const int vw = std::max(1, static_cast<int>(std::lround(std::clamp(r.z, 0.0f, 1.0f - std::clamp(r.x, 0.0f, 1.0f)) * width)));
        const int vh = std::max(1, static_cast<int>(std::lround(std::clamp(r.w, 0.0f, 1.0f - std::clamp(r.y, 0.0f, 1.0f)) * height)));
        eye = camera.transform().position();
        view = camera.worldToCameraMatrix();
        projection = camera.projectionMatrix(float(vw) / vh);
        viewProj = projection * view;
        camRight = camera.transform().right();
        camUp = camera.transform().up();
        // With shadows on, this binds its own framebuffer and viewport and turns the scissor off,
        // so the camera's target is set up after it.
        ShadowPass(camera, s);

        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(vx, vy, vw, vh);
        // The viewport does not limit glClear, the scissor does; without it a camera covering part
        // of the target would wipe the others' pictures.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        glDepthMask(GL_TRUE);
        switch (camera.clearFlags) {
            case CameraClearFlags::SolidColor: {
                const Color& c = camera.backgroundColor;
                glClearColor(c.r, c.g, c.b, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            case CameraClearFlags::Skybox:
                glClear(GL_DEPTH_BUFFER_BIT);
                DrawSky(camera);
                break;
            case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
            case CameraClearFlags::Nothing: break;
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);  // meshes are seen from both sides (planes, quads, open models)
        const Frustum frustum(viewProj);

        // Opaque meshes, one instanced draw per mesh and material; transparent ones set aside.
        // Kept from frame to frame with their storage, so a steady scene allocates nothing here;
        // a pair that drew nothing last time is let go.
        for (auto it = batches.begin(); it != batches.end();) {
            if (it->second.list.empty()) {
                it = batches.erase(it);
            } else {
                it->second.list.clear();
                ++it;
            }
        }
        std::vector<std::pair<float, const MeshRenderer*>> transparent;
        for (const MeshRenderer* m : s.meshes) {
            if (!camera.Shows(m->gameObject().layer())) continue;
            const Bounds b = m->bounds();
            if (!frustum.Sees(b)) {
                ++stats.culled;
                continue;
            }
            if (m->color.a < 1) {
                transparent.emplace_back(glm::length(b.center - eye), m);
                continue;
            }
            const void* key = nullptr;
            const GLuint tex = TextureOf(*m, key);
            const BatchKey k{&m->meshData(), key, m->emission.r, m->emission.g, m->emission.b};
            Batch& batch = batches[k];
            batch.list.push_back({ModelOf(*m), m->color});
            batch.texture = tex;
        }
        SetMeshUniforms(camera, s);
        glDisable(GL_BLEND);
        for (auto& [k, batch] : batches) {
            if (batch.list.empty()) continue;
            const std::vector<Instance>& list = batch.list;
            SetMaterial(k.texture, batch.texture, {k.er, k.eg, k.eb, 1});
            DrawInstances(*k.mesh, list);
        }

        glEnable(GL_BLEND);
        // Alpha has its own factors so that covered pixels stay opaque: a source alpha of 0.5 over
        // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // From here on draws are tested against the opaque depth but do not write it, so one
        // translucent surface cannot hide another drawn after it.
        glDepthMask(GL_FALSE);
        worldProgram.Use();
        glUniformMatrix4fv(worldProgram.At("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform1i(worldProgram.At("uTexture"), 0);
        DrawSprites(camera, frustum, s);
        DrawLines(camera, frustum, s);
        DrawParticles(camera, frustum, s);

        // Transparent meshes, farthest first.
        std::stable_sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // The flat draws left worldProgram bound, and glUniform calls write to the bound program,
        // so the mesh program has to be bound again before SetMaterial.
        SetMeshUniforms(camera, s);
        for (const auto& [d, m] : transparent) {
            const void* key = nullptr;
            SetMaterial(key, TextureOf(*m, key), m->emission);
            // One draw per mesh, as batching would break the order from far to near.
            DrawInstances(m->meshData(), {{ModelOf(*m), m->color}});
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
    }

    // Brings the graphics objects into line with the wanted size, rebuilding all three when it
    // differs. They are stored on the texture, whose destructor deletes them, not in State.
    // glWidth and glHeight record the real size, which ReadPixels relies on.
    void EnsureTarget(RenderTexture& rt) {
        if (rt.glFramebuffer && rt.glWidth == rt.width() && rt.glHeight == rt.height()) return;
        if (rt.glFramebuffer) {
            glDeleteTextures(1, &rt.glTexture);
            glDeleteRenderbuffers(1, &rt.glDepth);
            glDeleteFramebuffers(1, &rt.glFramebuffer);
        }
        rt.glWidth = rt.width();
        rt.glHeight = rt.height();
        rt.glTexture = Upload(nullptr, rt.glWidth, rt.glHeight, true);
        glGenRenderbuffers(1, &rt.glDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, rt.glDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt.glWidth, rt.glHeight);
        glGenFramebuffers(1, &rt.glFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, rt.glFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.glTexture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt.glDepth);
    }

    void DrawScene() {
        const SceneLists s = Collect();
        const float scale = QualitySettings::renderScale();
        const int sw = std::max(1, static_cast<int>(std::lround(w * scale))), sh = std::max(1, static_cast<int>(std::lround(h * scale)));
        int samples = std::max(1, QualitySettings::antiAliasing());
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // The quality level may ask for more samples than the driver supports, and GL would reject
        // such storage.
        samples = std::min(samples, std::max(1, maxSamples));
        scene.Make(sw, sh, samples, true);
        if (samples > 1) resolved.Make(sw, sh, 1, false);
        final.Make(w, h, 1, false);

        glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
        glViewport(0, 0, sw, sh);
        // This colour remains wherever no screen camera clears or draws, and fills the whole
        // picture when the scene has no camera.
        glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (Camera* c : s.cameras) {
            if (RenderTexture* rt = c->targetTexture.get()) {
                EnsureTarget(*rt);
                RenderCamera(*c, s, rt->glFramebuffer, rt->glWidth, rt->glHeight);
                rt->MarkDrawn();
            } else {
                RenderCamera(*c, s, scene.fbo, sw, sh);
            }
        }
        // Multisampled pictures resolve at their own size; the render scale is undone on the way
        // to the full-size picture the UI is drawn over.
        GLuint from = scene.fbo;
        // glBlitFramebuffer cannot resolve samples and change the size in one call, which is why
        // there are two blits with `resolved` between them.
        if (samples > 1) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo);
            glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            from = resolved.fbo;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, final.fbo);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, sw == w && sh == h ? GL_NEAREST : GL_LINEAR);

        GLint readSamples = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
        glGetIntegerv(GL_SAMPLES, &readSamples);
        stats.samples = std::max(1, readSamples);
        stats.sceneWidth = sw;
        stats.sceneHeight = sh;
        stats.shadowMapSize = 0;
        if (shadowTexture && QualitySettings::shadowMapSize() > 0) {
            glBindTexture(GL_TEXTURE_2D, shadowTexture);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &stats.shadowMapSize);
        }
    }

#include "engine/render/ui_pass.inc"
};

// A failed start does not throw: the reason stays in error(), no surface is made, and Draw and
// Clear return at once because `ready` is false. A font library that does not start is only
// logged, and the renderer goes on.
SceneRenderer::SceneRenderer(int width, int height, Target target) : s_(std::make_unique<State>()) {
    s_->target = target;
    s_->w = std::max(1, width);
    s_->h = std::max(1, height);
    if (TTF_Init() == 0) {
        s_->ttf = true;
    } else {
        Log::Error(std::string("renderer: the font library did not start: ") + TTF_GetError());
    }
    if (s_->Setup()) s_->surface = SDL_CreateRGBSurfaceWithFormat(0, s_->w, s_->h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// Defined here, where State is complete, because unique_ptr has to see the whole type to delete
// it.
SceneRenderer::~SceneRenderer() = default;

const std::string& SceneRenderer::error() const { return s_->error; }
int SceneRenderer::width() const { return s_->w; }
int SceneRenderer::height() const { return s_->h; }
SDL_Surface* SceneRenderer::surface() const { return s_->surface; }
const FrameStats& SceneRenderer::stats() const { return s_->stats; }

// Only the surface is remade here; the GL pictures follow on the next Draw or Clear, when Make
// sees the new size. An unchanged size keeps the current picture. After a real resize, a pointer
// taken earlier from surface() is dead.
void SceneRenderer::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == s_->w && height == s_->h) return;
    s_->w = width;
    s_->h = height;
    if (s_->surface) SDL_FreeSurface(s_->surface);
    s_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

namespace {
// Copies a framebuffer into a 32-bit surface. The surface's pitch may be wider than `w` pixels, so
// GL is told the row length, which is put back to 0 for other reads such as
// RenderTexture::ReadPixels.
void ReadBack(GLuint fbo, SDL_Surface* surface, int w, int h) {
    if (!surface) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, surface->pitch / 4);
    // GL_BGRA with reversed bytes is ARGB8888 in memory; rows come bottom first.
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, surface->pixels);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    auto* p = static_cast<uint8_t*>(surface->pixels);
    std::vector<uint8_t> row(surface->pitch);
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = p + y * surface->pitch;
        uint8_t* b = p + (h - 1 - y) * surface->pitch;
        std::copy(a, a + surface->pitch, row.data());
        std::copy(b, b + surface->pitch, a);
        std::copy(row.begin(), row.end(), b);
    }
}
}  // namespace

void SceneRenderer::Clear() {
    if (!s_->ready || !s_->MakeCurrent()) return;
    s_->final.Make(s_->w, s_->h, 1, false);
    glBindFramebuffer(GL_FRAMEBUFFER, s_->final.fbo);
    glViewport(0, 0, s_->w, s_->h);
    glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (s_->target == Target::Headless) ReadBack(s_->final.fbo, s_->surface, s_->w, s_->h);
}

void SceneRenderer::Draw() {
    // Collect needs a current World, so without one nothing is drawn and the last picture stays.
    if (!s_->ready || !World::TryCurrent() || !s_->MakeCurrent()) return;
    ++s_->frame;
    s_->stats = {};
    s_->DrawScene();
    // The UI goes over `final` after the scene has been blitted there, and the read-back has to
    // wait for both.
    s_->DrawUI();
    s_->TrimTextCache();
    if (s_->target == Target::Headless) ReadBack(s_->final.fbo, s_->surface, s_->w, s_->h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Stretches the last finished picture over the window without drawing it again, so it can be
// repeated while nothing changes. It does nothing until Draw or Clear has made `final`. Swapping
// the window's buffers is left to the caller.
void SceneRenderer::PresentToWindow(int windowWidth, int windowHeight) {
    if (!s_->ready || !s_->final.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s_->final.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, s_->w, s_->h, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads the surface, which Draw and Clear fill for a headless target only. Rows count from the
// top, and a point outside the picture gives all zeros. The pixel 0xFF3366CC splits into {0x33,
// 0x66, 0xCC, 0xFF}.
std::array<uint8_t, 4> SceneRenderer::PixelAt(int x, int y) const {
    const SDL_Surface* s = s_->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    return {uint8_t((p >> 16) & 0xFF), uint8_t((p >> 8) & 0xFF), uint8_t(p & 0xFF), uint8_t(p >> 24)};
}

std::optional<std::string> SceneRenderer::WritePng(const std::filesystem::path& file) const {
    if (!s_->surface) return "no picture: " + s_->error;
    // stb wants the bytes in memory as R, G, B, A, while the surface holds each pixel as one ARGB
    // number.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s_->surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::string("cannot convert the picture: ") + SDL_GetError();
    const int ok = stbi_write_png(file.string().c_str(), rgba->w, rgba->h, 4, rgba->pixels, rgba->pitch);
    SDL_FreeSurface(rgba);
    if (!ok) return "cannot write " + file.string();
    return std::nullopt;
}

std::optional<std::string> WriteSnapshot(const std::filesystem::path& file) {
    // Made on the first snapshot and kept, so later ones reuse its caches. One that failed to
    // start is kept as well and returns the same error on each call.
    static std::unique_ptr<SceneRenderer> renderer;
    if (!renderer) renderer = std::make_unique<SceneRenderer>(Screen::width(), Screen::height());
    if (!renderer->error().empty()) return renderer->error();
    renderer->Resize(Screen::width(), Screen::height());
    renderer->Draw();
    return renderer->WritePng(file);
}

namespace {
// The initialiser's side effect installs the writer during static initialisation, so the snapshot
// code in core can reach the renderer without depending on it.
const bool kSnapshotWriterInstalled = [] {
    Snapshot::SetWriter([](const std::filesystem::path& file) { return WriteSnapshot(file); });
    return true;
}();
}  // namespace

}  // namespace engine
