#pragma once
#include <string>
#include <vector>

#include "services/localization/LocalizationService.h"

namespace fern {

/// The local form: it knows the available locale codes and holds the selected one. It is ready
/// at once, so Initialize applies the code immediately.
class LocalLocalizationService : public LocalizationService {
public:
    /// `availableLocales` in order; the first is the system's own choice. Must not be empty.
    explicit LocalLocalizationService(std::vector<std::string> availableLocales = {"en"});

    /// A code that is not available is logged as a warning and keeps the current locale.
    void Initialize(const std::string& locaCode) override;
    bool ChangeSelectedLocale(const std::string& localeId) override;
    std::string GetSelectedLocaCode() const override { return selected; }
    bool IsInitialized() const override { return initialized; }
    const std::vector<std::string>& AvailableLocales() const { return available; }

private:
    std::vector<std::string> available;
    std::string selected;
    bool initialized = false;
};

} // namespace fern
