/*
 * Checks how a stored language code becomes the selected locale, at startup and on a later change,
 * and that an unavailable code never becomes the selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/localization/LocalLocalizationService.h"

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

} // namespace
} // namespace fern
