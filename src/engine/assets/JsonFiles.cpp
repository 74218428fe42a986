#include "engine/assets/JsonFiles.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/AcceptingJsonSax.h"

namespace fern::engine {

std::vector<std::string> ListJsonFiles(const std::filesystem::path& root, std::error_code& error) {
    std::vector<std::string> paths;
    // The error-code overloads end the walk on a failure instead of throwing, so the paths found
    // so far are kept.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json")
            paths.push_back(std::filesystem::relative(it->path(), root).generic_string());
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

namespace {

/// Remembers the first error with the byte offset it happened at: the
/// DOM parser's exceptions for overflowing numbers (1e400) carry no position.
struct FirstError : AcceptingJsonSax {
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        offset = position;
        message = error.what();
        isParseError = dynamic_cast<const nlohmann::detail::parse_error*>(&error) != nullptr;
        return false;
    }

    std::size_t offset = 0;
    std::string message;
    bool isParseError = false;
};

} // namespace

std::string JsonParseErrorDetail(std::string_view text) {
    FirstError handler;
    if (nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &handler)) return "";
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." → keep the tail.
    if (handler.isParseError) {
        const auto at = handler.message.find("at line");
        if (at != std::string::npos) return ": " + handler.message.substr(at);
    }
    // Other errors (a number beyond the double range) say what but not where: count it out.
    // The offset is one past the last character read.
    const std::size_t end = std::min(handler.offset, text.size());
    std::size_t line = 1, column = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    std::string what = handler.message;
    if (const auto close = what.find("] "); what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
        what = what.substr(close + 2);
    return ": at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

} // namespace fern::engine
