#include "services/localization/LocalLocalizationService.h"

#include <algorithm>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "services/localization/GameStrings.h"
#include "services/localization/StringTables.h"

namespace fern {

LocalLocalizationService::LocalLocalizationService(std::vector<std::string> availableLocales)
    : available(std::move(availableLocales)) {
    // Tests the member because the parameter has been moved from, and must come before front(),
    // which needs a non-empty list.
    if (available.empty()) throw engine::GameError("LocalLocalizationService needs at least one locale");
    selected = available.front();
}

void LocalLocalizationService::UseTables(const StringTables& tables, const std::string& systemLocale) {
    std::vector<std::string> languages = tables.Languages();
    if (languages.empty()) throw engine::GameError("LocalLocalizationService needs at least one locale");
    available = std::move(languages);
    usesTables = true;
    selected = tables.HasLanguage(systemLocale) ? systemLocale : available.front();
    GameStrings::Use(&tables, selected);
}

void LocalLocalizationService::ForceLocale(const std::string& localeId) {
    if (!ChangeSelectedLocale(localeId)) throw engine::GameError("Locale '" + localeId + "' is not available");
    forced = localeId;
}

void LocalLocalizationService::Initialize(const std::string& locaCode) {
    initialized = true;
    if (!forced.empty()) return;
    if (locaCode.empty() || locaCode == kDefaultLocaCode) return;
    if (!ChangeSelectedLocale(locaCode))
        engine::Log::Warning("Locale '" + locaCode + "' is not available; keeping '" + selected + "'");
}

bool LocalLocalizationService::ChangeSelectedLocale(const std::string& localeId) {
    if (std::find(available.begin(), available.end(), localeId) == available.end()) return false;
    selected = localeId;
    if (usesTables) GameStrings::Select(localeId);
    return true;
}

bool LocalLocalizationService::ChangeSelectedLocaleByIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= available.size()) return false;
    return ChangeSelectedLocale(available[static_cast<std::size_t>(index)]);
}

int LocalLocalizationService::GetSelectedLocaIdx() const {
    auto it = std::find(available.begin(), available.end(), selected);
    return static_cast<int>(it - available.begin());
}

std::vector<std::string> LocalLocalizationService::GetAvailableLocaleNames() const {
    std::vector<std::string> names;
    for (const std::string& code : available) names.push_back(LocaleName(code));
    return names;
}

std::string LocalLocalizationService::LocaleName(const std::string& code) {
    if (code == "en") return "English";
    if (code == "de") return "Deutsch";
    if (code == "fr") return "Français";
    return code;
}

} // namespace fern
