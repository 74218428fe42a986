/*
 * Picks one kind of run from the arguments and returns its exit code. The save command is
 * recognised before the general parser sees the arguments; otherwise the parsed mode leads to the
 * help text, the asset check or the game. Arguments that fail to parse give 2, and a standard
 * exception leaving RunGame gives 1.
 */
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/AssetCheck.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/assets/AssetDatabase.h"
#include "save/SaveCommands.h"

int main(int argc, char** argv) {
    using namespace fern;
    // `fernmoor save ...` has its own small command line.
    if (argc >= 2 && std::string(argv[1]) == "save")
        return RunSaveCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);

    CommandLine line;
    try {
        line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const CommandLineError& error) {
        std::fprintf(stderr, "fernmoor: %s\n", error.message.c_str());
        return 2;
    }
    switch (line.mode) {
    case CommandLine::Mode::Help:
        std::fputs(CommandLine::HelpText().c_str(), stdout);
        return 0;
    case CommandLine::Mode::CheckAssets:
        return RunAssetCheck(engine::AssetDatabase::DefaultAssetsRoot(), std::cout, std::cerr);
    // Leaves the switch so that the game starts inside the try block below.
    case CommandLine::Mode::Play:
        break;
    }
    try {
        return RunGame(line, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fernmoor: %s\n", error.what());
        return 1;
    }
}
