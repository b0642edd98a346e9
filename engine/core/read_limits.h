#pragma once
// How much outside input each reader takes. Checked on the raw bytes before anything is parsed, so
// an oversized or deeply nested file costs one scan and a clear error, not gigabytes of tree or a
// blown stack. The defaults are far above what the shipped data needs; app.json may change them
// under "readLimits".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ReadLimits {
    size_t sceneBytes = size_t{64} << 20;     // a scene file
    size_t scriptBytes = size_t{4} << 20;     // a headless input script
    size_t documentBytes = size_t{8} << 20;   // settings, tables and documents in JSON
    size_t pictureBytes = size_t{16} << 20;   // a PNG or JPEG
    int jsonDepth = 256;                      // arrays and objects inside each other

    static const ReadLimits& Current();
    static void Set(const ReadLimits& limits);
};

// Empty when `text` is at most `maxBytes` long and nests arrays and objects at most `maxDepth`
// deep; otherwise why not, without the file name ("nests deeper than 256 levels at byte 1024").
// Malformed JSON is not judged here: the parser says where it breaks.
std::optional<std::string> CheckJsonText(std::string_view text, size_t maxBytes, int maxDepth);

// CheckJsonText with the current limits for documents.
std::optional<std::string> CheckJsonDocument(std::string_view text);

// "12.5 MB", "300 bytes": sizes in messages.
std::string DescribeBytes(size_t bytes);

}  // namespace engine
