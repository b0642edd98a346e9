/*
 * Keeps one process-wide quality level as an index into a constant table, and answers each
 * question of the renderer from the row that index picks.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>

namespace engine {

namespace {
struct Level {
    int shadowMapSize;
    bool softShadows;
    int antiAliasing;
    float renderScale;
    int particleBudget;
};
constexpr Level kLevels[] = {{0, false, 1, 0.75f, 64}, {1024, false, 2, 1.0f, 256}, {2048, true, 4, 1.0f, 1024}};
int current = 1;
const Level& L() { return kLevels[current]; }
}  // namespace

int QualitySettings::GetQualityLevel() { return current; }
// The clamp keeps `current` a valid row, since L() indexes the table unchecked: 7 becomes 2 and -3
// becomes 0.
void QualitySettings::SetQualityLevel(int level) { current = std::clamp(level, 0, levelCount() - 1); }
const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> n{"Low", "Medium", "High"};
    return n;
}
int QualitySettings::shadowMapSize() { return L().shadowMapSize; }
bool QualitySettings::softShadows() { return L().softShadows; }
int QualitySettings::antiAliasing() { return L().antiAliasing; }
float QualitySettings::renderScale() { return L().renderScale; }
int QualitySettings::particleBudget() { return L().particleBudget; }

}  // namespace engine
