#pragma once
#include <iosfwd>

namespace fern {

struct CommandLine;
struct GameAssets;

/// `--headless --autoplay --campaign N`: runs the campaign on the data folder of the command
/// line and prints its result as one line of JSON on `out`. Returns the exit code.
int RunCampaignCommand(const CommandLine& line, GameAssets& assets, std::ostream& out, std::ostream& err);

} // namespace fern
