#pragma once
#include <string>

namespace fern {

class StringTables;

/// The string tables the running game reads its texts from, and the language chosen among
/// them. Selecting installs the lookup behind LocalizedStringLookup and Loc::Text, so every
/// text asked for afterwards (and every LocalizedText shown) is in that language.
class GameStrings {
public:
    /// Uses `tables` (which must outlive their use; nullptr uninstalls) in `language`; a
    /// language without tables falls back to the reference language.
    static void Use(const StringTables* tables, const std::string& language);
    /// Switches the language; false (and nothing changes) when there are no tables for it.
    static bool Select(const std::string& language);
    static const std::string& Language();
    /// `--language` asked for the current language: it holds for the run over the stored choice.
    static void SetForced(bool isForced);
    static bool IsForced();
    static const StringTables* Tables();
};

} // namespace fern
