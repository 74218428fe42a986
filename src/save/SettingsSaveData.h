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
    /// The desktop's volume sliders, 0 to 1, under the on/off switches (a record saved before
    /// they existed reads as full volume).
    float musicVolume = 1.f;
    float soundVolume = 1.f;

    FERN_FIELDS(SettingsSaveData, music, soundFx, language, musicVolume, soundVolume)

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
        if constexpr (requires { settingsEvent.musicVolume; settingsEvent.soundVolume; })
            ChangeVolumes(settingsEvent.musicVolume, settingsEvent.soundVolume);
    }
    /// The same with the values given one by one (unset = unchanged).
    void ChangeSettings(std::optional<bool> newMusic, std::optional<bool> newSound,
                        const std::optional<std::string>& newLanguage);
    /// Takes the volumes that are set and differ, clamped to 0..1; announces once if anything changed.
    void ChangeVolumes(std::optional<float> newMusicVolume, std::optional<float> newSoundVolume);
    void MakeDirty() const;
};

} // namespace fern
