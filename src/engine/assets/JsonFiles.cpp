#include "engine/assets/JsonFiles.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace fern::engine {

std::vector<std::string> ListJsonFiles(const std::filesystem::path& root, std::error_code& error) {
    std::vector<std::string> paths;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json")
            paths.push_back(std::filesystem::relative(it->path(), root).generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string JsonParseErrorDetail(std::string_view text) {
    try {
        [[maybe_unused]] const auto parsed = nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." → keep the tail.
        std::string what = e.what();
        auto at = what.find("at line");
        return ": " + (at == std::string::npos ? what : what.substr(at));
    }
    return "";
}

} // namespace fern::engine
