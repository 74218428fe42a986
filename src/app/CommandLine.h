#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/LevelId.h"

namespace fern {

/// What the player or a tool asked for on the command line.
struct CommandLine {
    enum class Mode { Play, Help, CheckAssets };

    Mode mode = Mode::Play;
    bool isHeadless = false;
    std::optional<int> frames;
    std::optional<int> seed;
    std::optional<std::string> dataDir;
    /// --autoplay: the built-in player bot plays the level named by `level`.
    bool isAutoplay = false;
    /// --level I-L (one-based, as the map shows it). Whether the world has that level is
    /// checked once the assets are loaded.
    std::optional<LevelId> level;
    /// --campaign N: with --autoplay, the bot plays N levels in order through the game's own
    /// scenes (start screen, intro, world map), continuing the save of the data folder.
    std::optional<int> campaign;
    /// --screenshot FILE: the last frame drawn is written there as PNG (headless: drawn by the
    /// software renderer).
    std::optional<std::string> screenshot;
    /// --screenshots DIR: one PNG of each scene and window the first time it shows (the window
    /// and the campaign).
    std::optional<std::string> screenshots;
    /// --language CODE: the texts of this run in that language (the settings' choice is kept).
    /// Whether the string tables have it is checked once the assets are loaded.
    std::optional<std::string> language;
    /// --keys F:KEY,...: key presses at given frames in the window (scripted checks).
    std::optional<std::string> keys;
    /// --size WxH: the screen's size in pixels (the window's when it opens).
    std::optional<std::pair<int, int>> size;

    /// Parses the arguments after the program name. Throws CommandLineError with a one-line
    /// message on an unknown option or a malformed value.
    static CommandLine Parse(const std::vector<std::string>& args);
    /// The text printed by --help.
    static std::string HelpText();
    /// Reads "I-L" (one-based island and level numbers, e.g. "1-3"); nullopt when malformed.
    static std::optional<LevelId> ParseLevel(const std::string& text);
    /// Reads "WxH" (pixels, each 64 to 8192, e.g. "1280x720"); nullopt when malformed.
    static std::optional<std::pair<int, int>> ParseSize(const std::string& text);
};

/// A command line the program cannot run; main prints the message and exits with code 2.
struct CommandLineError {
    std::string message;
};

} // namespace fern
