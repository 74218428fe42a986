/*
 * Holds one process-wide lookup function and sends text requests through it, using the marked
 * fallback when no text comes back.
 */
#include "config/LocalizedString.h"

namespace fern {

namespace {

LocalizedStringLookup::Lookup& InstalledLookup() {
    // Built on first use, so Install also works while other static objects are being initialised.
    static LocalizedStringLookup::Lookup lookup;
    return lookup;
}

} // namespace

void LocalizedStringLookup::Install(Lookup lookup) { InstalledLookup() = std::move(lookup); }

bool LocalizedStringLookup::IsInstalled() { return static_cast<bool>(InstalledLookup()); }

std::string LocalizedStringLookup::WithFallback(const LocalizedString& localized, const std::string& fallback) {
    const auto& lookup = InstalledLookup();
    if (lookup && !localized.IsEmpty()) {
        if (auto text = lookup(localized)) return *text;
    }
    return fallback + " (Loca!)";
}

} // namespace fern
