/*
 * Runs the two hint cooldowns and answers whether each hint may show; the methods here that change
 * a field announce it, so direct field writes go unannounced.
 */
#include "save/HintsSaveData.h"

#include "save/Announce.h"

namespace fern {

// Counters stop at 0; with both running, one call announces twice.
void HintsSaveData::DecreaseCooldown() {
    if (upgradeHintCooldown > 0) {
        --upgradeHintCooldown;
        MakeDirty();
    }
    if (boosterHintCooldown > 0) {
        --boosterHintCooldown;
        MakeDirty();
    }
}

void HintsSaveData::SetUpgradeHintAvailable(bool isAvailable) {
    upgradeHintAvailable = isAvailable;
    MakeDirty();
}

bool HintsSaveData::IsUpgradeHintUnlocked() const { return upgradeHintAvailable && upgradeHintCooldown == 0; }

bool HintsSaveData::IsBoosterHintUnlocked() const { return boosterHintCooldown == 0; }

void HintsSaveData::MarkUpgradeHintAsShown() {
    upgradeHintAvailable = false;
    // From 5, five DecreaseCooldown calls bring it to 0.
    upgradeHintCooldown = maxHintCooldown;
    MakeDirty();
}

void HintsSaveData::MarkBoosterHintAsShown() {
    boosterHintCooldown = maxHintCooldown;
    MakeDirty();
}

void HintsSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern
