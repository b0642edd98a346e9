#pragma once
// Named layers (32). Names come from the build list (assets/build.json "layers"); the first few are
// the engine's own: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kCount = 32;
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetName(int layer, std::string name);
    static void ResetNames();
};

}  // namespace engine
