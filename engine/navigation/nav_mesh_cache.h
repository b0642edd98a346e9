#pragma once
// The navigation mesh cache file: the Detour tile of a scene, under the key of the scene's static
// geometry and build settings, so an unchanged scene loads its mesh instead of building it.
//
//   "HPNAVMSH"  8 bytes
//   version     u32, little-endian (kFormatVersion)
//   key         u64, the content key the mesh was built for
//   size        u32, bytes of tile data
//   checksum    u64, FNV-1a of the tile data
//   tile data   a Detour single-tile mesh, every count and index checked before Detour sees it
//
// A file that is truncated, lying about its size, for another key, or whose tile data does not
// hold together is refused with the reason; the caller rebuilds.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::navigation {

constexpr uint32_t kFormatVersion = 1;

// FNV-1a, 64 bits: the content key and the file's checksum.
uint64_t Fnv1a(const void* data, size_t size, uint64_t seed = 14695981039346656037ull);

struct CacheRead {
    std::vector<uint8_t> tile;  // empty with `error` set when refused
    std::string error;
};

// Parses a whole cache file's bytes for `key`.
CacheRead ParseCache(const uint8_t* bytes, size_t size, uint64_t key);
// Reads and parses the file; a missing file is an error too ("no cache file").
CacheRead ReadCache(const std::filesystem::path& file, uint64_t key);
// Writes through a temporary file and a rename, so a reader never sees half a file. An error
// message, or nothing.
std::optional<std::string> WriteCache(const std::filesystem::path& file, uint64_t key, const std::vector<uint8_t>& tile);

// Whether `data` is a Detour tile whose counts, offsets and indices all stay inside it (Detour
// itself trusts them). An error message, or nothing.
std::optional<std::string> CheckTile(const uint8_t* data, size_t size);

}  // namespace engine::navigation
