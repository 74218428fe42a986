#include "services/localization/StringTableCheck.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <system_error>

#include "services/localization/StringTables.h"

namespace fern {

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder, const std::vector<std::string>& extensions) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file() &&
            std::find(extensions.begin(), extensions.end(), entry.path().extension().string()) != extensions.end())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string TableFile(const std::string& language, const std::string& table) {
    return "loc/" + language + "/" + table + ".json";
}

std::string Placeholders(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) text += (text.empty() ? "{" : ", {") + std::to_string(n) + "}";
    return text.empty() ? "none" : text;
}

void CollectReferences(const nlohmann::json& value, const std::string& where, std::vector<StringReference>& out) {
    if (value.is_object()) {
        auto table = value.find("table");
        auto entry = value.find("entry");
        if (table != value.end() && entry != value.end() && table->is_string() && entry->is_string()) {
            LocalizedString key{table->get<std::string>(), entry->get<std::string>()};
            if (!key.IsEmpty()) out.push_back({where, std::move(key)});
            return;
        }
        for (const auto& member : value) CollectReferences(member, where, out);
    } else if (value.is_array()) {
        for (const auto& member : value) CollectReferences(member, where, out);
    }
}

} // namespace

std::vector<std::string> CheckStringTables(const StringTables& tables, const std::vector<StringReference>& references) {
    std::vector<std::string> problems;
    const std::string reference = StringTables::kReferenceLanguage;
    const auto& all = tables.All();
    auto referenceTables = all.find(reference);
    if (referenceTables == all.end()) {
        problems.push_back("loc/" + reference + ": the English tables are missing; every language is checked against them");
        return problems;
    }
    for (const auto& [language, languageTables] : all) {
        for (const auto& [table, entries] : languageTables) {
            const std::string file = TableFile(language, table);
            auto englishTable = referenceTables->second.find(table);
            if (englishTable == referenceTables->second.end()) {
                problems.push_back(file + ": unknown table (there is no " + TableFile(reference, table) + ")");
                continue;
            }
            for (const auto& [key, text] : entries) {
                std::string malformed;
                auto used = StringTables::Placeholders(text, &malformed);
                if (!used) {
                    problems.push_back(file + ": " + key + ": " + malformed);
                    continue;
                }
                if (language == reference) continue;
                auto english = englishTable->second.find(key);
                if (english == englishTable->second.end()) {
                    problems.push_back(file + ": " + key + ": unknown key (" + TableFile(reference, table) + " has no such key)");
                    continue;
                }
                auto englishUsed = StringTables::Placeholders(english->second);
                if (englishUsed && *englishUsed != *used)
                    problems.push_back(file + ": " + key + ": placeholders " + Placeholders(*used) + " differ from the English " +
                                       Placeholders(*englishUsed));
            }
        }
        if (language == reference) continue;
        for (const auto& [table, englishEntries] : referenceTables->second) {
            auto translated = languageTables.find(table);
            for (const auto& [key, text] : englishEntries)
                if (translated == languageTables.end() || !translated->second.count(key))
                    problems.push_back(TableFile(language, table) + ": " + key + ": missing (" + TableFile(reference, table) +
                                       " has it)");
        }
    }
    for (const StringReference& ref : references) {
        if (!tables.Find(reference, ref.key.table, ref.key.entry))
            problems.push_back(ref.where + ": " + ref.key.table + "/" + ref.key.entry + ": no such text in " +
                               TableFile(reference, ref.key.table));
    }
    return problems;
}

std::vector<std::string> CheckStringTables(const std::filesystem::path& assetsRoot) {
    std::vector<StringTables::Problem> loadProblems;
    StringTables tables = StringTables::Load(assetsRoot / "loc", &loadProblems);
    std::vector<std::string> problems;
    for (auto problem : loadProblems) {
        problem.file = problem.file.lexically_relative(assetsRoot);
        problems.push_back(problem.ToString());
    }
    std::vector<StringReference> references = FindAssetReferences(assetsRoot / "config");
    for (auto& ref : FindAssetReferences(assetsRoot / "templates")) references.push_back(std::move(ref));
    for (auto& ref : references) ref.where = std::filesystem::path(ref.where).lexically_relative(assetsRoot).generic_string();
    for (auto& problem : CheckStringTables(tables, references)) problems.push_back(std::move(problem));
    return problems;
}

std::vector<StringReference> FindAssetReferences(const std::filesystem::path& folder) {
    std::vector<StringReference> references;
    for (const auto& file : FilesUnder(folder, {".json"})) {
        const nlohmann::json document = nlohmann::json::parse(ReadFile(file), nullptr, false);
        if (!document.is_discarded()) CollectReferences(document, file.generic_string(), references);
    }
    return references;
}

std::vector<StringReference> FindCodeReferences(const std::filesystem::path& folder) {
    static const std::regex call(
        R"re((?:Loc::Text|Loc::Format|LocalizedText::Attach)\((?:[^"();]*,\s*)?"([a-z0-9-]+)"\s*,\s*"([^"]+)")re");
    std::vector<StringReference> references;
    for (const auto& file : FilesUnder(folder, {".cpp", ".h"})) {
        const std::string text = ReadFile(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
            references.push_back({file.generic_string(), {(*it)[1].str(), (*it)[2].str()}});
    }
    return references;
}

} // namespace fern
