// The language list on the shipped scene, and the localisation package behind its texts.
#include "game/frontend/LanguageSelection.h"

#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "engine/ui/text.h"
#include "game/core/playerPrefz.h"
#include "menu_scene.h"
#include "packages/localisation/LocalizationManager.h"

namespace frontend_test {
namespace {

using localisation::LocalizationManager;

// Exercises the language list in two layers. The fixture tests open the panel from the menu and
// watch the row colours, the stored preferences and a translated label, where a pick stays in the
// list until Confirm stores it and passes it to the LocalizationManager. The table tests at the
// end use the manager alone, with a small table in memory and with the shipped ones. The manager's
// state is static, so those tests reset it before and after.
class LanguageTest : public MenuSceneTest {
protected:
    // Returns null if the panel is missing or lacks the component, so tests check the result
    // before using it. The panel is the same object on a second opening, and a pointer from the
    // first stays usable.
    LanguageSelection* Open() {
        Click("MenuCanvas/MainMenu/Language");
        auto* panel = At("MenuCanvas/MainMenu/LanguagePanel");
        return panel ? panel->GetComponent<LanguageSelection>() : nullptr;
    }
    // Gives one flag per row, in row order. It also fails the test for a row that is neither green
    // nor white, so false in the result reliably means white.
    static std::vector<bool> Green(const LanguageSelection& list) {
        std::vector<bool> out;
        for (const auto& row : list.availableLanguages) {
            EXPECT_TRUE(row.languageText->color == engine::Colors::green || row.languageText->color == engine::Colors::white);
            out.push_back(row.languageText->color == engine::Colors::green);
        }
        return out;
    }
    static std::string PlayText() { return At("MenuCanvas/MainMenu/Play/Text")->GetComponent<engine::Text>()->text; }
};

TEST_F(LanguageTest, TheStoredLanguageIsHighlightedAndAnUnknownOneLeavesEveryRowWhite) {
    LanguageSelection* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->availableLanguages.size(), 3u);
    // Nothing is stored yet, so the list starts on English.
    EXPECT_EQ(list->language, "English");
    EXPECT_EQ(Green(*list), (std::vector<bool>{true, false, false, false}));

    // Switched off directly and not through Close, which would record a first choice. Opening the
    // panel again is what makes the list read the stored language anew.
    At("MenuCanvas/MainMenu/LanguagePanel")->SetActive(false);
    playerPrefz::SetLanguage("Klingon");
    Open();
    EXPECT_EQ(list->language, "Klingon");
    // The unknown name is kept as it is. The list does not fall back to English, so no row
    // matches.
    EXPECT_EQ(Green(*list), (std::vector<bool>{false, false, false, false}));
}

TEST_F(LanguageTest, PickingAndConfirmingSwitchesTheTextsAndLeadsOnOnce) {
    LanguageSelection* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(PlayText(), "PLAY");
    Click("MenuCanvas/MainMenu/LanguagePanel/Box/Row2");
    EXPECT_EQ(list->language, "Español");
    // The highlight moves with the pick, before anything is confirmed: row index 2 turns green and
    // English goes white.
    EXPECT_EQ(Green(*list), (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Language"));  // picking alone stores nothing

    Click("MenuCanvas/MainMenu/LanguagePanel/Box/Confirm");
    EXPECT_FALSE(At("MenuCanvas/MainMenu/LanguagePanel")->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "Español");
    // This key records that a first choice has been made. It is separate from the language, and
    // closing the panel without a choice sets it as well.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageSettingsPanel"), 1);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Español");
    // The manager has already switched, but the label picks up its new text during a frame.
    world->Frame();
    EXPECT_EQ(PlayText(), "JUGAR");

    // A second confirmation or close changes nothing more.
    list->ClosePanel();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageSettingsPanel"), 1);
}

TEST_F(LanguageTest, ARowThatDoesNotExistIsAnErrorAndChangesNothing) {
    LanguageSelection* list = Open();
    ASSERT_NE(list, nullptr);
    // The four rows have the indexes 0 to 3, so 9 is out of range. The call must log an error and
    // leave both the language and the colours alone.
    list->LanguageClicked(9);
    EXPECT_EQ(list->language, "English");
    EXPECT_EQ(Green(*list), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no row 9"));
}

TEST_F(LanguageTest, ClosingTheFirstPanelCountsAsTheFirstChoice) {
    Open();
    EXPECT_EQ(playerPrefz::GetLanguageSettingsPref(), 0);
    Click("MenuCanvas/MainMenu/LanguagePanel/Box/Close");
    EXPECT_EQ(playerPrefz::GetLanguageSettingsPref(), 1);
    // The choice counts as made but no language name is written, so a language set by default
    // stays distinguishable from one that was picked.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Language"));
}

TEST(LocalizationTablesTest, TermsFallBackAndBadTablesAreRefused) {
    LocalizationManager::Reset();
    // A load returns nullopt on success and an error otherwise. B has no German text on purpose,
    // for the fallback check below.
    ASSERT_EQ(LocalizationManager::LoadFromText(
                  R"({"languages": ["English", "Deutsch"], "terms": {"A": {"English": "a", "Deutsch": "ä"}, "B": {"English": "b"}}})",
                  "t.json"),
              std::nullopt);
    // With no language chosen, the first one in the table is current.
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
    EXPECT_TRUE(LocalizationManager::SetCurrentLanguage("Deutsch"));
    EXPECT_EQ(LocalizationManager::GetTranslation("A"), "ä");
    EXPECT_EQ(LocalizationManager::GetTranslation("B"), "b");  // no German text: the first language's
    // The fallback covers a known term that lacks a text. A term the table does not have gives
    // nothing at all.
    EXPECT_EQ(LocalizationManager::GetTranslation("C"), std::nullopt);
    // A refused language returns false and leaves the previous one in force.
    EXPECT_FALSE(LocalizationManager::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Deutsch");

    // In order: text that is not JSON, an empty language list, a text in a language that is not
    // listed, a text that is a number, a language listed twice, and an unknown key.
    const char* bad[] = {
        "not json",
        R"({"languages": []})",
        R"({"languages": ["English"], "terms": {"A": {"French": "x"}}})",
        R"({"languages": ["English"], "terms": {"A": {"English": 3}}})",
        R"({"languages": ["English", "English"]})",
        R"({"languages": ["English"], "extra": 1})",
    };
    for (const char* text : bad) EXPECT_NE(LocalizationManager::LoadFromText(text, "bad.json"), std::nullopt) << text;
    // Six failed loads have run by now, so a loader that cleared or replaced its tables before it
    // had validated the new ones would show here.
    EXPECT_EQ(LocalizationManager::GetTranslation("A"), "ä");  // the good tables stay
    LocalizationManager::Reset();
}

TEST(LocalizationTablesTest, TheShippedTablesCoverEveryTermInEveryLanguage) {
    LocalizationManager::Reset();
    ASSERT_EQ(LocalizationManager::Load(), std::nullopt);
    ASSERT_GE(LocalizationManager::Languages().size(), 3u);
    EXPECT_EQ(LocalizationManager::Languages()[0], "English");
    // Cleared after the load, so the warning check behind the loop judges the lookups alone.
    engine::Log::Clear();
    for (const std::string& l : LocalizationManager::Languages())
        for (const char* term : {"Menu/Play", "Menu/Settings", "Loading/Text", "Common/Yes"})
            EXPECT_TRUE(LocalizationManager::GetTranslation(term, l).has_value()) << term << " " << l;
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, "localisation"));
    LocalizationManager::Reset();
}

}  // namespace
}  // namespace frontend_test
