#include "services/localization/GameStrings.h"

#include "config/LocalizedString.h"
#include "services/localization/StringTables.h"

namespace fern {

namespace {

struct State {
    const StringTables* tables = nullptr;
    std::string language;
    bool isForced = false;
};

State& Current() {
    static State state;
    return state;
}

void InstallLookup() {
    const State& state = Current();
    if (!state.tables) {
        LocalizedStringLookup::Install(nullptr);
        return;
    }
    LocalizedStringLookup::Install([](const LocalizedString& localized) -> std::optional<std::string> {
        const State& now = Current();
        if (!now.tables) return std::nullopt;
        if (const std::string* text = now.tables->Find(now.language, localized.table, localized.entry)) return *text;
        return std::nullopt;
    });
}

} // namespace

void GameStrings::Use(const StringTables* tables, const std::string& language) {
    State& state = Current();
    state.tables = tables;
    state.language = tables && tables->HasLanguage(language) ? language : StringTables::kReferenceLanguage;
    InstallLookup();
}

bool GameStrings::Select(const std::string& language) {
    State& state = Current();
    if (!state.tables || !state.tables->HasLanguage(language)) return false;
    state.language = language;
    InstallLookup();
    return true;
}

const std::string& GameStrings::Language() { return Current().language; }

void GameStrings::SetForced(bool isForced) { Current().isForced = isForced; }

bool GameStrings::IsForced() { return Current().isForced; }

const StringTables* GameStrings::Tables() { return Current().tables; }

} // namespace fern
