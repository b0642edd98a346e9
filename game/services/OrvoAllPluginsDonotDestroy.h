#pragma once
// The services root: the object in the loader scene that holds the services managers and keeps
// them across scene changes, and the server choice they talk to.
//
// One set of services lives in the process. Delete-all and the way back to the splash load the
// loader scene again; its new root (and the managers beside it) then remove themselves, so the
// banner stays the one the game can hide and the SDK start, the configuration download and the
// launch events run once per launch.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/DomainName.h"

class OrvoAllPluginsDonotDestroy : public engine::Component {
public:
    // The registered root, or one found in the loaded scenes (then kept across scene changes).
    static OrvoAllPluginsDonotDestroy* instance();

    void Awake() override;
    void Start() override;

    DomainName _domianNameURL = DomainName::NONE;

private:
    static inline engine::Ref<engine::Component> _instance;
    static OrvoAllPluginsDonotDestroy* Registered() {
        return dynamic_cast<OrvoAllPluginsDonotDestroy*>(_instance.get());
    }
};
