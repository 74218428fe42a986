#pragma once
#include <stdexcept>
#include <string>

namespace fern::engine {

/// A broken precondition that only wrong authoring or a wrong call can cause.
/// The message is a fixed English text that callers and tests compare verbatim.
class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace fern::engine
