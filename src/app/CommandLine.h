#pragma once
#include <optional>
#include <string>
#include <vector>

namespace fern {

/// What the player or a tool asked for on the command line.
struct CommandLine {
    enum class Mode { Play, Help, CheckAssets };

    Mode mode = Mode::Play;
    bool isHeadless = false;
    std::optional<int> frames;
    std::optional<int> seed;
    std::optional<std::string> dataDir;

    /// Parses the arguments after the program name. Throws CommandLineError with a one-line
    /// message on an unknown option or a malformed value.
    static CommandLine Parse(const std::vector<std::string>& args);
    /// The text printed by --help.
    static std::string HelpText();
};

/// A command line the program cannot run; main prints the message and exits with code 2.
struct CommandLineError {
    std::string message;
};

} // namespace fern
