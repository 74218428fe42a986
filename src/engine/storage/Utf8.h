#pragma once
#include <string_view>

namespace fern::engine {

/// UTF-8 checks for text that leaves the process (JSON files, deciphered documents).
class Utf8 {
public:
    /// True for well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    static bool IsValid(std::string_view text);
};

} // namespace fern::engine
