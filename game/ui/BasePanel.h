#pragma once
// One named panel of a DemoUIManager's panel manager, with its UI animator for the intro and outro.
// The manager opens one panel at a time by name (PanelManager).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "packages/ui_animator/UIAnimator.h"

class DemoUIManager;

class BasePanel : public engine::Component {
public:
    virtual std::string PanelName() const = 0;
    virtual bool IsDefaultPanel() const { return false; }
    // Called once by InitBase, when the panel manager starts.
    virtual void Init() {}
    virtual void Close();  // deactivates the panel's object
    virtual void Open();   // activates it

    ui_animator::UIAnimator* UIAnimator() const { return m_uiAnimator.get(); }
    // Stores the manager, then calls Init.
    void InitBase(DemoUIManager* a_uiManager);

    engine::Ref<ui_animator::UIAnimator> m_uiAnimator;

protected:
    engine::Ref<DemoUIManager> m_uiManager;
};

// A panel whose name and default choice are scene data.
class ScenePanel : public BasePanel {
public:
    std::string PanelName() const override { return m_panelName; }
    bool IsDefaultPanel() const override { return m_isDefaultPanel; }

    std::string m_panelName;
    bool m_isDefaultPanel = false;
};
