#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayResult.h"
#include "app/autoplay/BotAction.h"
#include "config/LevelId.h"

namespace fern {

class GameRuntime;
struct GameAssets;
class RootConfig;

/// How to play one level without a window.
struct AutoplayOptions {
    /// Ten minutes of play: far beyond any level's two-star time.
    static constexpr int kDefaultFrameLimit = 60 * 60 * 10;

    LevelId level;
    int seed = 0;
    /// The run stops here when the level has not ended ("frame limit").
    int frameLimit = kDefaultFrameLimit;
    /// When set, these actions are replayed and the bot stays out.
    std::optional<std::vector<BotAction>> replay;
    /// Called once "App Scene" has loaded (e.g. to open a screen for screenshots), and before
    /// the engine ends; both optional.
    std::function<void(GameRuntime&)> onStarted;
    std::function<void(GameRuntime&)> onFinished;
    /// Frames played on after the level ended (the result screen opens two seconds after).
    int framesAfterEnd = 0;
};

/// Plays a level of the authored world in the real engine, headless with fixed 1/60 s frames:
/// "App Scene" first, the run state written into the root config as the metagame writes it
/// (island, level, no boosters), then "IngameScene", with the player bot (or a replay of its
/// actions) in "App Scene". The run ends at the level's LevelCompletedEvent or at the frame
/// limit.
///
/// The battle plays on a copy of the authored save record (a new player), so that every run of
/// the same level and seed starts alike and no run touches the record of another.
class AutoplayRunner {
public:
    /// `assets` must be loaded without problems and outlive the runner.
    explicit AutoplayRunner(GameAssets& assets);

    /// The root config of the assets (the first RootConfig); nullptr when there is none.
    RootConfig* Root() const;
    /// An error message when the world has no such level, naming the valid range:
    /// "no level 9-9; levels are 1-1 to 3-8".
    std::optional<std::string> CheckLevel(const LevelId& level) const;
    /// Runs the level. Throws GameError when the level does not exist (see CheckLevel).
    AutoplayResult Run(const AutoplayOptions& options);

private:
    GameAssets& assets;
};

} // namespace fern
