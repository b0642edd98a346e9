/*
 * Keeps a lookup of panels by name and switches between them. Init fills the lookup and opens the
 * default panel; later requests go through OpenPanel, which closes the current panel, at once or
 * when its outro ends, and then calls OpenPanelWithName to make the new one current.
 */
#include "game/ui/PanelManager.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(PanelManager, "PanelManager") { type.Op("OpenPanel", &PanelManager::OpenPanelByName); }

void PanelManager::Init(DemoUIManager* a_uiManager) {
    BasePanel* defaultPanel = nullptr;
    for (BasePanel* panel : gameObject().GetComponentsInChildren<BasePanel>(true)) {
        // The search can also return a panel on this very object; hiding that one would switch off
        // the manager and all its children.
        if (&panel->gameObject() == &gameObject()) continue;  // children only
        // When two panels share a name, the later one takes the entry, but both are still started
        // and hidden.
        m_panelsLookup[panel->PanelName()] = panel;
        panel->InitBase(a_uiManager);
        panel->gameObject().SetActive(false);
        if (panel->IsDefaultPanel()) defaultPanel = panel;
    }
    // On the first Init no panel is current yet, so the default opens at once in spite of the
    // outro flag.
    if (defaultPanel) OpenPanel(defaultPanel->PanelName(), true);
}

void PanelManager::OpenPanel(const std::string& a_panelName, bool a_playOutro) {
    BasePanel* current = m_currentPanel.get();
    ui_animator::UIAnimator* animator = current ? current->UIAnimator() : nullptr;
    if (current && a_playOutro && animator) {
        // Both may be gone by the time the outro ends; then nothing more happens.
        engine::Ref<PanelManager> self = this;
        // Keeps hold of the panel whose outro is playing, so the callback closes that one and does
        // not look up the current panel again.
        engine::Ref<BasePanel> closing = current;
        animator->PlayOutro([self, closing, a_panelName] {
            auto* manager = self.get();
            if (!manager) return;
            if (auto* panel = closing.get()) panel->Close();
            manager->OpenPanelWithName(a_panelName);
        });
        return;
    }
    if (current) current->Close();
    OpenPanelWithName(a_panelName);
}

void PanelManager::OpenPanelWithName(const std::string& a_panelName) {
    auto found = m_panelsLookup.find(a_panelName);
    BasePanel* panel = found == m_panelsLookup.end() ? nullptr : found->second.get();
    // Covers both an unknown name and a panel that has since been destroyed; `m_currentPanel`
    // keeps its value then.
    if (!panel) {
        engine::Log::Warning("OpenPanelWithName() - No panel found with name '" + a_panelName + "'");
        return;
    }
    m_currentPanel = panel;
    panel->Open();
    if (auto* animator = panel->UIAnimator()) animator->PlayIntro();
}
