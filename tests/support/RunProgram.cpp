/*
 * Runs the game binary through a shell and collects its output and exit code.
 */
#include "support/RunProgram.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace fern::testing {

ProgramResult RunFernmoor(const std::string& arguments, const std::string& environment) {
    std::string command = environment + " '" FERN_BINARY "' " + arguments + " 2>&1";
    ProgramResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    // A program ended by a signal has no exit code, so it reports -1, the same value as when the
    // pipe could not be opened.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace fern::testing
