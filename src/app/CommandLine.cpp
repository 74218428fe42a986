#include "app/CommandLine.h"

#include <charconv>

namespace fern {

namespace {

// Reads a whole number of at least minimum; option serves only to name the culprit in the message.
int ParseCount(const std::string& option, const std::string& text, int minimum) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12x" parses as 12 but stops before the x and is
    // refused. A number too large for int sets error, and empty text does too.
    if (error != std::errc() || end != text.data() + text.size() || value < minimum)
        throw CommandLineError{option + " expects a whole number of at least " + std::to_string(minimum) + ", not '" +
                               text + "'"};
    return value;
}

} // namespace

std::optional<LevelId> CommandLine::ParseLevel(const std::string& text) {
    std::size_t dash = text.find('-');
    // Both sides of the first dash need at least one character, which refuses "-3" and "1-" before
    // any number is read.
    if (dash == std::string::npos || dash == 0 || dash + 1 >= text.size()) return std::nullopt;
    auto number = [](const char* begin, const char* end) -> std::optional<int> {
        int value = 0;
        auto [stop, error] = std::from_chars(begin, end, value);
        // Each part must be a number from 1 up, read to its end. In "1-2-3" the second part is
        // "2-3", which stops at its dash, and in "1--3" it is -3; both are refused.
        if (error != std::errc() || stop != end || value < 1) return std::nullopt;
        return value;
    };
    std::optional<int> island = number(text.data(), text.data() + dash);
    std::optional<int> level = number(text.data() + dash + 1, text.data() + text.size());
    if (!island || !level) return std::nullopt;
    return LevelId::Humanized(*island, *level);
}

std::optional<std::pair<int, int>> CommandLine::ParseSize(const std::string& text) {
    // Only a lower-case x separates the sides: "1280x720" splits at index 4 into 1280 and 720.
    std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto number = [](const char* begin, const char* end) -> std::optional<int> {
        int value = 0;
        auto [stop, error] = std::from_chars(begin, end, value);
        // The bounds are inclusive, so 64 and 8192 pass while 63 and 8193 do not. An empty side,
        // as in "x720", is refused too.
        if (begin == end || error != std::errc() || stop != end || value < 64 || value > 8192) return std::nullopt;
        return value;
    };
    std::optional<int> width = number(text.data(), text.data() + x);
    std::optional<int> height = number(text.data() + x + 1, text.data() + text.size());
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}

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
        } else if (arg == "--keys") {
            line.keys = value();
        } else if (arg == "--language") {
            line.language = value();
        } else if (arg == "--screenshot") {
            line.screenshot = value();
        } else if (arg == "--screenshots") {
            line.screenshots = value();
        } else if (arg == "--size") {
            const std::string& text = value();
            line.size = ParseSize(text);
            if (!line.size)
                throw CommandLineError{"--size expects WIDTHxHEIGHT in pixels like 1280x720 (each 64 to 8192), not '" +
                                       text + "'"};
        } else if (arg == "--autoplay") {
            line.isAutoplay = true;
        } else if (arg == "--campaign") {
            line.campaign = ParseCount(arg, value(), 1);
        } else if (arg == "--level") {
            const std::string& text = value();
            line.level = ParseLevel(text);
            if (!line.level)
                throw CommandLineError{"--level expects island and level numbers like 1-3, not '" + text + "'"};
        } else {
            throw CommandLineError{"unknown argument '" + arg + "' (see fernmoor --help)"};
        }
    }
    if (line.screenshots && line.isAutoplay && !line.campaign)
        throw CommandLineError{"--screenshots photographs the whole flow: use it with --campaign or in the window"};
    if (line.campaign && !line.isAutoplay) throw CommandLineError{"--campaign needs --autoplay"};
    if (line.campaign && line.level) throw CommandLineError{"--campaign plays the levels in order; leave out --level"};
    if (line.isAutoplay && !line.level && !line.campaign) throw CommandLineError{"--autoplay needs --level I-L (e.g. --level 1-1)"};
    if (line.isAutoplay && !line.isHeadless) throw CommandLineError{"--autoplay needs --headless"};
    if (line.level && !line.isAutoplay) throw CommandLineError{"--level needs --autoplay"};
    return line;
}

std::string CommandLine::HelpText() {
    return "Fernmoor: defend the dino egg against the Neanders.\n"
           "\n"
           "usage: fernmoor [options]\n"
           "\n"
           "  --headless          run without a window (fixed 1/60 s frames, no sleeping)\n"
           "  --frames N          run N frames, then exit (in the window too; the save is left\n"
           "                      as it was unless something was played; headless without\n"
           "                      --data-dir the game runs from its start screen on a save in\n"
           "                      memory)\n"
           "  --seed S            seed of the game's random generator\n"
           "  --autoplay          with --headless and --level: the built-in bot plays the level and\n"
           "                      prints one line of JSON with the result; --frames caps the run\n"
           "  --level I-L         the level to play, island and level numbers as on the map (1-1)\n"
           "  --campaign N        with --headless --autoplay: play N levels in order from the start\n"
           "                      screen, continuing the save in the data folder; prints one line\n"
           "                      of JSON with the progress\n"
           "  --screenshot FILE   write the last frame drawn as PNG (headless: software drawing)\n"
           "  --screenshots DIR   one PNG of each scene and window the first time it shows\n"
           "                      (in the window, or with --campaign)\n"
           "  --size WxH          screen size in pixels (default 1280x720)\n"
           "  --keys F:KEY,...    in the window: press keys at given frames (300:Escape,310:Tab)\n"
           "  --language CODE     show the texts in this language for this run (en, de)\n"
           "  --data-dir DIR      folder of the player's save (default: $FERNMOOR_DATA_DIR,\n"
           "                      else $XDG_DATA_HOME/fernmoor, else ~/.local/share/fernmoor)\n"
           "  --check-assets      check every asset and every file the configs, templates and\n"
           "                      animators name; report each problem, exit 1 on any\n"
           "  --help              show this text\n"
           "\n"
           "  save export [--data-dir D]        print the player's save as plain JSON\n"
           "  save import FILE [--data-dir D]   keep the current save as a backup, store FILE\n"
           "  save reset --yes [--data-dir D]   keep the current save as a backup, start a new game\n"
           "\n"
           "exit codes: 0 success, 1 failure while running, 2 bad command line\n";
}

} // namespace fern
