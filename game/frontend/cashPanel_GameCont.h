#pragma once
// The cash panel: a rewarded video that pays 100 cash. Its main panel shows whenever the panel
// opens; a paid video rewrites the pause menu's cash text.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class ui_new_pause;

class cashPanel_GameCont : public engine::Component {
public:
    engine::Ref<engine::GameObject> panelMain;
    engine::Ref<ui_new_pause> UNP;  // the pause menu; may be empty

    void OnEnable() override;
    // Asks for a rewarded video at RewardedLocation1. Its completion pays, whatever its result
    // string, even when the panel has gone meanwhile; nothing is paid unless it completes.
    void watchVideo();

    static constexpr int kReward = 100;
};
