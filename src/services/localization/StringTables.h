#pragma once
// The game's string tables: every text a player reads, per language and topic.
//
// Files: assets/loc/<language>/<table>.json, e.g. assets/loc/de/hud.json. A file is one flat
// JSON object from key to text:
//
//     { "pause.resume": "Weiter", "apple-tree.level": "Stufe {0}" }
//
// - The table's name is the file name without ".json" ("hud"); configs name an entry as
//   {"table": "hud", "entry": "pause.resume"} (LocalizedString), code as Loc::Text("hud", "pause.resume").
// - Keys are lower case words joined by '.' and '-'. English ("en") is the reference: every other
//   language has the same tables with the same keys and the same placeholders.
// - Placeholders are {0}, {1}, ... (Loc::Format fills them in order); "{{" and "}}" are literal
//   braces. Any other brace is malformed.
// - A new screen adds its own topic file in every language; `fernmoor --check-assets` reports a
//   missing key, an unknown key and a malformed or mismatched placeholder by table and key.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fern {

class StringTables {
public:
    /// The reference language: its tables define the keys.
    static constexpr const char* kReferenceLanguage = "en";

    /// One text file that could not be used, or one key in it ("file: key: reason").
    struct Problem {
        std::filesystem::path file;
        std::string key;
        std::string reason;
        std::string ToString() const;
    };

    /// Loads every <language>/<table>.json under `locRoot` (assets/loc). A file that is not a
    /// JSON object of strings is reported and left out; the rest still loads.
    static StringTables Load(const std::filesystem::path& locRoot, std::vector<Problem>* problems = nullptr);

    /// The languages that have tables, the reference language first, then by code.
    std::vector<std::string> Languages() const;
    bool HasLanguage(const std::string& language) const { return languages.count(language) > 0; }
    /// The text, or nullptr when the language, table or key does not exist.
    const std::string* Find(const std::string& language, const std::string& table, const std::string& key) const;

    using Table = std::map<std::string, std::string>;
    /// table name → table, per language.
    const std::map<std::string, std::map<std::string, Table>>& All() const { return languages; }
    /// Adds or replaces one text (tests).
    void Set(const std::string& language, const std::string& table, const std::string& key, std::string text) {
        languages[language][table][key] = std::move(text);
    }

    /// The placeholder numbers a text uses, sorted and without repeats; none when a brace is
    /// malformed (`problem` then says where).
    static std::optional<std::vector<int>> Placeholders(const std::string& text, std::string* problem = nullptr);

private:
    std::map<std::string, std::map<std::string, Table>> languages;
};

} // namespace fern
