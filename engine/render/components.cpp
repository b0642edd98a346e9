/*
 * Works out where things lie in the world and on the screen: world boxes of meshes and lines, the
 * projection and view of cameras, and the clock of particle systems. A mesh's box starts in the
 * object's own axes and goes through TransformBounds, while a line's box is built from points
 * already in world space. Ambient light and fog are shared through RenderSettings, reset for a new
 * World and then overwritten by a LightingSettings when it is enabled. The HALLPASS_COMPONENT
 * blocks tie text names to the fields.
 */
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"

namespace engine {

Bounds TransformBounds(const glm::mat4& m, const Bounds& local) {
    // The centre moves with the matrix; each world half-extent is the sum of the absolute axis
    // contributions, which is the tight box around the eight carried corners.
    const Vector3 c = Vector3(m * glm::vec4(local.center, 1));
    const Vector3 e = local.extents();
    Vector3 half{0, 0, 0};
    // glm indexes by column first, so m[j][i] is what local axis j adds to world axis i. A unit
    // cube turned 45 degrees about y gets half[0] = 0.707 * 0.5 + 0 + 0.707 * 0.5 = 0.707, so its
    // box is 1.41 wide in x and z and still 1 high.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) half[i] += std::abs(m[j][i]) * e[j];
    return {c, half * 2.0f};
}

// --- MeshRenderer -------------------------------------------------------------------------------

const MeshData& MeshRenderer::meshData() const { return mesh ? *mesh : PrimitiveMesh(shape); }

Bounds MeshRenderer::localBounds() const {
    // `size` scales the mesh's own offset as well, but not `center`: mesh bounds centred at (0, 1,
    // 0) with size (2, 2, 2) and center (0, 0, 0) end up centred at (0, 2, 0).
    if (mesh) return {center + mesh->bounds.center * size, mesh->bounds.size * size};
    // Extents of each built-in shape at size 1; a Cylinder with size.y 0.5 is therefore 1 high.
    // Plane and Quad have no thickness, so their boxes are flat along one local axis.
    Vector3 unit{1, 1, 1};
    switch (shape) {
        case PrimitiveType::Cube:
        case PrimitiveType::Sphere: unit = {1, 1, 1}; break;
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder: unit = {1, 2, 1}; break;
        case PrimitiveType::Plane: unit = {10, 0, 10}; break;
        case PrimitiveType::Quad: unit = {1, 1, 0}; break;
    }
    return {center, unit * size};
}

Bounds MeshRenderer::bounds() const { return TransformBounds(transform().localToWorldMatrix(), localBounds()); }

HALLPASS_COMPONENT(Renderer, "Renderer") {
    type.Field("color", &Renderer::color)
        .Field("emission", &Renderer::emission)
        .Field("texture", &Renderer::texture)
        .Field("castShadows", &Renderer::castShadows);
}

HALLPASS_COMPONENT(MeshRenderer, "MeshRenderer") {
    type.Base<Renderer>()
        .Field("shape", &MeshRenderer::shape)
        .Field("mesh", &MeshRenderer::mesh)
        .Field("center", &MeshRenderer::center)
        .Field("size", &MeshRenderer::size);
}

// --- LineRenderer -------------------------------------------------------------------------------

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count)), Vector3{0, 0, 0}); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    // A bad index is logged and dropped; the list never grows here, so SetPositionCount has to
    // make room first.
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range (" +
                   std::to_string(positionCount()) + " positions) on '" + name() + "'");
        return;
    }
    positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition this logs nothing, so a zero result may be a real point or a bad index.
    if (index < 0 || index >= positionCount()) return {0, 0, 0};
    return positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (const Vector3& p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    const std::vector<Vector3> points = WorldPositions();
    // A line without points still gets a box, of no size, at the object's position; points.front()
    // below needs at least one.
    if (points.empty()) return {transform().position(), {0, 0, 0}};
    Vector3 lo = points.front(), hi = points.front();
    for (const Vector3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Padding by half the wider end covers the line's thickness whichever way it runs. A line from
    // x = 0 to x = 4 with widths 0.2 and 0.5 gets a box from -0.25 to 4.25.
    const float half = std::max(startWidth, endWidth) / 2;
    const Vector3 pad{half, half, half};
    return Bounds::MinMax(lo - pad, hi + pad);
}

HALLPASS_COMPONENT(LineRenderer, "LineRenderer") {
    type.Base<Renderer>()
        .Field("positions", &LineRenderer::positions)
        .Field("width", &LineRenderer::width)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);
}

// --- Light, Camera ------------------------------------------------------------------------------

HALLPASS_COMPONENT(Light, "Light") {
    type.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows);
}

void RenderSettings::Reset() {
    // The defaults are read from a fresh component, so they are written down in one place, the
    // initial values of LightingSettings.
    const LightingSettings defaults;
    ambientLight = defaults.ambientLight;
    fog = defaults.fog;
    fogColor = defaults.fogColor;
    fogStartDistance = defaults.fogStartDistance;
    fogEndDistance = defaults.fogEndDistance;
}

// When several are enabled, the last one wins, since each overwrites all five values.
void LightingSettings::OnEnable() {
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
}

HALLPASS_COMPONENT(LightingSettings, "LightingSettings") {
    type.Field("ambientLight", &LightingSettings::ambientLight)
        .Field("fog", &LightingSettings::fog)
        .Field("fogColor", &LightingSettings::fogColor)
        .Field("fogStartDistance", &LightingSettings::fogStartDistance)
        .Field("fogEndDistance", &LightingSettings::fogEndDistance);
}

namespace {
// Each World starts from the default ambient light and fog, as a new process would.
class RenderSettingsReset : public Subsystem {
public:
    // The constructor is the whole job. It has to run before the scene's LightingSettings is
    // enabled, or it would wipe out those values.
    RenderSettingsReset() { RenderSettings::Reset(); }
};
SubsystemRegistrar renderSettingsKind{"render settings", 0, [](World&) { return std::make_unique<RenderSettingsReset>(); }};
}  // namespace

float Camera::viewHeight() const {
    if (orthographic) return 2 * std::max(orthographicSize, 1e-3f);
    // Near 180 degrees the tangent runs off to infinity, hence the clamp. The default 60 degrees
    // gives 2 * 30 * tan(30°), about 34.6 units.
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return 2 * kTopDownDistance * std::tan(glm::radians(fov) / 2);
}

Camera* Camera::main() {
    Camera* found = nullptr;
    World::Current().ForEachObject([&](GameObject& o) {
        // Returning ends only the visit to this object, so once a camera is found the test on
        // `found` skips the remaining ones. A tagged object whose cameras are all disabled does
        // not end the search.
        if (found || !o.CompareTag("MainCamera")) return;
        for (Camera* c : o.GetComponents<Camera>()) {
            if (c->enabled()) {
                found = c;
                return;
            }
        }
    });
    return found;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // A near plane of 0, or a far plane equal to it, would divide by zero in the projection. With
    // near 0.3 and far 0.1, far becomes 0.301.
    const float n = std::max(nearClipPlane, 1e-3f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-3f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, n, f);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The camera looks along its +z with +x to its right (the game's axes are left-handed); GL's
    // eye space looks along -z, so x is mirrored into it.
    const Transform& t = transform();
    // For a camera at the origin facing +z, lookAt takes the point (1, 0, 5) to (-1, 0, -5), and
    // the mirror makes it (1, 0, -5), on the right. The mirror must stay leftmost to act in eye
    // space; it also reverses the winding of triangles.
    return glm::scale(glm::mat4(1), Vector3{-1, 1, 1}) * glm::lookAt(t.position(), t.position() + t.forward(), t.up());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, int width, int height) const {
    const glm::vec4 clip = projectionMatrix(float(width) / std::max(height, 1)) * worldToCameraMatrix() * glm::vec4(world, 1);
    // In perspective, w is the distance in front of the eye; dividing by zero or a negative one
    // would give a meaningless or flipped point. An orthographic w is 1, so there a point behind
    // the camera shows by its z alone.
    if (clip.w <= 0) return {0, 0, -1};
    const Vector3 ndc = Vector3(clip) / clip.w;
    // Maps -1..1 to the target, relying on glm's default clip depth of -1..1 for z. On 800 x 600,
    // ndc (0.5, 0, 0) becomes (600, 300, 0.5). Nothing is clamped, so x and y may fall outside the
    // target.
    return {(ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height, ndc.z * 0.5f + 0.5f};
}

HALLPASS_COMPONENT(Camera, "Camera") {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("skyColor", &Camera::skyColor)
        .Field("horizonColor", &Camera::horizonColor)
        .Field("groundColor", &Camera::groundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor);
}

// --- ParticleSystem -----------------------------------------------------------------------------

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // The clock restarts only from a stopped state; while playing_ is set, Play just lifts a pause
    // and time_ carries on.
    if (!playing_) time_ = 0;
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
}

void ParticleSystem::Update() {
    if (!isPlaying()) return;
    time_ += Time::deltaTime();
    // A looping system's time_ is not wrapped here and grows past `duration`. Stop leaves time_ as
    // it is, and the next Play zeroes it.
    if (!loop && time_ >= duration) Stop();
}

HALLPASS_COMPONENT(ParticleSystem, "ParticleSystem") {
    type.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("radius", &ParticleSystem::radius)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Op("Play", &ParticleSystem::Play)
        .Op("Stop", &ParticleSystem::Stop)
        .Op("Pause", &ParticleSystem::Pause);
}

}  // namespace engine
