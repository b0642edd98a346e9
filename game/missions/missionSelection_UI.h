#pragma once
// The list of missions: every mission opened so far can be chosen and played again; the others
// are hidden. Try-again stores the chosen mission as the current one and reloads into gameplay.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class missionSelection_UI : public engine::Component {
public:
    engine::Ref<engine::Transform> contentLevels;  // child i: the entry of mission i + 1 (first child: its text)
    engine::Ref<engine::Text> missionTitle;
    engine::Ref<engine::Text> missionDetail;
    engine::Ref<engine::Text> myCash;

    void OnEnable() override;

    void selectionMissions(int i);
    void TryAgainButton();
    int32_t selected() const { return indexLevelNumb; }

private:
    friend struct missionSelection_UIFields;
    void FillList();
    int32_t indexLevelNumb = 0;
};
