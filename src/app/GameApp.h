#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace fern {

/// Runs the game for a parsed command line: loads and checks the config assets, starts the
/// engine with "App Scene" and runs frames headless or windowed. Returns the exit code.
int RunGame(const CommandLine& line, std::ostream& out, std::ostream& err);

} // namespace fern
