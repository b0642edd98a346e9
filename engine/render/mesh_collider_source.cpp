// What a MeshCollider knows of the object's MeshRenderer: its triangles and its bounds, in the
// object's local axes (the renderer's centre and size applied), handed to physics through its
// providers so physics needs nothing of rendering.
#include <map>
#include <mutex>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"

namespace engine {

namespace {

// One set of triangles per mesh, size and centre: colliders of the same model share it, and a
// collider asked again gets the same pointer, so physics sees an unchanged shape.
MeshTrianglesPtr TrianglesOf(const MeshRenderer& r) {
    using Key = std::tuple<const MeshData*, float, float, float, float, float, float>;
    static std::mutex lock;
    static std::map<Key, MeshTrianglesPtr> made;
    const MeshData& mesh = r.meshData();
    const Key key{&mesh, r.size.x, r.size.y, r.size.z, r.center.x, r.center.y, r.center.z};
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = made.find(key); it != made.end()) return it->second;
    auto t = std::make_shared<MeshTriangles>();
    const size_t n = mesh.vertices.size() / MeshData::kFloatsPerVertex;
    t->vertices.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const float* v = &mesh.vertices[i * MeshData::kFloatsPerVertex];
        t->vertices.push_back(r.center + Vector3{v[0], v[1], v[2]} * r.size);
    }
    t->indices.reserve(mesh.indices.size());
    for (uint32_t i : mesh.indices)
        if (i < n) t->indices.push_back(int(i));
    t->indices.resize(t->indices.size() / 3 * 3);
    made.emplace(key, t);
    return t;
}

const struct Providers {
    Providers() {
        MeshCollider::SetTrianglesProvider([](const GameObject& o) -> MeshTrianglesPtr {
            const auto* r = o.GetComponent<MeshRenderer>();
            return r ? TrianglesOf(*r) : nullptr;
        });
        MeshCollider::SetBoundsProvider([](const GameObject& o, Vector3& center, Vector3& size) {
            const auto* r = o.GetComponent<MeshRenderer>();
            if (!r) return false;
            const Bounds b = r->localBounds();
            center = b.center;
            size = b.size;
            return true;
        });
    }
} providers;

}  // namespace

}  // namespace engine
