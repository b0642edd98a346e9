#pragma once
// The persistent holder of a new-game canvas: the first one is kept across scene changes and
// hides its canvas; a later one destroys its own object.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class adsController : public engine::Component {
public:
    static adsController* instance();

    void Awake() override;
    void newGameActive(bool v);

    engine::Ref<engine::GameObject> newGameCanvas;

private:
    static inline engine::Ref<engine::Component> _instance;
    static adsController* Registered() { return dynamic_cast<adsController*>(_instance.get()); }
};
