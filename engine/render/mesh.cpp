/*
 * Builds triangle meshes in memory, either the built-in shapes or the contents of a glTF file.
 * Both go through Builder, which appends vertices and indices and works out the bounds at the end.
 * For a file, LoadMeshAsset parses it, AddNode walks the node tree multiplying matrices, and
 * AddMesh copies each primitive's triangles into the one Builder, so the result is a single mesh
 * in the scene's space. Finished meshes are shared: shapes sit in a static array, files in a cache
 * keyed by path. FieldCodec is the way in from JSON fields.
 */
#include "engine/render/mesh.h"

#include <tiny_gltf.h>

#include <cmath>
#include <map>
#include <mutex>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/assets.h"
#include "engine/core/load_context.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects one mesh. Vertex returns the index of the vertex it appended, which Triangle then
// takes; Done moves the data out, so a Builder is used for one mesh and then dropped.
struct Builder {
    MeshData m;
    uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
        // Eight floats per vertex: position at 0, normal at 3, texture coordinates at 6. QuadMesh
        // writes to offsets 6 and 7 directly, so a change of layout has to be made there too.
        m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        return static_cast<uint32_t>(m.vertices.size() / MeshData::kFloatsPerVertex - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    // A quad a-b-c-d counter-clockwise seen from the side its normal points to.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
        const uint32_t i = Vertex(a, n, {0, 0}), j = Vertex(b, n, {1, 0}), k = Vertex(c, n, {1, 1}), l = Vertex(d, n, {0, 1});
        Triangle(i, j, k);
        Triangle(i, k, l);
    }
    MeshData Done(const char* name) {
        // Starts inside out so that the first vertex sets both corners. With no vertices the box
        // would stay inverted, which is why LoadMeshAsset turns away an empty mesh before calling
        // Done.
        Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        for (size_t i = 0; i < m.vertices.size(); i += MeshData::kFloatsPerVertex) {
            const Vector3 p{m.vertices[i], m.vertices[i + 1], m.vertices[i + 2]};
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        m.bounds = Bounds::MinMax(lo, hi);
        m.name = name;
        return std::move(m);
    }
};

MeshData Cube() {
    Builder b;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign : {-1, 1}) {
            Vector3 n{0, 0, 0};
            n[axis] = float(sign);
            // Two axes across the face, so that u x v = n.
            Vector3 u{0, 0, 0}, v{0, 0, 0};
            // The next two axes in cyclic order give u x v = +n: for x they are y and z. On the
            // negative face the swap reverses the product, so the winding still faces outwards.
            // Corners are not shared between faces, which keeps each face's normal flat.
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            if (sign < 0) std::swap(u, v);
            const Vector3 c = n * h;
            b.Quad(c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
        }
    }
    return b.Done("Cube");
}

// A surface of revolution about y: rings from bottom to top with their radius, height and normal.
struct Ring {
    float radius, y, normalY, normalR;
};
// Appends to whatever the Builder already holds, hence the first offset. It needs at least two
// rings, since v is the ring's number divided by rings.size() - 1. Rings must run from bottom to
// top, or the triangles would face inwards.
void Lathe(Builder& b, const std::vector<Ring>& rings, int segments) {
    const uint32_t first = static_cast<uint32_t>(b.m.vertices.size() / MeshData::kFloatsPerVertex);
    for (size_t r = 0; r < rings.size(); ++r) {
        // One vertex more than there are segments: the last lies on the first but has u = 1
        // instead of 0, so the texture does not run backwards across the closing strip. With 24
        // segments a row is 25 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * s / segments;
            const float cx = std::cos(a), sz = std::sin(a);
            const Ring& g = rings[r];
            b.Vertex({g.radius * cx, g.y, g.radius * sz}, glm::normalize(Vector3{g.normalR * cx, g.normalY, g.normalR * sz}),
                     {float(s) / segments, float(r) / (rings.size() - 1)});
        }
    }
    const uint32_t row = segments + 1;
    for (uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            // a and c are the same column on this ring and the one above. With 24 segments, ring
            // 1, column 2 gives a = first + 27 and c = first + 52.
            const uint32_t a = first + r * row + s, c = a + row;
            b.Triangle(a, c, a + 1);
            b.Triangle(a + 1, c, c + 1);
        }
}

// A fan round a centre vertex, with rim vertex s at centre + 1 + s. The angle runs from x towards
// z, which is clockwise seen from above, so the upward cap takes its rim vertices in reverse
// order. The rim is not shared with Lathe's side because its normals point along y.
void Cap(Builder& b, float y, float radius, bool up, int segments) {
    const Vector3 n{0, up ? 1.0f : -1.0f, 0};
    const uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * s / segments;
        b.Vertex({radius * std::cos(a), y, radius * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        if (up) b.Triangle(centre, centre + 2 + s, centre + 1 + s);
        else b.Triangle(centre, centre + 1 + s, centre + 2 + s);
    }
}

// Gives steps + 1 rings, both ends included, so the bottom half ends and the top half begins with
// an equator ring. The normal is the direction from the centre, whatever the radius.
std::vector<Ring> Hemisphere(float radius, float y, bool top, int steps) {
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / steps;  // 0 at the pole of the bottom one / the equator of the top one
        const float a = top ? t * kPi / 2 : -kPi / 2 + t * kPi / 2;
        rings.push_back({radius * std::cos(a), y + radius * std::sin(a), std::sin(a), std::cos(a)});
    }
    return rings;
}

MeshData Sphere() {
    Builder b;
    std::vector<Ring> rings = Hemisphere(0.5f, 0, false, 8);
    std::vector<Ring> top = Hemisphere(0.5f, 0, true, 8);
    // Both halves carry the equator at the same height, so one copy is skipped: 9 + 8 = 17 rings.
    rings.insert(rings.end(), top.begin() + 1, top.end());
    Lathe(b, rings, 24);
    return b.Done("Sphere");
}

MeshData Capsule() {
    Builder b;
    std::vector<Ring> rings = Hemisphere(0.5f, -0.5f, false, 6);
    std::vector<Ring> top = Hemisphere(0.5f, 0.5f, true, 6);
    // Here both equators stay, as they lie at -0.5 and 0.5: the strip Lathe puts between them is
    // the straight side. The whole capsule reaches from -1 to 1.
    rings.insert(rings.end(), top.begin(), top.end());
    Lathe(b, rings, 24);
    return b.Done("Capsule");
}

MeshData Cylinder() {
    Builder b;
    Lathe(b, {{0.5f, -1, 0, 1}, {0.5f, 1, 0, 1}}, 24);
    Cap(b, -1, 0.5f, false, 24);
    Cap(b, 1, 0.5f, true, 24);
    return b.Done("Cylinder");
}

MeshData Plane() {
    Builder b;
    b.Quad({-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}, {0, 1, 0});
    return b.Done("Plane");
}

MeshData QuadMesh() {
    Builder b;
    // Facing -z: seen by a camera looking along +z.
    b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    // Texture coordinates left to right, bottom to top, as seen from the front.
    auto& v = b.m.vertices;
    // Quad hands out coordinates for corners going right first, but these go up first to face -z,
    // so the second and fourth have to be replaced.
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        v[i * MeshData::kFloatsPerVertex + 6] = uv[i][0];
        v[i * MeshData::kFloatsPerVertex + 7] = uv[i][1];
    }
    return b.Done("Quad");
}

// --- glTF ---------------------------------------------------------------------------------------

bool NoImages(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;  // textures come from the renderer's material, not from the file
}

// Element `i` of an accessor as floats (positions, normals, uv) or an index.
struct View {
    const unsigned char* data = nullptr;
    size_t stride = 0, count = 0;
    int componentType = 0, components = 0;
    bool Ok() const { return data != nullptr; }
    // Integer components are scaled to 0..1, so a byte of 255 reads as 1. Any other component type
    // reads as 0.
    float Float(size_t i, int c) const {
        const unsigned char* p = data + i * stride;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return reinterpret_cast<const float*>(p)[c];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return reinterpret_cast<const uint16_t*>(p)[c] / 65535.0f;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[c] / 255.0f;
        }
        return 0;
    }
    uint32_t Index(size_t i) const {
        const unsigned char* p = data + i * stride;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return *reinterpret_cast<const uint32_t*>(p);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return *reinterpret_cast<const uint16_t*>(p);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
        }
        return 0;
    }
};

// The accessor's data, checked to lie inside its buffer; an empty view otherwise.
View ViewOf(const tinygltf::Model& model, int accessorIndex) {
    View v;
    if (accessorIndex < 0 || accessorIndex >= int(model.accessors.size())) return v;
    const tinygltf::Accessor& a = model.accessors[accessorIndex];
    if (a.bufferView < 0 || a.bufferView >= int(model.bufferViews.size())) return v;
    const tinygltf::BufferView& bv = model.bufferViews[a.bufferView];
    if (bv.buffer < 0 || bv.buffer >= int(model.buffers.size())) return v;
    const auto& buffer = model.buffers[bv.buffer].data;
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (components <= 0 || size <= 0) return v;
    const size_t element = size_t(components) * size;
    // A stride of 0 in glTF means tightly packed, so the element's own size is used: 12 bytes for
    // three floats.
    const size_t stride = bv.byteStride ? bv.byteStride : element;
    const size_t begin = bv.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride: 4 positions of 12 bytes at
    // stride 32 take 3 * 32 + 12 = 108 bytes. The count and begin tests come first because both
    // subtractions are unsigned and would wrap.
    if (a.count == 0 || begin > buffer.size() || stride < element ||
        (a.count - 1) * stride + element > buffer.size() - begin || bv.byteOffset + bv.byteLength > buffer.size())
        return v;
    v.data = buffer.data() + begin;
    v.stride = stride;
    v.count = a.count;
    v.componentType = a.componentType;
    v.components = components;
    return v;
}

// A full matrix wins over separate parts; glTF and glm both store it by columns. Otherwise the
// product is translation * rotation * scale, so a point is scaled first, and absent parts leave
// the identity. The quaternion is stored x, y, z, w, while glm's constructor takes w first.
glm::mat4 NodeMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[i]);
        return m;
    }
    glm::mat4 m(1);
    if (n.translation.size() == 3) m = glm::translate(m, Vector3(n.translation[0], n.translation[1], n.translation[2]));
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2])));
    if (n.scale.size() == 3) m = glm::scale(m, Vector3(n.scale[0], n.scale[1], n.scale[2]));
    return m;
}

void AddMesh(const tinygltf::Model& model, const tinygltf::Mesh& mesh, const glm::mat4& toRoot, Builder& b) {
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling:
    // with x doubled, (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toRoot)));
    for (const tinygltf::Primitive& p : mesh.primitives) {
        // A mode of -1 means the file gave none, which glTF defines as triangles. Strips, fans,
        // lines and points are skipped, and the mesh's other primitives still load.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) continue;
        auto attribute = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? View{} : ViewOf(model, it->second);
        };
        const View pos = attribute("POSITION"), nor = attribute("NORMAL"), uv = attribute("TEXCOORD_0");
        if (!pos.Ok() || pos.components != 3 || pos.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) continue;
        std::vector<uint32_t> order;
        if (p.indices >= 0) {
            const View idx = ViewOf(model, p.indices);
            if (!idx.Ok() || idx.components != 1) continue;
            for (size_t i = 0; i < idx.count; ++i) order.push_back(idx.Index(i));
        } else {
            for (size_t i = 0; i < pos.count; ++i) order.push_back(uint32_t(i));
        }
        // Drops a trailing incomplete triangle: 8 indices become 6, so the loop can read t + 2.
        order.resize(order.size() / 3 * 3);
        // Triangles unrolled: each corner a vertex of its own, so a missing normal can be made flat.
        for (size_t t = 0; t < order.size(); t += 3) {
            Vector3 corner[3];
            bool inRange = true;
            for (int k = 0; k < 3; ++k) {
                if (order[t + k] >= pos.count) inRange = false;
                else corner[k] = Vector3(toRoot * glm::vec4(pos.Float(order[t + k], 0), pos.Float(order[t + k], 1), pos.Float(order[t + k], 2), 1));
            }
            if (!inRange) continue;
            // Taken from corners already moved to the root's space, so it needs no normalMatrix. A
            // triangle without area has no direction and gets straight up, since normalising a
            // zero vector would give NaN.
            Vector3 flat = glm::cross(corner[1] - corner[0], corner[2] - corner[0]);
            flat = glm::length(flat) > 0 ? glm::normalize(flat) : Vector3{0, 1, 0};
            uint32_t ids[3];
            for (int k = 0; k < 3; ++k) {
                const uint32_t i = order[t + k];
                Vector3 n = flat;
                if (nor.Ok() && nor.components == 3 && i < nor.count) {
                    const Vector3 raw = normalMatrix * Vector3(nor.Float(i, 0), nor.Float(i, 1), nor.Float(i, 2));
                    if (glm::length(raw) > 0) n = glm::normalize(raw);
                }
                Vector2 tc{0, 0};
                // glTF counts v downwards from the top of the image; the flip makes it run
                // upwards, as in QuadMesh.
                if (uv.Ok() && uv.components == 2 && i < uv.count) tc = {uv.Float(i, 0), 1 - uv.Float(i, 1)};
                ids[k] = b.Vertex(corner[k], n, tc);
            }
            b.Triangle(ids[0], ids[1], ids[2]);
        }
    }
}

// parent holds the product of the matrices above this node, so m takes the node's mesh straight to
// the root. A mesh used by several nodes is appended once for each.
void AddNode(const tinygltf::Model& model, int index, const glm::mat4& parent, Builder& b, int depth) {
    if (index < 0 || index >= int(model.nodes.size()) || depth > 64) return;  // a cycle in bad data ends here
    const tinygltf::Node& n = model.nodes[index];
    const glm::mat4 m = parent * NodeMatrix(n);
    if (n.mesh >= 0 && n.mesh < int(model.meshes.size())) AddMesh(model, model.meshes[n.mesh], m, b);
    for (int child : n.children) AddNode(model, child, m, b, depth + 1);
}

}  // namespace

const MeshData& PrimitiveMesh(PrimitiveType type) {
    // Indexed by the enum's number, so the order here must match PrimitiveType's. All the shapes
    // are built on the first call and the returned reference stays valid until the program exits.
    static const MeshData meshes[] = {Sphere(), Capsule(), Cylinder(), Cube(), Plane(), QuadMesh()};
    return meshes[static_cast<int>(type)];
}

MeshAssetPtr LoadMeshAsset(const std::string& relativePath, std::string& error) {
    static std::map<std::string, MeshAssetPtr> cache;
    static std::mutex lock;
    // Held through the whole load, so two threads asking for the same file do not parse it twice;
    // loads of different files wait for each other as well. Failures are not cached, so a later
    // call reads the file again.
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
    const std::string file = Assets::PathOf(relativePath).string();
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(NoImages, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    const bool binary = file.size() > 4 && file.substr(file.size() - 4) == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, file) : loader.LoadASCIIFromFile(&model, &err, &warn, file);
    if (!ok) {
        error = "mesh " + relativePath + ": " + (err.empty() ? std::string("not a glTF 2.0 file") : err);
        return nullptr;
    }
    Builder b;
    // Without a valid default scene the first one is used. A file with no scenes at all has its
    // meshes added directly, without node transforms.
    const int scene = model.defaultScene >= 0 && model.defaultScene < int(model.scenes.size()) ? model.defaultScene : 0;
    if (scene < int(model.scenes.size())) {
        for (int n : model.scenes[scene].nodes) AddNode(model, n, glm::mat4(1), b, 0);
    } else {
        for (const auto& mesh : model.meshes) AddMesh(model, mesh, glm::mat4(1), b);
    }
    if (b.m.indices.empty()) {
        error = "mesh " + relativePath + ": no triangles in it";
        return nullptr;
    }
    auto mesh = std::make_shared<const MeshData>(b.Done(relativePath.c_str()));
    cache[relativePath] = mesh;
    return mesh;
}

void FieldCodec<MeshAssetPtr>::Read(const Json& j, MeshAssetPtr& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string() || j.get<std::string>().empty()) ctx.Fail(std::string("a mesh is a glTF file under assets/, got ") + JsonKindName(j));
    const std::string path = j.get<std::string>();
    // Refuses ".." anywhere in the text, so a file name such as "a..b.glb" is turned down too.
    if (path.front() == '/' || path.find("..") != std::string::npos) ctx.Fail("a mesh path stays inside assets/: " + path);
    std::string error;
    out = LoadMeshAsset(path, error);
    if (!out) ctx.Fail(error);
}

}  // namespace engine

namespace engine {
// Hashes the name, which for a loaded file is its asset path; the geometry plays no part.
void FieldCodec<MeshAssetPtr>::Hash(FieldHasher& h, const MeshAssetPtr& mesh) { h.Text(mesh ? mesh->name : std::string()); }
}  // namespace engine
