#include <gtest/gtest.h>

#include "common/build/BuildService.h"
#include "app/GameAssets.h"

namespace fern {
namespace {

TEST(GameAssetsTest, TheAuthoredAssetsLoadAndThisBuildsVariantPicksTheConfiguration) {
    GameAssets assets = GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot());
    ASSERT_TRUE(assets.problems.empty()) << assets.problems.front();
    auto service = assets.database->Require<BuildService>("Build Service");
    EXPECT_EQ(service->CurrentBuild().name, std::string(FERN_BUILD_VARIANT) + " Build Config");
    EXPECT_FALSE(service->buildDate.empty());
}

} // namespace
} // namespace fern
