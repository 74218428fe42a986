#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fern::engine {

/// The JSON files under `root`, recursively, as sorted paths relative to it with '/' separators.
/// A folder that cannot be listed sets `error` and returns what was found so far.
std::vector<std::string> ListJsonFiles(const std::filesystem::path& root, std::error_code& error);

/// Where and why `text` is not valid JSON, as ": at line 3, column 5: ..." for appending to a
/// problem; empty when the text parses.
std::string JsonParseErrorDetail(std::string_view text);

} // namespace fern::engine
