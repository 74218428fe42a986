#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "config/LocalizedString.h"

namespace fern {

class StringTables;

/// A place that names a string-table entry: a config or template file, or a source file.
struct StringReference {
    std::string where;
    LocalizedString key;
};

/// The string tables' part of `fernmoor --check-assets`: one line per problem, naming the
/// table file and the key. It reports
/// - a file that is not a JSON object of texts,
/// - a key the English table has and another language lacks (missing), a key or a whole table
///   only another language has (unknown),
/// - a malformed placeholder, and placeholders that differ from the English text,
/// - a config or template under `assetsRoot` naming a table or entry that does not exist.
std::vector<std::string> CheckStringTables(const std::filesystem::path& assetsRoot);

/// The problems of loaded tables against the references (the check above without the files).
std::vector<std::string> CheckStringTables(const StringTables& tables, const std::vector<StringReference>& references);

/// Every {"table": ..., "entry": ...} object in the JSON files under `folder`.
std::vector<StringReference> FindAssetReferences(const std::filesystem::path& folder);
/// Every call of Loc::Text, Loc::Format and LocalizedText::Attach that names its table and
/// entry with string literals, in the C++ files under `folder`.
std::vector<StringReference> FindCodeReferences(const std::filesystem::path& folder);

} // namespace fern
