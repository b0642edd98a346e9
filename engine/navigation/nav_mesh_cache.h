#pragma once
// The navigation mesh cache file: the Detour tiles of a scene, under the key of the scene's static
// geometry and build settings, so an unchanged scene loads its mesh instead of building it.
// Numbers are little-endian; f32 are IEEE floats.
//
//   "HPNAVMSH"  8 bytes
//   version     u32 (kFormatVersion; format 1 held one tile and nothing else; format 2's polygons
//               all had Recast's walkable area 63 and flag 1, before polygons had areas of their own)
//   key         u64, the content key the mesh was built for
//   size        u32, bytes of mesh data
//   checksum    u64, FNV-1a of the mesh data
//   mesh data   the grid: origin 3 x f32, tile width f32, tile depth f32, columns u32, rows u32,
//               most polygons in a tile u32, tile count u32; then per tile: column u32, row u32,
//               size u32 and that many bytes of a Detour tile, every count and index checked
//               before Detour sees it, each polygon of an area below kAreaCount with that
//               area's flag (nav_mesh.h)
//
// A file that is truncated, lying about its size, for another key, or whose mesh data does not
// hold together (a tile cut short, outside the grid, twice on one place) is refused with the
// reason; the caller rebuilds.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh_data.h"

namespace engine::navigation {

constexpr uint32_t kFormatVersion = 3;

// FNV-1a, 64 bits: the content key and the file's checksum.
uint64_t Fnv1a(const void* data, size_t size, uint64_t seed = 14695981039346656037ull);

struct CacheRead {
    MeshData mesh;      // no tiles, with `error` set, when refused
    std::string error;
};

// Parses a whole cache file's bytes for `key`.
CacheRead ParseCache(const uint8_t* bytes, size_t size, uint64_t key);
// Reads and parses the file; a missing file is an error too ("no cache file").
CacheRead ReadCache(const std::filesystem::path& file, uint64_t key);
// Writes through a temporary file and a rename, so a reader never sees half a file. An error
// message, or nothing.
std::optional<std::string> WriteCache(const std::filesystem::path& file, uint64_t key, const MeshData& mesh);

// The mesh data part of a file, and back: the grid and its tiles, each checked.
std::vector<uint8_t> EncodeMesh(const MeshData& mesh);
CacheRead ParseMesh(const uint8_t* bytes, size_t size);

// Whether `data` is a Detour tile whose counts, offsets and indices all stay inside it (Detour
// itself trusts them); where on the grid it lies is ParseMesh's to check. An error message, or
// nothing.
std::optional<std::string> CheckTile(const uint8_t* data, size_t size);

}  // namespace engine::navigation
