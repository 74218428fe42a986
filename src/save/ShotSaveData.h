#pragma once
#include <string>

#include "engine/assets/Fields.h"

namespace fern {

class ShotConfig;
struct CurrencySaveData;

/// One shot's progress, keyed by the name of its config asset. Shots level up at once: no
/// training timer, no items.
struct ShotSaveData {
    std::string name;
    int collectedCards = 0;
    /// As for dinos: already counted in collectedCards.
    int unclaimedCards = 0;
    int level = 1;
    bool isUnlocked = false;
    bool isClaimed = false;
    bool hasNewUpgradeNotifcation = false;

    FERN_FIELDS(ShotSaveData, name, collectedCards, unclaimedCards, level, isUnlocked, isClaimed,
                hasNewUpgradeNotifcation)

    ShotSaveData() = default;
    explicit ShotSaveData(std::string name);

    bool CanAffordCoins(const ShotConfig& config, const CurrencySaveData& currency) const;
    bool CanAffordCards(const ShotConfig& config) const;
    bool CanUpgrade(const ShotConfig& config, const CurrencySaveData& currency) const;
};

} // namespace fern
