#pragma once
// The authored assets loaded once for the autoplay tests, and the bot's game of a level with a
// seed played once and shared (a level takes a while in a sanitizer build).
#include "app/autoplay/AutoplayResult.h"
#include "app/autoplay/AutoplayRunner.h"
#include <string>
#include <vector>

#include "config/LevelId.h"

namespace fern {
struct GameAssets;
}

namespace fern::testing_autoplay {

GameAssets& AuthoredAssets();
struct PlayedGame {
    AutoplayResult result;
    /// The errors logged during the game, one per line.
    std::string errors;
};

/// The bot's game of `level` with `seed`, played on first use.
const PlayedGame& BotGame(const LevelId& level, int seed);
/// A replay of `actions` on `level` with `seed`, without the bot (up to `frameLimit` frames).
PlayedGame Replay(const LevelId& level, int seed, const std::vector<BotAction>& actions,
                  int frameLimit = AutoplayOptions::kDefaultFrameLimit);

} // namespace fern::testing_autoplay
