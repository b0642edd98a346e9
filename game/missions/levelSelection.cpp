/*
 * Sets up the level list from the stored progress and starts the chosen level. Start matches the
 * children of `levelsParent` to levels by position, enabling the open ones and locking the rest.
 * levelPlay stores the choice, then either loads the gameplay scene or shows the shop objects.
 */
#include "game/missions/levelSelection.h"

#include "engine/core/scene_manager.h"
#include "engine/core/type_builder.h"
#include "engine/ui/button.h"
#include "game/core/playerPrefz.h"
#include "game/core/statics_.h"

struct levelSelectionFields {
    static void Describe(engine::TypeBuilder<levelSelection>& type) {
        type.Field("levelsParent", &levelSelection::levelsParent)
            .Field("lock2d", &levelSelection::lock2d)
            .Field("loadingPanel", &levelSelection::loadingPanel)
            .Field("listShop", &levelSelection::listShop)
            .Field("buttonSound", &levelSelection::buttonSound)
            .Op("levelPlay", &levelSelection::levelPlay)
            .Op("back", &levelSelection::back)
            .Op("playButtonSound", &levelSelection::playButtonSound);
    }
};

HALLPASS_COMPONENT(levelSelection, "levelSelection") { levelSelectionFields::Describe(type); }

void levelSelection::Start() {
    if (auto* panel = loadingPanel.get()) panel->SetActive(false);
    engine::GameObject* parent = levelsParent.get();
    if (!parent) return;
    const int32_t open = playerPrefz::getOpenLevels();
    // The child's position is the level index, counted from 0: with 3 open levels, entries 0 to 2
    // can be pressed and entry 3 is locked. A child without a button is skipped but still uses up
    // an index, so reordering the children changes which levels are open.
    for (int i = 0; i < parent->transform().childCount(); ++i) {
        engine::GameObject& entry = parent->transform().GetChild(i)->gameObject();
        auto* button = entry.GetComponent<engine::Button>();
        if (!button) continue;
        if (i < open) {
            button->interactable = true;
            continue;
        }
        button->interactable = false;
        // Without a lock sprite the entry keeps its picture and its first child stays visible; it
        // is merely not interactable.
        if (lock2d) {
            if (auto* image = entry.GetComponent<engine::Image>()) image->sprite = lock2d;
            if (entry.transform().childCount() > 0) entry.transform().GetChild(0)->gameObject().SetActive(false);
        }
    }
}

void levelSelection::levelPlay(int i) {
    // Stored before the branch, so an index of 4 or more also becomes the current level although
    // it opens the shop objects instead of the scene.
    playerPrefz::setCurrentLevel(MODE_LEVELS, i);
    if (i < 4) {
        engine::SceneManager::LoadScene(statics_::scene_number_gamePlay);
        if (auto* panel = loadingPanel.get()) panel->SetActive(true);
        return;
    }
    for (const auto& shop : listShop)
        if (auto* o = shop.get()) o->SetActive(true);
}

void levelSelection::back() {
    if (auto* panel = loadingPanel.get()) panel->SetActive(true);
    // Relies on build order: from scene 2 this loads scene 1, so the screen to return to must sit
    // directly before this one.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex - 1);
}

void levelSelection::playButtonSound() {
    if (!statics_::sound) return;
    if (auto* source = buttonSound.get()) source->Play();
}
