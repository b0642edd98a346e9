#pragma once
// Applies the language list's choice: stores it under "Language" and switches the localisation
// package to it. Bound after LanguageSelection.SetLanguage on the confirm button. At creation it
// puts the package in the stored language, so every launch shows the texts the player chose.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class LanguageSelection;

class LanguageSelectionApply : public engine::Component {
public:
    engine::Ref<LanguageSelection> selection;  // the list; this object's own when empty

    void Awake() override;
    // Takes the list's selected language.
    void ApplySelectedLanguage();
    // Applies the language stored under "Language" (default "English").
    void ApplyStoredLanguage();
};
