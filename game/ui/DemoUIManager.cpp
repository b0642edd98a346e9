/*
 * Starts the panel and popup managers and hands itself to both, which is how the popup side
 * reaches the current panel.
 */
#include "game/ui/DemoUIManager.h"

#include "engine/core/type_builder.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupManager.h"

HALLPASS_COMPONENT(DemoUIManager, "DemoUIManager") {
    type.Field("m_panelManager", &DemoUIManager::m_panelManager).Field("m_popupManager", &DemoUIManager::m_popupManager);
}

void DemoUIManager::Start() {
    // Panels go first, so a default panel is already open when the popup is set up; an unset
    // reference is skipped.
    if (auto* panels = m_panelManager.get()) panels->Init(this);
    if (auto* popup = m_popupManager.get()) popup->Init(this);
}

PanelManager* DemoUIManager::PanelManager() const { return m_panelManager.get(); }
PopupManager* DemoUIManager::PopupManager() const { return m_popupManager.get(); }
