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

#include "game/economy/dailyBonus_main.h"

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
    engine::Ref<dailyBonus_main> dailyBonus_MainObj;  // its screen follows the first choice; may be empty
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
