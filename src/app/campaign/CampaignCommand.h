#pragma once
#include <iosfwd>

namespace fern {

struct CampaignOptions;
struct CommandLine;
struct GameAssets;

/// The run the command line asks for (all but the data folder, which the command prepares).
CampaignOptions CampaignOptionsFor(const CommandLine& line);

/// `--headless --autoplay --campaign N`: runs the campaign on the data folder of the command
/// line and prints its result as one line of JSON on `out`. Returns the exit code.
int RunCampaignCommand(const CommandLine& line, GameAssets& assets, std::ostream& out, std::ostream& err);

} // namespace fern
