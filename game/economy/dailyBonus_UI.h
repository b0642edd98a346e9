#pragma once
// The daily bonus screen: six day boxes in day order. Tapping a box shows its title and
// description; tapping the current day's box collects its prize once and advances the cycle
// (after day 6 it starts again at day 1).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class dailyBonus_UI : public engine::Component {
public:
    struct DetailList {
        std::string title;
        std::string desc;

        static void Describe(engine::RecordFields<DetailList>& f) {
            f("title", &DetailList::title)("desc", &DetailList::desc);
        }
    };

    static constexpr int32_t kNotFilled = 1000;
    static constexpr int32_t kCollected = 100;
    static constexpr int kStatusChild = 2, kHighlightChild = 3;

    // --- scene data ---------------------------------------------------------------------------
    engine::Ref<engine::Transform> boxesRects;  // children: the boxes; in each, child 2 status, child 3 highlight
    engine::Ref<engine::Transform> shineBox;    // children: one shine per box
    engine::Ref<engine::Text> iconName, iconDetail;
    std::vector<DetailList> dlArray;
    engine::SpritePtr tick, tickLess;
    engine::Ref<engine::Transform> selectedRing;  // layout only
    bool canBeRewarded = false;
    int32_t mainInt = kNotFilled;  // the box that can be collected now; 100 once collected

    // --- operations ---------------------------------------------------------------------------
    // Fills the screen for day `num` (1..6).
    void p_selectThis(int32_t num, bool canBe);
    // Box `n`'s handler (zero-based): views it, and collects it when it is the current day's box.
    void functionSelectMainBox(int32_t n);
    // The back button: the player bridge re-applies weapons and items, so a prize shows at once.
    void zbackButton_ref();

private:
    void GivePrize(int32_t box);
    engine::GameObject* BoxPart(int box, int child) const;
};
