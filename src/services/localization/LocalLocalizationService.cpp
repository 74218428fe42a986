/*
 * Holds the selected locale, which is the first available one until a change to another listed
 * locale succeeds.
 */
#include "services/localization/LocalLocalizationService.h"

#include <algorithm>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"

namespace fern {

LocalLocalizationService::LocalLocalizationService(std::vector<std::string> availableLocales)
    : available(std::move(availableLocales)) {
    // Tests the member because the parameter has been moved from, and must come before front(),
    // which needs a non-empty list.
    if (available.empty()) throw engine::GameError("LocalLocalizationService needs at least one locale");
    selected = available.front();
}

void LocalLocalizationService::Initialize(const std::string& locaCode) {
    // Set before the locale is tried, so an unavailable code still leaves the service initialized
    // with its current selection.
    initialized = true;
    if (locaCode.empty() || locaCode == kDefaultLocaCode) return;
    if (!ChangeSelectedLocale(locaCode))
        engine::Log::Warning("Locale '" + locaCode + "' is not available; keeping '" + selected + "'");
}

bool LocalLocalizationService::ChangeSelectedLocale(const std::string& localeId) {
    if (std::find(available.begin(), available.end(), localeId) == available.end()) return false;
    selected = localeId;
    return true;
}

} // namespace fern
