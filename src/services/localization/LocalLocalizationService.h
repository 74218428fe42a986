#pragma once
#include <string>
#include <vector>

#include "services/localization/LocalizationService.h"

namespace fern {

class StringTables;

/// The local form: the available locales are the languages of the string tables (or a given
/// list in tests); selecting one switches the game's texts (GameStrings). It is ready at once,
/// so Initialize applies the code immediately.
class LocalLocalizationService : public LocalizationService {
public:
    /// `availableLocales` in order; the first is the system's own choice. Must not be empty.
    explicit LocalLocalizationService(std::vector<std::string> availableLocales = {"en"});

    /// Offers the tables' languages and shows the texts in `systemLocale` (the desktop's
    /// language, or English when the tables do not have it) until another is selected.
    void UseTables(const StringTables& tables, const std::string& systemLocale);
    /// `--language`: this run shows `localeId` whatever the settings record says; the player can
    /// still choose another in the settings.
    void ForceLocale(const std::string& localeId);

    /// A code that is not available is logged as a warning and keeps the current locale.
    void Initialize(const std::string& locaCode) override;
    bool ChangeSelectedLocale(const std::string& localeId) override;
    bool ChangeSelectedLocaleByIndex(int index);
    std::string GetSelectedLocaCode() const override { return selected; }
    /// The index of the selected locale; the count of locales when none matches.
    int GetSelectedLocaIdx() const;
    /// The locales' names in their own language ("English", "Deutsch"), in order.
    std::vector<std::string> GetAvailableLocaleNames() const;
    bool IsInitialized() const override { return initialized; }
    const std::vector<std::string>& AvailableLocales() const { return available; }

    /// A locale's name in its own language; the code itself for one without a name.
    static std::string LocaleName(const std::string& code);

private:
    std::vector<std::string> available;
    std::string selected;
    std::string forced;
    bool usesTables = false;
    bool initialized = false;
};

} // namespace fern
