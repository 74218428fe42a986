#pragma once
#include "engine/core/GameError.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fern::engine {

/// A text handed to Base64::Decode is not standard Base64.
class Base64Error : public GameError {
public:
    using GameError::GameError;
};

/// Standard Base64: the alphabet with '+' and '/', '=' padding to whole groups of four, no line
/// breaks. Decode accepts exactly what Encode writes (whitespace included is an error).
class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    /// Throws Base64Error saying what is wrong (length, character and position, padding).
    static std::vector<uint8_t> Decode(std::string_view text);
};

} // namespace fern::engine
