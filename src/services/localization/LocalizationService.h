#pragma once
#include <string>

namespace fern {

/// Selects the language the player-facing texts are shown in. The metagame controller starts it
/// on its first frame with the language stored in the settings record.
class LocalizationService {
public:
    /// The stored value that leaves the choice to the localization system (as does "").
    static constexpr const char* kDefaultLocaCode = "default";

    virtual ~LocalizationService() = default;
    /// Applies `locaCode` once the localization system is ready; "" and "default" keep the
    /// system's own choice.
    virtual void Initialize(const std::string& locaCode) = 0;
    /// Selects the available locale with that code; false (and nothing changes) when there is none.
    virtual bool ChangeSelectedLocale(const std::string& localeId) = 0;
    virtual std::string GetSelectedLocaCode() const = 0;
    virtual bool IsInitialized() const = 0;
};

} // namespace fern
