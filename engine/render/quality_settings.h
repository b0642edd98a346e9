#pragma once
// The graphics quality levels the settings menu offers, each changing real rendering:
//   0 "Low"     no shadows, no multisampling, the 3D view drawn at 3/4 size, 64 particles per system
//   1 "Medium"  1024-texel shadow map, 2x multisampling, full size, 256 particles
//   2 "High"    2048-texel shadow map with soft edges, 4x multisampling, full size, 1024 particles
// A process starts at level 1. The renderer reads the level each frame.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    static int GetQualityLevel();
    // Clamped to the levels there are.
    static void SetQualityLevel(int level);
    static const std::vector<std::string>& names();
    static int levelCount() { return 3; }

    // What the current level asks of the renderer.
    static int shadowMapSize();  // 0: no shadows
    static bool softShadows();
    static int antiAliasing();   // samples per pixel; 1: none
    static float renderScale();  // the 3D view's size over the screen's
    static int particleBudget();  // particles drawn per particle system
};

}  // namespace engine
