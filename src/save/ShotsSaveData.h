#pragma once
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "save/ShotSaveData.h"

namespace fern {

class ShotConfig;
class RewardPackConfig;
struct CurrencySaveData;

/// Every shot record, in creation order. Same lookup rules as DinosSaveData.
struct ShotsSaveData {
    std::vector<ShotSaveData> shots;

    FERN_FIELDS(ShotsSaveData, shots)

    ShotSaveData* FindShotByName(const std::string& name);
    const ShotSaveData* FindShotByName(const std::string& name) const;
    /// A copy of the stored record, or a new detached level-1 record. Changes are not stored.
    ShotSaveData GetShotByName(const std::string& name) const;
    ShotSaveData GetShotSaveData(const ShotConfig& shotConfig) const;
    ShotSaveData& CreateShot(const ShotConfig& shotConfig);
    ShotSaveData& GetOrCreateShot(const ShotConfig& shotConfig);

    void UnlockShot(const ShotConfig& shotConfig);
    /// Claims an existing record, unlocked or not.
    void ClaimShot(const ShotConfig& shotConfig);

    void AddCards(const ShotConfig& shotConfig, int cards, bool needsClaiming);
    void ClaimCards(const ShotConfig& shotConfig, int cardCount);
    /// Nothing for a missing record; throws GameError "Cannot afford card cost of ..." when short.
    void SpendCards(const ShotConfig& shotConfig, int cardCount);

    void AddUpgradeNotification(const ShotConfig& shotConfig);
    void ClearUpgradeNotification(const ShotConfig& shotConfig);
    bool HasUpgradeNotification(const ShotConfig& shotConfig) const;
    void ClearAllUpgradeNotifications();
    int CountUpgradeNotifications() const;

    int GetShotLevel(const ShotConfig& shotConfig) const;
    bool CanUpgrade(const ShotConfig& shotConfig, const CurrencySaveData& currency) const;
    void LevelUp(const ShotConfig& shotConfig);

    /// A shot pack unlocks its shot (without claiming it) and adds its cards; other packs are
    /// ignored.
    void ApplyRewardPack(const RewardPackConfig& rewardPack, bool needsClaiming);

    void MakeDirty() const;
};

} // namespace fern
