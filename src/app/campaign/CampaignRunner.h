#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "app/campaign/CampaignResult.h"
#include "engine/core/DateTime.h"

namespace fern {

struct GameAssets;

struct CampaignOptions {
    /// New levels to win in this run (replays come on top).
    int levels = 1;
    int seed = 0;
    /// The player's data folder (prefs.json and the services' records); created when missing.
    std::filesystem::path dataFolder;
    /// --screenshots: where one picture of each scene and window goes the first time it shows.
    std::optional<std::filesystem::path> screenshotsFolder;
    /// Where the simulated clock starts, in place of the system's time (SimulatedClock::StartFor):
    /// the day and hour decide the shop's daily offers, the refills and the timers, so a run that
    /// must come out the same on any day (a test on a new data folder) names its start.
    std::optional<engine::DateTime> startUtc;
    /// --size: the screen's width and height in pixels (the layout follows it, as in a window).
    int screenWidth = 1280;
    int screenHeight = 720;
    /// Safety net for a run that stops making progress: frames per level asked for.
    int framesPerLevel = 60 * 60 * 15;

    /// Frames the whole run may take: framesPerLevel for each level asked for and one more, in
    /// 64 bits, since the command line allows up to INT_MAX levels.
    long long FrameLimit() const {
        return static_cast<long long>(framesPerLevel) * (static_cast<long long>(levels) + 1);
    }
};

/// Plays a campaign in the real engine, headless with fixed 1/60 s frames, the simulated
/// wall clock and the headless screen (whose UI event system carries the player's taps; it
/// draws only the pictures asked for): launch ("App Scene" starts the services), the start screen (which loads the
/// player's record from the data folder), the intro for a new player, then battles and the
/// world map in turn, the battle bot and the campaign bot in "App Scene". The record saves
/// itself into the data folder as it changes and once more at the end.
///
/// The run plays on its own record (a fresh copy of the authored one, filled from the folder),
/// so runs in one process do not share progress except through the folder.
class CampaignRunner {
public:
    /// `assets` must be loaded without problems and outlive the runner.
    explicit CampaignRunner(GameAssets& assets) : assets(assets) {}

    /// Throws engine::GameError without a root config, engine::StorageError when the folder
    /// cannot be made.
    CampaignResult Run(const CampaignOptions& options);
    /// The pictures the last run wrote (with screenshotsFolder).
    std::vector<std::filesystem::path> pictures;
    bool picturesFailed = false;

private:
    GameAssets& assets;
};

} // namespace fern
