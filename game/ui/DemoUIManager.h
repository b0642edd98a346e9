#pragma once
// Owns a panel manager and a popup manager and starts both (with itself) when first updated.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class PanelManager;
class PopupManager;

class DemoUIManager : public engine::Component {
public:
    void Start() override;

    ::PanelManager* PanelManager() const;
    ::PopupManager* PopupManager() const;

    engine::Ref<::PanelManager> m_panelManager;
    engine::Ref<::PopupManager> m_popupManager;
};
