#pragma once
#include "engine/assets/Fields.h"

namespace fern {

/// Cooldowns of the metagame hints, counted in completed levels.
struct HintsSaveData {
    static constexpr int maxHintCooldown = 5;

    int upgradeHintCooldown = 0;
    /// An upgrade is affordable and the hint is armed.
    bool upgradeHintAvailable = false;
    int boosterHintCooldown = 0;

    FERN_FIELDS(HintsSaveData, upgradeHintCooldown, upgradeHintAvailable, boosterHintCooldown)

    void DecreaseCooldown();
    void SetUpgradeHintAvailable(bool isAvailable);
    bool IsUpgradeHintUnlocked() const;
    bool IsBoosterHintUnlocked() const;
    void MarkUpgradeHintAsShown();
    void MarkBoosterHintAsShown();
    void MakeDirty() const;
};

} // namespace fern
