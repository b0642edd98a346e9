/*
 * Shows and hides one popup and pauses the current panel's animator in between. ShowPopup
 * activates the popup, plays its intro and pauses the panel; ClosePopup plays the outro and undoes
 * both steps in its callback. The close button takes the route through the UI manager back to
 * ClosePopup.
 */
#include "game/ui/PopupManager.h"

#include "engine/core/type_builder.h"
#include "game/ui/DemoUIManager.h"
#include "game/ui/PanelManager.h"

HALLPASS_COMPONENT(PopupButtons, "PopupButtons") { type.Op("OnCloseClicked", &PopupButtons::OnCloseClicked); }

HALLPASS_COMPONENT(PopupManager, "PopupManager") {
    type.Field("m_popupUIAnimator", &PopupManager::m_popupUIAnimator)
        .Field("m_popupButtons", &PopupManager::m_popupButtons)
        .Op("ShowPopup", &PopupManager::ShowPopup)
        .Op("ClosePopup", &PopupManager::ClosePopupFromScene);
}

void PopupButtons::OnCloseClicked() {
    if (auto* ui = m_uiManager.get())
        if (auto* popup = ui->PopupManager()) popup->ClosePopup();
}

void PopupManager::Init(DemoUIManager* a_uiManager) {
    m_uiManager = a_uiManager;
    if (auto* buttons = m_popupButtons.get()) buttons->Init(a_uiManager);
    if (auto* animator = m_popupUIAnimator.get()) animator->gameObject().SetActive(false);
}

// Follows manager, panel manager, current panel and animator in turn, and does nothing if one of
// them is absent. The panel is looked up on each call, so it is the one current at that moment.
void PopupManager::SetPanelPaused(bool paused) {
    auto* ui = m_uiManager.get();
    auto* panels = ui ? ui->PanelManager() : nullptr;
    auto* current = panels ? panels->CurrentPanel() : nullptr;
    if (auto* animator = current ? current->UIAnimator() : nullptr) animator->paused = paused;
}

void PopupManager::ShowPopup() {
    auto* animator = m_popupUIAnimator.get();
    // Without a popup animator there is nothing to show, so the panel is not paused either.
    if (!animator) return;
    animator->gameObject().SetActive(true);
    animator->PlayIntro();
    SetPanelPaused(true);
}

void PopupManager::ClosePopup(std::function<void()> a_onClosed) {
    auto* animator = m_popupUIAnimator.get();
    if (!animator) return;
    // The outro ends later, when this object may be gone; the callback checks the reference before
    // it touches any member.
    engine::Ref<PopupManager> self = this;
    animator->PlayOutro([self, a_onClosed = std::move(a_onClosed)] {
        auto* manager = self.get();
        if (!manager) return;
        if (auto* popup = manager->m_popupUIAnimator.get()) popup->gameObject().SetActive(false);
        manager->SetPanelPaused(false);
        // Runs last, so the callback finds the popup hidden and the panel running, and may open
        // another popup.
        if (a_onClosed) a_onClosed();
    });
}
