#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    using namespace fern;
    CommandLine line;
    try {
        line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const CommandLineError& error) {
        std::fprintf(stderr, "fernmoor: %s\n", error.message.c_str());
        return 2;
    }
    if (line.mode == CommandLine::Mode::Help) {
        std::fputs(CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    return 0;
}
