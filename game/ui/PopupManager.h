#pragma once
// One popup shown over the current panel, with its intro and outro; while it is up the current
// panel's animation is paused.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "packages/ui_animator/UIAnimator.h"

class DemoUIManager;

// The popup's buttons: they act through the UI manager they are handed.
class PopupButtons : public engine::Component {
public:
    void Init(DemoUIManager* a_uiManager) { m_uiManager = a_uiManager; }
    // The popup's close button.
    void OnCloseClicked();

private:
    engine::Ref<DemoUIManager> m_uiManager;
};

class PopupManager : public engine::Component {
public:
    // Stores the manager, hands it to the popup's buttons and hides the popup.
    void Init(DemoUIManager* a_uiManager);
    void ShowPopup();
    // Plays the outro; then hides the popup, lets the current panel animate again and calls
    // `a_onClosed` (which may be empty).
    void ClosePopup(std::function<void()> a_onClosed = {});
    void ClosePopupFromScene() { ClosePopup(); }

    engine::Ref<ui_animator::UIAnimator> m_popupUIAnimator;
    engine::Ref<PopupButtons> m_popupButtons;

private:
    void SetPanelPaused(bool paused);
    engine::Ref<DemoUIManager> m_uiManager;
};
