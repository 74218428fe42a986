#include "app/CommandLine.h"

#include <charconv>

namespace fern {

namespace {

int ParseCount(const std::string& option, const std::string& text, int minimum) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < minimum)
        throw CommandLineError{option + " expects a whole number of at least " + std::to_string(minimum) + ", not '" +
                               text + "'"};
    return value;
}

} // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
                throw CommandLineError{arg + " expects a value"};
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            line.mode = Mode::Help;
        } else if (arg == "--check-assets") {
            line.mode = Mode::CheckAssets;
        } else if (arg == "--headless") {
            line.isHeadless = true;
        } else if (arg == "--frames") {
            line.frames = ParseCount(arg, value(), 0);
        } else if (arg == "--seed") {
            line.seed = ParseCount(arg, value(), 0);
        } else if (arg == "--data-dir") {
            line.dataDir = value();
        } else {
            throw CommandLineError{"unknown argument '" + arg + "' (see fernmoor --help)"};
        }
    }
    if (line.frames && !line.isHeadless) throw CommandLineError{"--frames needs --headless"};
    return line;
}

std::string CommandLine::HelpText() {
    return "Fernmoor: defend the dino egg against the Neanders.\n"
           "\n"
           "usage: fernmoor [options]\n"
           "\n"
           "  --headless          run without a window (fixed 1/60 s frames, no sleeping)\n"
           "  --frames N          with --headless: run N frames, then exit\n"
           "  --seed S            seed of the game's random generator\n"
           "  --data-dir DIR      folder of the player's save (default: $FERNMOOR_DATA_DIR,\n"
           "                      else $XDG_DATA_HOME/fernmoor, else ~/.local/share/fernmoor)\n"
           "  --check-assets      load and check every config asset, report each problem, exit\n"
           "  --help              show this text\n"
           "\n"
           "  save export [--data-dir D]        print the player's save as plain JSON\n"
           "  save import FILE [--data-dir D]   keep the current save as a backup, store FILE\n"
           "  save reset --yes [--data-dir D]   keep the current save as a backup, start a new game\n"
           "\n"
           "exit codes: 0 success, 1 failure while running, 2 bad command line\n";
}

} // namespace fern
