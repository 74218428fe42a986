#include "save/SettingsSaveData.h"

#include <algorithm>

#include "save/Announce.h"

namespace fern {

void SettingsSaveData::ChangeSettings(std::optional<bool> newMusic, std::optional<bool> newSound,
                                      const std::optional<std::string>& newLanguage) {
    // Stays false when the given values equal the stored ones, so repeating a setting announces
    // nothing.
    bool changed = false;
    if (newMusic && *newMusic != music) {
        music = *newMusic;
        changed = true;
    }
    if (newSound && *newSound != soundFx) {
        soundFx = *newSound;
        changed = true;
    }
    if (newLanguage && *newLanguage != language) {
        language = *newLanguage;
        changed = true;
    }
    if (changed) MakeDirty();
}

void SettingsSaveData::ChangeVolumes(std::optional<float> newMusicVolume, std::optional<float> newSoundVolume) {
    bool changed = false;
    auto take = [&](std::optional<float> value, float& field) {
        if (!value) return;
        const float clamped = std::clamp(*value, 0.f, 1.f);
        if (clamped == field) return;
        field = clamped;
        changed = true;
    };
    take(newMusicVolume, musicVolume);
    take(newSoundVolume, soundVolume);
    if (changed) MakeDirty();
}

void SettingsSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern
