/*
 * Keeps one process-wide table of layer names and turns names into indices and bit masks. The
 * table is built on first use, and unnamed layers hold empty strings.
 */
#include "engine/core/layers.h"

namespace engine {
namespace {
std::array<std::string, LayerMask::kCount>& Names() {
    static std::array<std::string, LayerMask::kCount> names = [] {
        std::array<std::string, LayerMask::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

// Unknown names add no bit: "Default" and "UI" give 1 | 32 = 33.
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

// An index outside 0 to 31 is ignored.
void LayerMask::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

void LayerMask::ResetNames() {
    for (auto& n : Names()) n.clear();
    Names()[0] = "Default";
    Names()[1] = "TransparentFX";
    Names()[2] = "Ignore Raycast";
    Names()[4] = "Water";
    Names()[5] = "UI";
}

}  // namespace engine
