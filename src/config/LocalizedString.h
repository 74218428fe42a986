#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/assets/Fields.h"

namespace fern {

/// A config field that names an entry of a localization string table, authored as
/// {"table": "Units", "entry": "snappy.title"}. Both empty means "not set".
struct LocalizedString {
    std::string table;
    std::string entry;
    FERN_FIELDS(LocalizedString, table, entry)

    bool IsEmpty() const { return table.empty() && entry.empty(); }
    bool operator==(const LocalizedString&) const = default;
};

/// Resolves localized strings through whatever localization system the game installed.
///
/// Config texts come in pairs (a localized reference and a plain fallback). Until a lookup is
/// installed, or when it cannot resolve a reference, the fallback is shown followed by
/// " (Loca!)", so that missing translations stay visible in the running game.
class LocalizedStringLookup {
public:
    /// Returns the text of an entry, or none when the table or entry does not exist.
    using Lookup = std::function<std::optional<std::string>(const LocalizedString&)>;

    /// Installs the lookup (the localization service does this at start-up); empty uninstalls.
    static void Install(Lookup lookup);
    static bool IsInstalled();

    /// The localized text, or `fallback` + " (Loca!)" when it cannot be resolved.
    static std::string WithFallback(const LocalizedString& localized, const std::string& fallback);
};

} // namespace fern
