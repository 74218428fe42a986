#pragma once
// How game code gets a player-facing text. The texts live in the string tables of
// assets/loc/<language>/<table>.json (format: services/localization/StringTables.h).
//
// - A config names an entry with a LocalizedString field, authored as
//   {"table": "dinos", "entry": "snappy.title"}, beside a plain fallback text; the config's
//   getter returns LocalizedStringLookup::WithFallback(field, fallback).
// - A UI builder or panel asks by table and key with literals, so the content test can find
//   every key the code uses:
//       label.text = Loc::Text("hud", "pause.resume");
//       levelText->SetText(Loc::Format("hud", "apple-tree.level", {std::to_string(level)}));
//   A label that should follow a language change while it is shown carries a LocalizedText
//   component instead (services/localization/LocalizedText.h).
// A key that is truly missing shows as its fallback (or its key) followed by " (Loca!)" and is
// logged once, so the gap is visible in the running game.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"

namespace fern {

/// A config field that names an entry of a string table. Both empty means "not set".
struct LocalizedString {
    std::string table;
    std::string entry;
    FERN_FIELDS(LocalizedString, table, entry)

    bool IsEmpty() const { return table.empty() && entry.empty(); }
    bool operator==(const LocalizedString&) const = default;
};

/// Resolves localized strings through whatever localization system the game installed.
class LocalizedStringLookup {
public:
    /// Returns the text of an entry, or none when the table or entry does not exist.
    using Lookup = std::function<std::optional<std::string>(const LocalizedString&)>;
    static constexpr const char* kMissingMarker = " (Loca!)";

    /// Installs the lookup (the localization service does this at start-up and on every
    /// language change); empty uninstalls. Every install counts as a change of language.
    static void Install(Lookup lookup);
    static bool IsInstalled();
    /// Grows by one with every Install, so shown texts can tell that the language changed.
    static std::uint64_t Generation();

    /// The localized text, or `fallback` + " (Loca!)" when it cannot be resolved.
    static std::string WithFallback(const LocalizedString& localized, const std::string& fallback);
    /// The text of the entry; the entry's key + " (Loca!)" when it cannot be resolved.
    static std::string Text(const LocalizedString& localized);
};

/// The short form for code: Loc::Text("hud", "pause.resume").
namespace Loc {
std::string Text(const std::string& table, const std::string& entry);
/// The entry with its {0}, {1}, ... filled from `args` in order.
std::string Format(const std::string& table, const std::string& entry, const std::vector<std::string>& args);
/// `pattern` with {i} replaced by args[i] and {{ }} by single braces. A placeholder without an
/// argument stays as written, so a mistake shows on screen instead of crashing.
std::string FormatPattern(const std::string& pattern, const std::vector<std::string>& args);
} // namespace Loc

} // namespace fern
