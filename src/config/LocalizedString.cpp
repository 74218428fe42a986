#include "config/LocalizedString.h"

#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace fern {

namespace {

LocalizedStringLookup::Lookup& InstalledLookup() {
    // Built on first use, so Install also works while other static objects are being initialised.
    static LocalizedStringLookup::Lookup lookup;
    return lookup;
}

std::uint64_t& CurrentGeneration() {
    static std::uint64_t generation = 0;
    return generation;
}

std::optional<std::string> Resolve(const LocalizedString& localized) {
    const auto& lookup = InstalledLookup();
    if (!lookup || localized.IsEmpty()) return std::nullopt;
    if (auto text = lookup(localized)) return text;
    // Once per key and run: a missing text shows on screen anyway, the log says where it is.
    static std::set<std::pair<std::string, std::string>> reported;
    if (reported.insert({localized.table, localized.entry}).second)
        engine::Log::Warning("String table '" + localized.table + "' has no text for '" + localized.entry + "'");
    return std::nullopt;
}

} // namespace

void LocalizedStringLookup::Install(Lookup lookup) {
    InstalledLookup() = std::move(lookup);
    ++CurrentGeneration();
}

bool LocalizedStringLookup::IsInstalled() { return static_cast<bool>(InstalledLookup()); }

std::uint64_t LocalizedStringLookup::Generation() { return CurrentGeneration(); }

std::string LocalizedStringLookup::WithFallback(const LocalizedString& localized, const std::string& fallback) {
    if (auto text = Resolve(localized)) return *text;
    return fallback + kMissingMarker;
}

std::string LocalizedStringLookup::Text(const LocalizedString& localized) {
    if (auto text = Resolve(localized)) return *text;
    return localized.entry + kMissingMarker;
}

namespace Loc {

std::string Text(const std::string& table, const std::string& entry) {
    return LocalizedStringLookup::Text({table, entry});
}

std::string Format(const std::string& table, const std::string& entry, const std::vector<std::string>& args) {
    return FormatPattern(Text(table, entry), args);
}

std::string FormatPattern(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t end = pattern.find('}', i);
            if (end != std::string::npos && end > i + 1 && end - i <= 3) {
                const std::string digits = pattern.substr(i + 1, end - i - 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos) {
                    const std::size_t n = std::stoul(digits);
                    out += n < args.size() ? args[n] : pattern.substr(i, end - i + 1);
                    i = end;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

} // namespace Loc

} // namespace fern
