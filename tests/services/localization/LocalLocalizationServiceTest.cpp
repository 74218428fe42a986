#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "config/LocalizedString.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "services/localization/GameStrings.h"
#include "services/localization/LocalLocalizationService.h"
#include "services/localization/LocalizedText.h"
#include "services/localization/StringTables.h"

namespace fern {
namespace {

TEST(LocalLocalizationServiceTest, InitializeAppliesOnlyAnAvailableExplicitCode) {
    struct Case {
        const char* stored;
        const char* selected;
        bool warns;
    };
    // "default" counts as no explicit choice and leads to "en" quietly. "xx" leads there too, but
    // with a warning, because it names a locale that is not in the list.
    const Case cases[] = {
        {"", "en", false},
        {"default", "en", false},
        {"fr", "fr", false},
        {"xx", "en", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LocalLocalizationService localization({"en", "de", "fr"});
        engine::LogCapture log;
        localization.Initialize(c.stored);
        EXPECT_TRUE(localization.IsInitialized());
        EXPECT_EQ(localization.GetSelectedLocaCode(), c.selected);
        EXPECT_EQ(log.Contains(engine::Log::Level::Warning, "is not available"), c.warns);
    }
}

TEST(LocalLocalizationServiceTest, ChangingToAnUnknownLocaleKeepsTheSelection) {
    LocalLocalizationService localization({"en", "de"});
    EXPECT_TRUE(localization.ChangeSelectedLocale("de"));
    // Initialize accepts "default" without complaint, but it is not a locale to switch to, so "de"
    // stays.
    EXPECT_FALSE(localization.ChangeSelectedLocale("default"));
    EXPECT_EQ(localization.GetSelectedLocaCode(), "de");
    EXPECT_THROW(LocalLocalizationService(std::vector<std::string>{}), std::runtime_error);
}

// With the game's tables: the languages offered are the tables', the desktop's language is the
// system's choice, --language holds over the stored one, and shown labels follow a change.
TEST(LocalLocalizationServiceTest, TablesDesktopLanguageForcedLanguageAndShownLabels) {
    StringTables tables;
    tables.Set("en", "hud", "pause.title", "Paused");
    tables.Set("de", "hud", "pause.title", "Pause");
    const StringTables* previous = GameStrings::Tables();
    const std::string previousLanguage = GameStrings::Language();
    {
        LocalLocalizationService localization;
        localization.UseTables(tables, "de");
        EXPECT_EQ(localization.AvailableLocales(), (std::vector<std::string>{"en", "de"}));
        EXPECT_EQ(localization.GetAvailableLocaleNames(), (std::vector<std::string>{"English", "Deutsch"}));
        EXPECT_EQ(localization.GetSelectedLocaIdx(), 1);
        localization.Initialize("default");
        EXPECT_EQ(Loc::Text("hud", "pause.title"), "Pause") << "\"default\" keeps the desktop's language";
        localization.Initialize("en");
        EXPECT_EQ(Loc::Text("hud", "pause.title"), "Paused");

        engine::Engine engine;
        engine::Scene& scene = engine.Scenes().CreateScene("Labels");
        auto& label = scene.CreateGameObject("Label").AddComponent<engine::Text>();
        LocalizedText::Attach(label, "hud", "pause.title");
        EXPECT_EQ(label.text, "Paused");
        EXPECT_TRUE(localization.ChangeSelectedLocaleByIndex(1));
        engine.Step(1 / 60.f);
        EXPECT_EQ(label.text, "Pause") << "a shown label follows at the next frame";
        EXPECT_FALSE(localization.ChangeSelectedLocaleByIndex(2));
    }
    {
        LocalLocalizationService localization;
        localization.UseTables(tables, "fr");
        EXPECT_EQ(localization.GetSelectedLocaCode(), "en") << "a desktop language without tables: English";
        localization.ForceLocale("de");
        localization.Initialize("en");
        EXPECT_EQ(localization.GetSelectedLocaCode(), "de") << "--language holds over the stored choice";
        EXPECT_THROW(localization.ForceLocale("fr"), std::runtime_error);
    }
    GameStrings::Use(previous, previousLanguage);
}

} // namespace
} // namespace fern
