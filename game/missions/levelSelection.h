#pragma once
// The grid of classic levels: child i of `levelsParent` is the button of level i + 1, open up to
// "OPENLEVELS". Levels from the fifth on open the shop objects instead of starting.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

class levelSelection : public engine::Component {
public:
    engine::Ref<engine::GameObject> levelsParent;
    engine::SpritePtr lock2d;  // optional: the look of a locked button
    engine::Ref<engine::GameObject> loadingPanel;
    std::vector<engine::Ref<engine::GameObject>> listShop;
    engine::Ref<engine::AudioSource> buttonSound;

    void Start() override;

    void levelPlay(int i);
    void back();
    void playButtonSound();

private:
    friend struct levelSelectionFields;
    int32_t MODE_LEVELS = 1;
};
