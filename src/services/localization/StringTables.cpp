#include "services/localization/StringTables.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>

namespace fern {

std::string StringTables::Problem::ToString() const {
    return file.generic_string() + ": " + (key.empty() ? "" : key + ": ") + reason;
}

StringTables StringTables::Load(const std::filesystem::path& locRoot, std::vector<Problem>* problems) {
    StringTables tables;
    auto report = [&](const std::filesystem::path& file, std::string key, std::string reason) {
        if (problems) problems->push_back({file, std::move(key), std::move(reason)});
    };
    std::error_code error;
    if (!std::filesystem::is_directory(locRoot, error)) {
        report(locRoot, "", "no string tables (the folder is missing)");
        return tables;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& languageDir : std::filesystem::directory_iterator(locRoot, error)) {
        if (!languageDir.is_directory()) continue;
        for (const auto& entry : std::filesystem::directory_iterator(languageDir.path(), error))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string language = file.parent_path().filename().string();
        const std::string table = file.stem().string();
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
        if (!in || document.is_discarded() || !document.is_object()) {
            report(file, "", "not a JSON object of texts");
            continue;
        }
        Table& entries = tables.languages[language][table];
        for (auto it = document.begin(); it != document.end(); ++it) {
            if (!it->is_string()) {
                report(file, it.key(), "the text must be a string");
                continue;
            }
            entries[it.key()] = it->get<std::string>();
        }
    }
    return tables;
}

std::vector<std::string> StringTables::Languages() const {
    std::vector<std::string> codes;
    if (HasLanguage(kReferenceLanguage)) codes.push_back(kReferenceLanguage);
    for (const auto& [code, tablesOfLanguage] : languages)
        if (code != kReferenceLanguage) codes.push_back(code);
    return codes;
}

const std::string* StringTables::Find(const std::string& language, const std::string& table,
                                      const std::string& key) const {
    auto lang = languages.find(language);
    if (lang == languages.end()) return nullptr;
    auto tab = lang->second.find(table);
    if (tab == lang->second.end()) return nullptr;
    auto entry = tab->second.find(key);
    return entry == tab->second.end() ? nullptr : &entry->second;
}

namespace {

// Walks a pattern: calls `literal` for text and `placeholder` for {n}; false on a malformed brace.
template <class Literal, class Placeholder>
bool Walk(const std::string& text, Literal literal, Placeholder placeholder, std::string* problem) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            literal('{');
            ++i;
        } else if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            literal('}');
            ++i;
        } else if (c == '{') {
            std::size_t end = i + 1;
            while (end < text.size() && end - i <= 2 && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            if (end == i + 1 || end >= text.size() || text[end] != '}') {
                if (problem) *problem = "malformed placeholder at character " + std::to_string(i) + " (write {0}, {1}, ... or {{ for a brace)";
                return false;
            }
            placeholder(std::stoi(text.substr(i + 1, end - i - 1)), text.substr(i, end - i + 1));
            i = end;
        } else if (c == '}') {
            if (problem) *problem = "stray '}' at character " + std::to_string(i) + " (write }} for a brace)";
            return false;
        } else {
            literal(c);
        }
    }
    return true;
}

} // namespace

std::optional<std::vector<int>> StringTables::Placeholders(const std::string& text, std::string* problem) {
    std::set<int> used;
    if (!Walk(text, [](char) {}, [&](int n, const std::string&) { used.insert(n); }, problem)) return std::nullopt;
    return std::vector<int>(used.begin(), used.end());
}

} // namespace fern
