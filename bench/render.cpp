// The OpenGL renderer on Mesa's software rasteriser, headless:
//   BM_Instanced2000     2,000 visible objects of 20 meshes x 5 materials drawn by the renderer,
//                        against a raw loop issuing the same 100 instanced draws with instance data
//                        made once, timed alternately in the same benchmark. Both are timed on the
//                        calling thread's CPU clock, so the rasteriser's own threads count in
//                        neither; each frame ends with glFinish, so no work is left queued.
//   BM_MainSceneFrame    the shipped main scene at 1280 x 720, menu (0) or gameplay (1) mode, at
//                        each quality level: the wall time of a picture, its draw calls and
//                        triangles.
// Neither reads the picture back: both draw as the window does.
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/gl_context.h"
#include "engine/render/mesh.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderers.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/shaders.h"
#include "engine/ui/rect.h"
#include "game/core/statics_.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kMeshes = 20, kMaterials = 5, kObjects = 2000;

double ThreadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// Twenty distinct meshes: copies of the box and the quad, each its own mesh to the renderer. Small
// meshes keep the rasteriser's vertex work, which both sides pay alike, from hiding the cost of
// issuing the draws.
std::vector<MeshAssetPtr> Meshes() {
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Quad};
    std::vector<MeshAssetPtr> out;
    for (int i = 0; i < kMeshes; ++i) {
        auto m = std::make_shared<MeshData>(PrimitiveMesh(shapes[i % 2]));
        m->name = "mesh" + std::to_string(i);
        out.push_back(m);
    }
    return out;
}

Color Emission(int material) { return {0.05f * material, 0.02f * material, 0.0f, 1}; }

// A grid of objects under a camera looking straight down, every one of them in view.
void BuildField(World& world, const std::vector<MeshAssetPtr>& meshes) {
    GameObject* eye = world.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 60, 0});
    eye->transform().SetEulerAngles({90, 0, 0});
    eye->AddComponent<Camera>();
    for (int i = 0; i < kObjects; ++i) {
        GameObject* o = world.CreateObject("O" + std::to_string(i));
        o->transform().SetPosition({-49.0f + 2.0f * (i % 50), 0, -31.2f + 1.6f * (i / 50)});
        auto* m = o->AddComponent<MeshRenderer>();
        m->mesh = meshes[i % kMeshes];
        m->emission = Emission((i / kMeshes) % kMaterials);
        m->color = {0.3f + 0.007f * (i % 100), 0.5f, 0.6f, 1};
    }
}

GLuint Compile(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// The raw loop: one program, one vertex array per mesh, one instance buffer; per mesh x material
// pair the instance data goes up and one instanced draw is made, into a picture of the same size
// as the renderer's 3D view, then blitted to a full-size one, as the renderer does.
class RawInstancedDraws {
public:
    RawInstancedDraws(const std::vector<MeshAssetPtr>& meshes, int viewWidth, int viewHeight) : vw_(viewWidth), vh_(viewHeight) {
        // The renderer's own mesh program: the same vertex and fragment work per draw.
        program_ = glCreateProgram();
        glAttachShader(program_, Compile(GL_VERTEX_SHADER, shaders::kMeshVertex));
        glAttachShader(program_, Compile(GL_FRAGMENT_SHADER, shaders::kMeshFragment));
        glLinkProgram(program_);
        glGenBuffers(1, &instances_);
        for (const MeshAssetPtr& m : meshes) {
            Vao v;
            glGenVertexArrays(1, &v.vao);
            glGenBuffers(1, &v.vbo);
            glGenBuffers(1, &v.ibo);
            glBindVertexArray(v.vao);
            glBindBuffer(GL_ARRAY_BUFFER, v.vbo);
            glBufferData(GL_ARRAY_BUFFER, m->vertices.size() * sizeof(float), m->vertices.data(), GL_STATIC_DRAW);
            const GLsizei stride = MeshData::kFloatsPerVertex * sizeof(float);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, v.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, m->indices.size() * sizeof(uint32_t), m->indices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ARRAY_BUFFER, instances_);
            for (int c = 0; c < 4; ++c) {
                glEnableVertexAttribArray(3 + c);
                glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, 20 * sizeof(float), reinterpret_cast<void*>(c * 4 * sizeof(float)));
                glVertexAttribDivisor(3 + c, 1);
            }
            glEnableVertexAttribArray(7);
            glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, 20 * sizeof(float), reinterpret_cast<void*>(16 * sizeof(float)));
            glVertexAttribDivisor(7, 1);
            glBindVertexArray(0);
            v.indexCount = static_cast<GLsizei>(m->indices.size());
            vaos_.push_back(v);
        }
        // The same instances the field holds, grouped by pair, made once.
        batches_.resize(kMeshes * kMaterials);
        for (int i = 0; i < kObjects; ++i) {
            const glm::mat4 model = glm::translate(glm::mat4(1), glm::vec3(-49.0f + 2.0f * (i % 50), 0, -31.2f + 1.6f * (i / 50)));
            auto& b = batches_[(i % kMeshes) * kMaterials + (i / kMeshes) % kMaterials];
            b.insert(b.end(), glm::value_ptr(model), glm::value_ptr(model) + 16);
            for (float f : {0.3f + 0.007f * (i % 100), 0.5f, 0.6f, 1.0f}) b.push_back(f);
        }
        MakeTarget(view_, vw_, vh_);
        MakeTarget(final_, kWidth, kHeight);
        const glm::mat4 projection = glm::perspective(glm::radians(60.0f), float(kWidth) / kHeight, 0.3f, 1000.0f);
        const glm::mat4 look = glm::lookAt(glm::vec3(0, 60, 0), glm::vec3(0, 0, 0), glm::vec3(0, 0, 1));
        viewProj_ = projection * look;
    }

    void Frame() {
        glBindFramebuffer(GL_FRAMEBUFFER, view_.fbo);
        glViewport(0, 0, vw_, vh_);
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glUseProgram(program_);
        // The light the renderer sets for this scene: no sun, no lamps, no shadows, no fog, the ambient light.
        auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
        glUniformMatrix4fv(at("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
        const glm::mat4 identity(1);
        glUniformMatrix4fv(at("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(identity));
        glUniform3f(at("uSunDirection"), 0, -1, 0);
        glUniform3f(at("uSunColor"), 0, 0, 0);
        glUniform3f(at("uAmbient"), 0.35f, 0.37f, 0.42f);
        glUniform1i(at("uShadowMode"), 0);
        glUniform1i(at("uLightCount"), 0);
        glUniform1i(at("uFog"), 0);
        glUniform3f(at("uEye"), 0, 60, 0);
        glUniform1i(at("uHasTexture"), 0);
        const GLint emission = at("uEmission");
        for (int mesh = 0; mesh < kMeshes; ++mesh) {
            for (int material = 0; material < kMaterials; ++material) {
                const auto& b = batches_[mesh * kMaterials + material];
                const Color e = Emission(material);
                glUniform3f(emission, e.r, e.g, e.b);
                glBindBuffer(GL_ARRAY_BUFFER, instances_);
                glBufferData(GL_ARRAY_BUFFER, b.size() * sizeof(float), b.data(), GL_STREAM_DRAW);
                glBindVertexArray(vaos_[mesh].vao);
                glDrawElementsInstanced(GL_TRIANGLES, vaos_[mesh].indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.size() / 20));
            }
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, view_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, final_.fbo);
        glBlitFramebuffer(0, 0, vw_, vh_, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

private:
    struct Vao {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
    };
    static void MakeTarget(Target& t, int w, int h) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    int vw_, vh_;
    GLuint program_ = 0, instances_ = 0;
    std::vector<Vao> vaos_;
    std::vector<std::vector<float>> batches_;
    Target view_, final_;
    glm::mat4 viewProj_{1};
};

void BM_Instanced2000(benchmark::State& state) {
    if (auto err = gl::UseHeadlessContext()) {
        state.SkipWithError(err->c_str());
        return;
    }
    QualitySettings::SetQualityLevel(0);  // no shadow pass: the draws are the pairs alone
    World world;
    Screen::SetSize(kWidth, kHeight);
    const auto meshes = Meshes();
    BuildField(world, meshes);
    SceneRenderer renderer(kWidth, kHeight, SceneRenderer::Target::Window);
    renderer.Draw();  // meshes and programs made once, as after the first frame
    glFinish();
    RawInstancedDraws raw(meshes, renderer.stats().sceneWidth, renderer.stats().sceneHeight);
    raw.Frame();
    glFinish();
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        double t = ThreadSeconds();
        renderer.Draw();
        glFinish();
        ours += ThreadSeconds() - t;
        t = ThreadSeconds();
        raw.Frame();
        glFinish();
        theirs += ThreadSeconds() - t;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["renderer_ms"] = ours / n * 1e3;
    state.counters["raw_ms"] = theirs / n * 1e3;
    state.counters["ratio"] = ours / theirs;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["instances"] = renderer.stats().instances;
    QualitySettings::SetQualityLevel(1);
}
BENCHMARK(BM_Instanced2000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_MainSceneFrame(benchmark::State& state) {
    if (auto err = gl::UseHeadlessContext()) {
        state.SkipWithError(err->c_str());
        return;
    }
    const bool gameplay = state.range(0) == 1;
    statics_::ResetToLaunchValues();
    statics_::bd_mainMenuFirst = !gameplay;
    World world;
    Screen::SetSize(kWidth, kHeight);
    if (!SceneManager::LoadBuildList() || SceneManager::LoadSceneNow(1)) {
        state.SkipWithError("the main scene does not load");
        return;
    }
    world.RunFrames(180);  // past the loading panel and the start placements
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(1)));  // after the menu set the stored one
    SceneRenderer renderer(kWidth, kHeight, SceneRenderer::Target::Window);
    renderer.Draw();
    glFinish();
    for (auto _ : state) {
        renderer.Draw();
        glFinish();
    }
    const FrameStats& s = renderer.stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["ui_draw_calls"] = s.uiDrawCalls;
    state.counters["shadow_map"] = s.shadowMapSize;
    state.counters["samples"] = s.samples;
    state.SetLabel(std::string(gameplay ? "gameplay" : "menu") + ", quality " + QualitySettings::names()[state.range(1)]);
    QualitySettings::SetQualityLevel(1);
    statics_::ResetToLaunchValues();
}
BENCHMARK(BM_MainSceneFrame)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
