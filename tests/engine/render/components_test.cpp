// Renderer bounds, the main camera, lines and particle effects.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"

namespace engine {
namespace {

// Compares by component with a small tolerance, since rotated bounds pass through sines and
// cosines. A mismatch is reported with `what` and the test goes on.
void ExpectVec(const Vector3& got, const Vector3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

// Bounds are boxes along the world's axes, so turning an object changes their size. The expected
// values also fix the unscaled sizes: a capsule or cylinder is 1 x 2 x 1, a plane 10 x 0 x 10 and
// a quad 1 x 1 x 0.
TEST(RendererBoundsTest, ShapesCarriedByTheTransform) {
    World world;
    struct Case {
        const char* what;
        PrimitiveType shape;
        Vector3 position, euler, scale;
        Vector3 center, size;
    };
    // A unit square turned by 45 degrees spans its diagonal along x and z: 2 * (0.5 * cos 45 + 0.5
    // * sin 45) = 1.414.
    const float r2 = std::sqrt(2.0f);
    const Case cases[] = {
        {"unit cube", PrimitiveType::Cube, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
        {"moved, stretched cube", PrimitiveType::Cube, {3, 1, -2}, {0, 0, 0}, {2, 4, 6}, {3, 1, -2}, {2, 4, 6}},
        {"cube turned 45 about y", PrimitiveType::Cube, {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0}, {r2, 1, r2}},
        {"capsule", PrimitiveType::Capsule, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 1}},
        {"cylinder on its side", PrimitiveType::Cylinder, {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {0, 0, 0}, {2, 1, 1}},
        {"plane", PrimitiveType::Plane, {0, 0, 0}, {0, 0, 0}, {2, 1, 2}, {0, 0, 0}, {20, 0, 20}},
        {"quad", PrimitiveType::Quad, {0, 0, 5}, {0, 0, 0}, {3, 3, 3}, {0, 0, 5}, {3, 3, 0}},
    };
    // The objects pile up in one world, which does no harm because the bounds are asked of one
    // renderer at a time.
    for (const Case& c : cases) {
        GameObject* o = world.CreateObject(c.what);
        o->transform().SetPosition(c.position);
        o->transform().SetEulerAngles(c.euler);
        o->transform().SetLocalScale(c.scale);
        auto* m = o->AddComponent<MeshRenderer>();
        m->shape = c.shape;
        const Bounds b = m->bounds();
        ExpectVec(b.center, c.center, std::string(c.what) + " centre");
        ExpectVec(b.size, c.size, std::string(c.what) + " size");
    }
}

// The parent's scale acts on both the child's offset and its size: the centre is 10 + 2 * 1 = 12
// along x, and a size of {1, 0.5, 1} doubles to {2, 1, 2}.
TEST(RendererBoundsTest, ChildOfAScaledParent) {
    World world;
    GameObject* parent = world.CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = world.CreateObject("Child", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    auto* m = child->AddComponent<MeshRenderer>();
    m->size = {1, 0.5f, 1};
    const Bounds b = m->bounds();
    ExpectVec(b.center, {12, 0, 0}, "centre");
    ExpectVec(b.size, {2, 1, 2}, "size");
}

TEST(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
    World world;
    // Makes an object with the given tag and a camera that starts enabled and active. The order of
    // the calls matters, since creation order decides which camera comes first.
    auto make = [&](const char* name, const char* tag) {
        GameObject* o = world.CreateObject(name);
        o->SetTag(tag);
        return o->AddComponent<Camera>();
    };
    EXPECT_EQ(Camera::main(), nullptr);
    make("Untagged", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    // This camera and the next each miss one condition: the first is disabled, the second sits on
    // an inactive object. Both carry the right tag, so the tag alone must not be enough.
    Camera* off = make("Disabled", "MainCamera");
    off->SetEnabled(false);
    Camera* asleep = make("Inactive", "MainCamera");
    asleep->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = make("First", "MainCamera");
    make("Second", "MainCamera");
    EXPECT_EQ(Camera::main(), first);
    // The choice is made anew on each call, so the second camera takes over as soon as the first
    // one's object goes inactive.
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main()->name(), "Second");
    // This camera was created before "First" and "Second", so once enabled it wins. Creation order
    // counts, not the order of enabling.
    off->SetEnabled(true);
    EXPECT_EQ(Camera::main(), off);
}

TEST(CameraTest, ViewFollowsFieldOfViewAndOrthographicSize) {
    World world;
    // The camera is never moved from its starting place, so the expected height rests on the
    // constant distance and not on the camera's position.
    Camera* c = world.CreateObject("Cam")->AddComponent<Camera>();
    c->fieldOfView = 90;
    // The height is 2 * distance * tan(angle / 2). At 90 degrees the tangent is 1, which leaves
    // twice the distance.
    EXPECT_NEAR(c->viewHeight(), 2 * Camera::kTopDownDistance, 1e-3);
    c->fieldOfView = 35;
    const float narrow = c->viewHeight();
    c->fieldOfView = 100;
    EXPECT_GT(c->viewHeight(), narrow);
    c->orthographic = true;
    c->orthographicSize = 7;
    // The orthographic size is half the height, so 7 gives 14, and the field of view of 100 set
    // above no longer counts.
    EXPECT_FLOAT_EQ(c->viewHeight(), 14);
}

TEST(LineRendererTest, PositionsInWorldOrObjectSpace) {
    World world;
    GameObject* o = world.CreateObject("Laser");
    o->transform().SetPosition({1, 2, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 5, 0});
    EXPECT_EQ(line->positionCount(), 2);
    // Points added by raising the count start at zero; only point 1 has been set.
    ExpectVec(line->GetPosition(0), {0, 0, 0}, "new point");
    ExpectVec(line->WorldPositions()[1], {0, 5, 0}, "world space");
    line->useWorldSpace = false;
    // The same stored point is now relative to the object: {1, 2, 0} + {0, 5, 0} = {1, 7, 0}.
    ExpectVec(line->WorldPositions()[1], {1, 7, 0}, "object space");
    line->SetPosition(5, {9, 9, 9});  // out of range: refused and logged
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "out of range"));
    line->SetPositionCount(0);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST(ParticleSystemTest, PlaysStopsAndEndsUnlessLooping) {
    World world;
    const char* scene = R"({"name": "fx", "objects": [
      {"name": "Burst", "components": [{"type": "ParticleSystem", "fields": {"loop": false, "duration": 0.5}}]},
      {"name": "Idle", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]}]})";
    // The loader returns an error text, or nullopt on success. This has to be an ASSERT because
    // the lines below use the results of Find without checking them.
    ASSERT_EQ(SceneManager::LoadSceneFromText(scene, "fx.json"), std::nullopt);
    auto* burst = GameObject::Find("Burst")->GetComponent<ParticleSystem>();
    auto* idle = GameObject::Find("Idle")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_FALSE(idle->isPlaying());
    world.RunFrames(20);  // a third of a second
    EXPECT_TRUE(burst->isPlaying());
    // Forty frames make two thirds of a second, past the burst's duration of 0.5.
    world.RunFrames(20);
    EXPECT_FALSE(burst->isPlaying());
    // Play and Stop are reached by name through the object, the way a script would call them, and
    // not through the component's pointer.
    idle->gameObject().SendMessage("Play");
    world.RunFrames(120);
    EXPECT_TRUE(idle->isPlaying()) << "loops by default";
    idle->gameObject().SendMessage("Stop");
    EXPECT_TRUE(idle->isStopped());
}

TEST(SceneDataTest, RenderComponentsReadTheirFields) {
    World world;
    // Colours appear in both accepted forms, a hex string for the light and an array of fractions
    // for the house.
    const char* scene = R"({"name": "look", "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "fields": {"fieldOfView": 35, "farClipPlane": 55, "orthographic": false}}]},
      {"name": "Sun", "components": [{"type": "Light", "fields": {"type": "Directional", "color": "#ff8000", "intensity": 0.5, "range": 3}}]},
      {"name": "House", "components": [{"type": "MeshRenderer", "fields": {"shape": "Cylinder", "color": [0, 1, 0]}}]},
      {"name": "Line", "components": [{"type": "LineRenderer", "fields": {"positions": [[0,0,0],[1,0,1]], "width": 0.5, "useWorldSpace": false}}]}]})";
    ASSERT_EQ(SceneManager::LoadSceneFromText(scene, "look.json"), std::nullopt);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 35);
    EXPECT_FLOAT_EQ(Camera::main()->farClipPlane, 55);
    auto* sun = GameObject::Find("Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->type, LightType::Directional);
    // The green part of #ff8000 is hex 80, which is 128 of 255.
    EXPECT_FLOAT_EQ(sun->color.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(sun->intensity, 0.5f);
    auto* house = GameObject::Find("House")->GetComponent<MeshRenderer>();
    EXPECT_EQ(house->shape, PrimitiveType::Cylinder);
    EXPECT_EQ(house->color, Colors::green);
    auto* line = GameObject::Find("Line")->GetComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_FALSE(line->useWorldSpace);

    // An unknown shape name must fail the load and not fall back to a default. The message has to
    // name both the bad value and the file, so that whoever wrote the scene can find it.
    const auto bad = SceneManager::LoadSceneFromText(
        R"({"name": "bad", "objects": [{"name": "M", "components": [{"type": "MeshRenderer", "fields": {"shape": "Torus"}}]}]})",
        "bad.json");
    ASSERT_TRUE(bad.has_value());
    EXPECT_NE(bad->find("Torus"), std::string::npos);
    EXPECT_NE(bad->find("bad.json"), std::string::npos);
}

}  // namespace
}  // namespace engine
