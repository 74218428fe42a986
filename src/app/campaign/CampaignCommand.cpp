#include "app/campaign/CampaignCommand.h"

#include <ostream>
#include <tuple>

#include "app/CommandLine.h"
#include "app/campaign/CampaignRunner.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace fern {

CampaignOptions CampaignOptionsFor(const CommandLine& line) {
    CampaignOptions options;
    options.levels = line.campaign.value_or(1);
    options.seed = line.seed.value_or(0);
    if (line.screenshots) options.screenshotsFolder = *line.screenshots;
    if (line.size) std::tie(options.screenWidth, options.screenHeight) = *line.size;
    return options;
}

int RunCampaignCommand(const CommandLine& line, GameAssets& assets, std::ostream& out, std::ostream& err) {
    CampaignOptions options = CampaignOptionsFor(line);
    try {
        options.dataFolder = engine::DataFolder::Prepare(
            line.dataDir ? std::optional<std::filesystem::path>(*line.dataDir) : std::nullopt);
    } catch (const std::exception& error) {
        err << "fernmoor: " << error.what() << "\n";
        return 1;
    }
    // Every spawn and drop logs a line; the result line is what a run is for.
    engine::Log::Level printLevel = engine::Log::PrintLevel();
    engine::Log::SetPrintLevel(engine::Log::Level::Warning);
    CampaignRunner runner(assets);
    CampaignResult result = runner.Run(options);
    engine::Log::SetPrintLevel(printLevel);
    if (result.levelsWon < options.levels) err << "fernmoor: campaign stopped: " << result.stopReason << "\n";
    out << result.ToJsonLine() << "\n";
    out.flush();
    if (result.failedSaves > 0) {
        err << "fernmoor: " << result.failedSaves << (result.failedSaves == 1 ? " save" : " saves")
            << " could not be written, so the progress above is not all on disk; the last failure: "
            << result.saveProblem << "\n";
        return 1;
    }
    if (runner.picturesFailed) {
        err << "fernmoor: could not write the screenshots into " << *line.screenshots << "\n";
        return 1;
    }
    return 0;
}

} // namespace fern
