#pragma once
// Shows one named panel at a time. Opening another plays the current panel's outro first (when
// asked and when it has an animator), then closes it and opens the new one with its intro; until
// the outro has finished the old panel stays current.
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ui/BasePanel.h"

class DemoUIManager;

class PanelManager : public engine::Component {
public:
    // Collects the panels among this object's children (inactive ones included, in hierarchy
    // order), starts and hides each, and opens the default one (the last that claims it).
    void Init(DemoUIManager* a_uiManager);
    void OpenPanel(const std::string& a_panelName, bool a_playOutro);
    // For buttons in scene data: OpenPanel(name, true).
    void OpenPanelByName(std::string a_panelName) { OpenPanel(a_panelName, true); }

    BasePanel* CurrentPanel() const { return m_currentPanel.get(); }

private:
    void OpenPanelWithName(const std::string& a_panelName);

    std::map<std::string, engine::Ref<BasePanel>> m_panelsLookup;
    engine::Ref<BasePanel> m_currentPanel;
};
