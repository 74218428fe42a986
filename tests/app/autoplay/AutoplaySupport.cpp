/*
 * Plays levels for the autoplay tests and returns each result with the errors logged meanwhile.
 * BotGame and Replay both fill in AutoplayOptions and go through Play, which uses the one set of
 * assets loaded on first use. Bot games are kept by level and seed, while a replay is run afresh
 * on every call.
 */
#include "app/autoplay/AutoplaySupport.h"

#include <map>
#include <memory>

#include "app/GameAssets.h"
#include "app/autoplay/AutoplayRunner.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"

namespace fern::testing_autoplay {

GameAssets& AuthoredAssets() {
    static std::unique_ptr<GameAssets> assets = [] {
        auto loaded = std::make_unique<GameAssets>(GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot()));
        // A static whose initializer throws stays uninitialized, so the next call tries to load
        // again.
        if (!loaded->problems.empty()) throw engine::GameError("the authored assets have problems: " + loaded->problems.front());
        return loaded;
    }();
    return *assets;
}

namespace {

PlayedGame Play(const AutoplayOptions& options) {
    // Created before the run so that its entries cover the whole game.
    engine::LogCapture log;
    PlayedGame game;
    game.result = AutoplayRunner(AuthoredAssets()).Run(options);
    for (const auto& entry : log.Entries())
        if (entry.level == engine::Log::Level::Error) game.errors += entry.message + "\n";
    return game;
}

} // namespace

const PlayedGame& BotGame(const LevelId& level, int seed) {
    static std::map<std::pair<LevelId, int>, PlayedGame> games;
    auto key = std::make_pair(level, seed);
    if (auto it = games.find(key); it != games.end()) return it->second;
    AutoplayOptions options;
    options.level = level;
    options.seed = seed;
    // Adding to a std::map does not move its elements, so references returned earlier stay valid.
    return games.emplace(key, Play(options)).first->second;
}

PlayedGame Replay(const LevelId& level, int seed, const std::vector<BotAction>& actions, int frameLimit) {
    AutoplayOptions options;
    options.frameLimit = frameLimit;
    options.level = level;
    options.seed = seed;
    options.replay = actions;
    return Play(options);
}

} // namespace fern::testing_autoplay
