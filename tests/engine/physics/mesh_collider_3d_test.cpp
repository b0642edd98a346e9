// Mesh colliders take the shape of their object's rendered mesh: a static one is its triangles
// (a ray past a sphere mesh's round side misses where its box would be hit; a ball lands on a
// plane mesh and stays), one on a rigid body is the mesh's convex hull; with no mesh known it
// stays a box.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers.h"

namespace {

using namespace engine;

GameObject* Rendered(World& w, const std::string& name, Vector3 at, PrimitiveType shape, Vector3 size) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(at);
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->shape = shape;
    mesh->size = size;
    return o;
}

TEST(MeshCollider3D, StaticOnesAreTheirTrianglesAndBodiesTheirHull) {
    World w;
    Rendered(w, "Boulder", {0, 0, 0}, PrimitiveType::Sphere, {4, 4, 4})->AddComponent<MeshCollider>();
    GameObject* rolling = Rendered(w, "Rolling", {0, 0, 20}, PrimitiveType::Sphere, {2, 2, 2});
    auto* rb = rolling->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rolling->AddComponent<MeshCollider>();
    GameObject* bare = w.CreateObject("Bare");  // no mesh: its box
    bare->transform().SetPosition({0, 0, -20});
    bare->AddComponent<MeshCollider>()->size = {2, 2, 2};
    w.Frame(0.02f);
    struct Ray {
        const char* what;
        Vector3 from, direction;
        bool hits;
        float distance;
    };
    const Ray rays[] = {
        {"through the boulder's middle", {-10, 0, 0}, {1, 0, 0}, true, 8},
        {"past its round side, inside its box", {-10, 1.7f, 1.7f}, {1, 0, 0}, false, 0},
        {"onto the body's hull", {0, 0, 10}, {0, 0, 1}, true, 9},
        {"past the hull's side, inside its box", {-10, 0.85f, 19.15f}, {1, 0, 0}, false, 0},
        {"onto the bare one's box corner", {-10, 0.9f, -19.1f}, {1, 0, 0}, true, 9},
    };
    for (const Ray& r : rays) {
        RaycastHit hit;
        const bool hits = Physics::Raycast(r.from, r.direction, hit, 30);
        EXPECT_EQ(hits, r.hits) << r.what;
        if (hits && r.hits) EXPECT_NEAR(hit.distance, r.distance, 0.08f) << r.what;
    }
}

TEST(MeshCollider3D, ABallLandsOnAPlaneMeshAndStaysOnIt) {
    World w;
    Rendered(w, "Floor", {0, 0, 0}, PrimitiveType::Plane, {1, 1, 1})->AddComponent<MeshCollider>();  // 10 x 10
    GameObject* ball = w.CreateObject("Ball");
    ball->transform().SetPosition({1, 3, 1});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    for (int i = 0; i < 150; ++i) w.Frame(0.02f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.06f);
    // Off its edge there is nothing: a ball there falls on.
    ball->transform().SetPosition({8, 3, 0});
    ball->GetComponent<Rigidbody>()->velocity = {0, 0, 0};
    for (int i = 0; i < 100; ++i) w.Frame(0.02f);
    EXPECT_LT(ball->transform().position().y, -5);
}

}  // namespace
