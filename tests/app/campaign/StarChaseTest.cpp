#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../autoplay/AutoplaySupport.h"
#include "app/GameAssets.h"
#include "app/campaign/CampaignResult.h"
#include "app/campaign/StarChase.h"
#include "config/RootConfig.h"
#include "save/PlayerSaveData.h"

namespace fern {
namespace {

struct ReplayCase {
    const char* what;
    int firstIslandWon;
    /// Stars of the second island's levels won so far, in order.
    std::vector<int> secondIslandStars;
    /// Levels replayed earlier in this run.
    std::vector<std::string> replayedInRun;
    /// Levels whose record holds a second win.
    std::vector<std::string> wonTwice;
    std::optional<std::string> expected;
};

TEST(StarChaseTest, TheLevelToReplayFollowsTheLookBackAfterEveryThirdLevelOfAnIsland) {
    const std::vector<ReplayCase> cases = {
        {"the first island is played straight through", 3, {}, {}, {}, std::nullopt},
        {"after 2-3 the latest of its three levels below three stars", 8, {3, 2, 2}, {}, {}, "2-3"},
        {"a level with three stars is passed over", 8, {2, 2, 3}, {}, {}, "2-2"},
        {"three stars everywhere: nothing to chase", 8, {3, 3, 3}, {}, {}, std::nullopt},
        {"no look back between the third and the sixth level", 8, {2, 2, 2, 2}, {}, {}, std::nullopt},
        {"after 2-6 only 2-4 to 2-6 are looked at", 8, {2, 2, 2, 2, 3, 3}, {}, {}, "2-4"},
        {"a replay short of three stars ends the chase", 8, {2, 2, 2}, {"2-1"}, {}, std::nullopt},
        {"a replay that won the third star keeps the chase going", 8, {2, 2, 3}, {"2-3"}, {"2-3"}, "2-2"},
        {"a replay of an earlier look back does not count", 8, {2, 2, 2, 2, 2, 2}, {"2-3"}, {}, "2-6"},
        {"a level won twice is not chased again", 8, {2, 2, 2}, {}, {"2-3"}, "2-2"},
    };
    RootConfig& root = *testing_autoplay::AuthoredAssets().database->All<RootConfig>().front();
    engine::Ref<PlayerSaveData> authored = root.playerSaveData;
    for (const ReplayCase& c : cases) {
        root.playerSaveData = std::make_shared<PlayerSaveData>();
        WorldMapSaveData& map = root.playerSaveData->worldMap;
        for (int l = 0; l < c.firstIslandWon; ++l) map.MarkLevelAsCompleted(LevelId(0, l), 2);
        map.UnlockIsland(1);
        for (std::size_t l = 0; l < c.secondIslandStars.size(); ++l)
            map.MarkLevelAsCompleted(LevelId(1, static_cast<int>(l)), c.secondIslandStars[l]);
        std::vector<CampaignPlayedLevel> played;
        for (const std::string& level : c.replayedInRun) {
            CampaignPlayedLevel replay;
            replay.level = level;
            replay.isReplay = true;
            played.push_back(replay);
        }
        for (const std::string& level : c.wonTwice) {
            const int levelIdx = level.back() - '1';
            map.MarkLevelAsCompleted(LevelId(1, levelIdx), c.secondIslandStars[static_cast<std::size_t>(levelIdx)]);
        }
        const std::optional<LevelId> replay = StarChase::LevelToReplay(root, played);
        EXPECT_EQ(replay ? std::optional<std::string>(replay->AsIdString()) : std::nullopt, c.expected) << c.what;
    }
    root.playerSaveData = authored;
}

} // namespace
} // namespace fern
