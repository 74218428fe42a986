/*
 * Merges optional new settings into the stored ones and announces at most once per call, however
 * many of the values changed.
 */
#include "save/SettingsSaveData.h"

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

void SettingsSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern
