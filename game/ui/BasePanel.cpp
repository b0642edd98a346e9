/*
 * Registers the scene panel's fields and shows or hides a panel by switching its whole object on
 * or off.
 */
#include "game/ui/BasePanel.h"

#include "engine/core/type_builder.h"
#include "game/ui/DemoUIManager.h"

HALLPASS_COMPONENT(ScenePanel, "ScenePanel") {
    using AnimatorField = engine::Ref<ui_animator::UIAnimator> ScenePanel::*;
    // `&BasePanel::m_uiAnimator` points to a member of BasePanel; the cast makes it a member
    // pointer of ScenePanel, like the fields after it.
    type.Field("m_uiAnimator", static_cast<AnimatorField>(&BasePanel::m_uiAnimator))
        .Field("m_panelName", &ScenePanel::m_panelName)
        .Field("m_isDefaultPanel", &ScenePanel::m_isDefaultPanel);
}

void BasePanel::Close() { gameObject().SetActive(false); }
void BasePanel::Open() { gameObject().SetActive(true); }

void BasePanel::InitBase(DemoUIManager* a_uiManager) {
    // Stored before Init runs, so an override can already use `m_uiManager`.
    m_uiManager = a_uiManager;
    Init();
}
