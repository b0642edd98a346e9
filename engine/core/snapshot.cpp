/*
 * Keeps one process-wide writer in a function-local static, built on first use, so it can be
 * installed even during another file's static initialisation.
 */
#include "engine/core/snapshot.h"

namespace engine::Snapshot {
namespace {
Writer& Current() {
    static Writer writer;
    return writer;
}
}  // namespace

void SetWriter(Writer writer) { Current() = std::move(writer); }
bool Available() { return static_cast<bool>(Current()); }
std::optional<std::string> Write(const std::filesystem::path& file) {
    if (!Current()) return std::string("no renderer in this build");
    return Current()(file);
}

}  // namespace engine::Snapshot
