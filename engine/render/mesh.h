#pragma once
// Triangle meshes: the built-in primitive shapes, and mesh assets read from glTF 2.0 files under
// assets/ (".gltf" with its buffers, or ".glb"), so the world can be modelled in a standard tool.
// A mesh asset is every triangle primitive of every mesh in the file's default scene, carried by
// its node transforms, in one mesh; positions, normals (made flat where the file has none) and
// the first texture coordinates.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/render/bounds.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

template <>
struct EnumNames<PrimitiveType> {
    static constexpr std::array<std::pair<const char*, PrimitiveType>, 6> values{{
        {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
        {"Cube", PrimitiveType::Cube}, {"Plane", PrimitiveType::Plane}, {"Quad", PrimitiveType::Quad},
    }};
};

struct MeshData {
    static constexpr int kFloatsPerVertex = 8;  // position xyz, normal xyz, uv
    std::string name;
    std::vector<float> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
    Bounds bounds;
    size_t triangleCount() const { return indices.size() / 3; }
};

// The primitive in its unit size (renderers.h lists them).
const MeshData& PrimitiveMesh(PrimitiveType type);

using MeshAssetPtr = std::shared_ptr<const MeshData>;

// The glTF file at `relativePath` under assets/, read once per process; nullptr with `error` set
// when it cannot be read or holds no triangles.
MeshAssetPtr LoadMeshAsset(const std::string& relativePath, std::string& error);

// "mesh": "models/crate.gltf" in scene data; a file that does not load is a load error.
template <>
struct FieldCodec<MeshAssetPtr> {
    static void Read(const Json& j, MeshAssetPtr& out, LoadContext& ctx);
    // By the mesh's name (none for an empty one).
    static void Hash(FieldHasher& h, const MeshAssetPtr& mesh);
};

}  // namespace engine
