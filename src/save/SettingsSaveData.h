#pragma once
#include <optional>
#include <string>
#include <type_traits>

#include "engine/assets/Fields.h"

namespace fern {

/// The player's settings.
struct SettingsSaveData {
    bool music = true;
    bool soundFx = true;
    /// Locale code; "default" or "" keeps the locale the localization tables pick at start-up.
    std::string language = "default";

    FERN_FIELDS(SettingsSaveData, music, soundFx, language)

    /// Takes the values of a ChangeSettingsEvent (optional `music` and `sound`, a `language` that
    /// may be unset) that are set and differ; announces once if anything changed. A template so
    /// the save records do not depend on the metagame's event catalogue.
    template <class ChangeSettingsEvent>
    void ChangeFromEvent(const ChangeSettingsEvent& settingsEvent) {
        if constexpr (std::is_same_v<std::decay_t<decltype(settingsEvent.language)>, std::string>)
            ChangeSettings(settingsEvent.music, settingsEvent.sound,
                           settingsEvent.language.empty() ? std::nullopt
                                                          : std::optional<std::string>(settingsEvent.language));
        else
            ChangeSettings(settingsEvent.music, settingsEvent.sound, settingsEvent.language);
    }
    /// The same with the values given one by one (unset = unchanged).
    void ChangeSettings(std::optional<bool> newMusic, std::optional<bool> newSound,
                        const std::optional<std::string>& newLanguage);
    void MakeDirty() const;
};

} // namespace fern
