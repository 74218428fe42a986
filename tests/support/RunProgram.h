#pragma once
#include <string>

namespace fern::testing {

struct ProgramResult {
    int exitCode = -1;
    std::string output; ///< standard output and standard error together
};

/// Runs the built fernmoor executable with `arguments` (a shell-quoted argument string) and
/// optional environment assignments ("A=1 B=2"), capturing its output.
ProgramResult RunFernmoor(const std::string& arguments, const std::string& environment = "");

} // namespace fern::testing
