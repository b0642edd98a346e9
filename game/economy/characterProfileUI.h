#pragma once
// The profile screen: the level, ⌊(strength + stamina + charm) / 3⌋ + 1, an overall bar and one
// bar and number per stat (strength, stamina, charm). Respect is not shown.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class characterProfileUI : public engine::Component {
public:
    engine::Ref<engine::Text> lev;
    engine::Ref<engine::Image> levBar;
    std::vector<engine::Ref<engine::Image>> detBars;  // strength, stamina, charm
    std::vector<engine::Ref<engine::Text>> detNums;
    float barLevel = 10;            // the stat value that fills one stat bar
    float barLevelCollective = 30;  // the sum of the three that fills the overall bar

    void OnEnable() override;
    void Refresh();
};
