#include <gtest/gtest.h>

#include "common/build/BuildService.h"
#include "engine/core/GameError.h"

namespace fern {
namespace {

engine::Ref<SingleBuildConfig> MakeBuild(const std::string& name, bool cheats, bool hidden) {
    auto build = std::make_shared<SingleBuildConfig>();
    build->name = name;
    build->debugCheats = cheats;
    build->debugCheatsHidden = hidden;
    return build;
}

TEST(BuildServiceTest, CurrentBuildIsTheSingleOrTheFirstOfAMultiBuild) {
    BuildService service;
    EXPECT_THROW(
        try { service.CurrentBuild(); } catch (const engine::GameError& e) {
            EXPECT_STREQ(e.what(), "bad build config");
            throw;
        },
        engine::GameError);

    auto multi = std::make_shared<MultiBuildConfig>();
    multi->buildConfigs = {MakeBuild("first", true, false), MakeBuild("second", false, false)};
    service.buildConfig = multi;
    EXPECT_EQ(service.CurrentBuild().name, "first");

    multi->buildConfigs.clear();
    EXPECT_THROW(service.CurrentBuild(), engine::GameError);
    service.buildConfig = std::make_shared<BuildConfig>();
    EXPECT_THROW(service.CurrentBuild(), engine::GameError);
}

TEST(BuildServiceTest, HiddenCheatsNeedTheRunTimeSwitch) {
    struct Case {
        bool cheats, hidden, revealed, expected;
    };
    for (const Case& c : {Case{false, false, false, false}, Case{true, false, false, true},
                          Case{true, true, false, false}, Case{true, true, true, true}, Case{false, true, true, false}}) {
        auto build = MakeBuild("b", c.cheats, c.hidden);
        build->hiddenDebugCheatsEnabled = c.revealed;
        EXPECT_EQ(build->AreCheatsEnabled(), c.expected) << c.cheats << c.hidden << c.revealed;
    }
}

TEST(BuildServiceTest, VersionTexts) {
    BuildVersion version{2, 0, 9, "rc"};
    EXPECT_EQ(version.ApplicationVersion(), "2.0.9");
    EXPECT_EQ(version.BuildName(), "2.0.9-rc");
    version.IncrementVersion();
    EXPECT_EQ(version.ApplicationVersion(), "2.1.0");
    version.IncrementBuildNumber();
    EXPECT_EQ(version.ApplicationVersion(), "2.1.1");
}

TEST(BuildServiceTest, BuildVariantPicksItsConfiguration) {
    BuildService service;
    auto dev = MakeBuild("Development Build Config", true, false);
    auto release = MakeBuild("Release Build Config", true, true);
    service.buildConfig = dev;
    service.multiBuildEntries = {{dev}, {release}};
    service.ApplyBuildVariant("Release", "Dec 22 2026");
    EXPECT_EQ(&service.CurrentBuild(), release.get());
    EXPECT_EQ(service.buildDate, "Dec 22 2026");
    service.buildDate = "authored";
    service.ApplyBuildVariant("Development", "later");
    EXPECT_EQ(&service.CurrentBuild(), dev.get());
    EXPECT_EQ(service.buildDate, "authored");
}

} // namespace
} // namespace fern
