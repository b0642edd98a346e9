#pragma once
// The language list of the main menu: highlights the stored language when shown, marks the row
// the player picks, and on the first confirmation or close of an installation leads on to the
// daily bonus screen.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class mainMenu;

#if __has_include("game/frontend/dailyBonus_main.h")
#include "game/frontend/dailyBonus_main.h"
#define HALLPASS_HAS_DAILY_BONUS 1
#else
#define HALLPASS_HAS_DAILY_BONUS 0
#endif

class LanguageSelection : public engine::Component {
public:
    // One row of the list.
    struct AvailableLanguages {
        engine::Ref<engine::Text> languageText;  // recoloured to show the selection
        std::string language;                    // compared by exact equality with the stored one

        static void Describe(engine::RecordFields<AvailableLanguages>& f) {
            f("languageText", &AvailableLanguages::languageText)("language", &AvailableLanguages::language);
        }
    };

    engine::Ref<mainMenu> mainMenuScript;  // click sound; may be empty
#if HALLPASS_HAS_DAILY_BONUS
    engine::Ref<dailyBonus_main> dailyBonus_MainObj;  // its screen follows the first choice; may be empty
#else
    // The daily bonus is not part of this build: the object that will hold it, kept for the scene.
    engine::Ref<engine::GameObject> dailyBonus_MainObj;
#endif
    std::vector<AvailableLanguages> availableLanguages;
    std::string language;  // the name selected in the list

    static constexpr engine::Color kSelected = engine::Colors::green;
    static constexpr engine::Color kUnselected = engine::Colors::white;

    // Reads "Language" and highlights its row.
    void OnEnable() override;

    void CurrentLanguageClicked(std::string currentLanguage);
    void LanguageClicked(int index);
    void SetLanguage();
    void ClosePanel();

private:
    void FirstChoiceDone();
};
